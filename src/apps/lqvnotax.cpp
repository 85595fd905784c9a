// lqvnotax: projects a non-taxable investment year by year.
#include "investment/investment_calculator.hpp"
#include "shell/program.hpp"

int main() {
  velcorin::InvestmentCalculator calc(velcorin::InvestmentVariant::non_taxable_investment());
  return velcorin::run_program(calc, "lqvnotax");
}
