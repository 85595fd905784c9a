// The longest projection there is: 99 years compounded daily, in exact
// decimal arithmetic, against the same loop in double precision. The ratio
// counter says what the exactness costs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "investment/projection.hpp"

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

// The same year model in doubles: the figures it gives are not the program's,
// only its speed is of interest.
double double_projection(double balance, double contribution, double rate, int periods, int years,
                         double keep) {
  double total = balance;
  const double q = rate / 100.0 / periods;
  // The growth factor is the same every year, as in the decimal projection.
  double g = 1.0, square = 1.0 + q;
  for (int n = periods; n > 0; n >>= 1) {
    if (n & 1) g *= square;
    if (n > 1) square *= square;
  }
  for (int y = 0; y < years; ++y) {
    const double interest = std::floor((total + contribution) * (g - 1.0) * 100.0 + 0.5) / 100.0;
    total += contribution + std::floor(interest * keep + 0.5) / 100.0;
  }
  return total;
}

double double_loop_nanoseconds() {
  static const double ns = [] {
    using clock = std::chrono::steady_clock;
    std::vector<double> runs;
    for (int r = 0; r < 7; ++r) {
      constexpr int kReps = 20000;
      auto t0 = clock::now();
      for (int i = 0; i < kReps; ++i) {
        double x = double_projection(10000.0, 1000.0, 7.5, 365, 99, 72.0);
        benchmark::DoNotOptimize(x);
      }
      runs.push_back(std::chrono::duration<double, std::nano>(clock::now() - t0).count() / kReps);
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
  }();
  return ns;
}

void BM_Projection99YearsDaily(benchmark::State& state) {
  const auto& variant = InvestmentVariant::taxable_investment();
  const InvestmentInput in = daily_99_years();
  using clock = std::chrono::steady_clock;
  std::int64_t n = 0;
  auto t0 = clock::now();
  for (auto _ : state) {
    Projection p;
    benchmark::DoNotOptimize(project_years(in, variant, p));
    benchmark::DoNotOptimize(p.years.back().total);
    ++n;
  }
  const double per_run = std::chrono::duration<double, std::nano>(clock::now() - t0).count() / n;
  state.counters["double_ns"] = double_loop_nanoseconds();
  state.counters["ratio_to_double"] = per_run / double_loop_nanoseconds();
}
BENCHMARK(BM_Projection99YearsDaily)->Unit(benchmark::kMicrosecond);

void BM_DoubleLoop99YearsDaily(benchmark::State& state) {
  for (auto _ : state) {
    double x = double_projection(10000.0, 1000.0, 7.5, 365, 99, 72.0);
    benchmark::DoNotOptimize(x);
  }
}
BENCHMARK(BM_DoubleLoop99YearsDaily)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velcorin
