// lqvamort: the amortization schedule of a fixed-rate loan.

#include "amortization/loan_calculator.hpp"
#include "shell/shell.hpp"

int main() {
  velcorin::LoanCalculator calc;
  return velcorin::run_program(calc, "lqvamort");
}
