// lqvamort: the amortization schedule of a fixed-rate loan.

#include "amortization/loan_calculator.hpp"
#include "shell/program.hpp"

int main() {
  velcorin::LoanCalculator calc;
  return velcorin::run_program(calc, "lqvamort");
}
