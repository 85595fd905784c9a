// The longest projection there is: lqvtax over 99 years compounded daily, in
// exact decimal arithmetic, beside the same year model in double precision.
// All figures are CPU time.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "investment/investment_calculator.hpp"

namespace velcorin {
namespace {

InvestmentInput daily_99_years() {
  InvestmentInput in;
  in.method = 'D';
  in.balance = Amount::of_units(1000000);            // 10,000.00
  in.contribution = Contribution::of_units(100000);  // 1,000.00
  in.rate = PercentRate::of_units(750);              // 7.50 %
  in.tax_bracket = TaxBracket::of_units(28);
  in.years = "99";
  in.start_year = "2026";
  return in;
}

// What the program computes after Enter: the checks, the projection and the
// 99 records as the scratch file receives them, kept in memory here.
void BM_Projection99YearsDaily(benchmark::State& state) {
  InvestmentCalculator calc(InvestmentVariant::taxable_investment());
  calc.input() = daily_99_years();
  std::vector<std::string> records;
  records.reserve(99);
  for (auto _ : state) {
    records.clear();
    if (calc.validate() || calc.compute([&](std::string_view r) { records.emplace_back(r); })) {
      state.SkipWithError("the projection was refused");
      break;
    }
    benchmark::DoNotOptimize(records.data());
  }
}
BENCHMARK(BM_Projection99YearsDaily)->Unit(benchmark::kMicrosecond);

// The same year model in doubles, inputs hidden from the optimiser. Its
// figures are not the program's; only its speed is of interest.
void BM_Projection99YearsDailyDouble(benchmark::State& state) {
  double balance = 10000.0, contribution = 1000.0, percent = 7.5, keep = 72.0;
  int periods = 365, years = 99;
  for (auto _ : state) {
    benchmark::DoNotOptimize(balance);
    benchmark::DoNotOptimize(contribution);
    benchmark::DoNotOptimize(percent);
    benchmark::DoNotOptimize(keep);
    benchmark::DoNotOptimize(periods);
    benchmark::DoNotOptimize(years);
    const double growth = std::pow(1.0 + percent / 100.0 / periods, periods);
    double total = balance;
    for (int y = 0; y < years; ++y) {
      const double interest = std::round((total + contribution) * (growth - 1.0) * 100.0);
      total += contribution + std::round(interest * keep / 100.0) / 100.0;
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_Projection99YearsDailyDouble)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velcorin
