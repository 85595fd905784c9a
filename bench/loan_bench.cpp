// Speed of the loan arithmetic in exact decimals, each figure set beside a
// double-precision closed-form payment timed in the same run: the counter
// "x_double" is how many closed-form payments fit in the time of one
// operation.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "amortization/level_payment.hpp"
#include "amortization/schedule.hpp"
#include "amortization/solver.hpp"

namespace velcorin {
namespace {

using Clock = std::chrono::steady_clock;

double closed_form_payment(double loan, double annual_percent, int n) {
  const double i = annual_percent / 1200.0;
  return loan * i / (1.0 - std::pow(1.0 + i, -n));
}

// Nanoseconds of one closed-form payment, measured once per run.
double closed_form_ns() {
  static const double ns = [] {
    constexpr int kRounds = 2'000'000;
    double loan = 100000.0;
    const auto start = Clock::now();
    for (int k = 0; k < kRounds; ++k) {
      benchmark::DoNotOptimize(loan);
      benchmark::DoNotOptimize(closed_form_payment(loan, 7.5, 360));
    }
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / kRounds;
  }();
  return ns;
}

// Runs op once per iteration and reports its time against the closed form.
template <typename Op>
void timed(benchmark::State& state, Op op) {
  const auto start = Clock::now();
  for (auto _ : state) op();
  const double per_op = std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
                        static_cast<double>(state.iterations());
  state.counters["x_double"] = per_op / closed_form_ns();
}

LoanInput loan(std::int64_t amount, std::int64_t payment, std::int64_t rate, int count) {
  LoanInput in;
  in.loan_amount = Amount::of_units(amount);
  in.payment = Amount::of_units(payment);
  in.rate = LoanRate::of_units(rate);
  in.payment_count = Count3::of_units(count);
  return in;
}

void BM_ClosedFormDoublePayment(benchmark::State& state) {
  double loan_amount = 100000.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(loan_amount);
    benchmark::DoNotOptimize(closed_form_payment(loan_amount, 7.5, 360));
  }
}
BENCHMARK(BM_ClosedFormDoublePayment);

void BM_LevelPayment360(benchmark::State& state) {
  const Amount amount = Amount::of_units(10'000'000);
  const LoanRate rate = LoanRate::of_units(75'000);
  timed(state, [&] { benchmark::DoNotOptimize(level_payment(amount, rate, 360)); });
}
BENCHMARK(BM_LevelPayment360);

// 100,000.00 at 12 percent with a payment of 1,000.00: the interest alone, so
// the upward search tries every count up to 999 and finds none.
void BM_CountSearchWorstCase(benchmark::State& state) {
  const LoanInput in = loan(10'000'000, 100'000, 120'000, 0);
  timed(state, [&] { benchmark::DoNotOptimize(solve_payment_count(in, in.payment, 1)); });
}
BENCHMARK(BM_CountSearchWorstCase)->Unit(benchmark::kMillisecond);

// 100,000.00 paid by 699.21 over 360 payments: 18 trials.
void BM_RateSolve(benchmark::State& state) {
  const LoanInput in = loan(10'000'000, 69'921, 0, 360);
  timed(state, [&] { benchmark::DoNotOptimize(solve_rate(in)); });
}
BENCHMARK(BM_RateSolve)->Unit(benchmark::kMicrosecond);

LoanInput loan_of_999_payments() {
  LoanInput in = loan(10'000'000, 0, 75'000, 999);
  in.payment = solve_payment(in);
  return in;
}

void BM_Generate999InMemory(benchmark::State& state) {
  const LoanInput in = loan_of_999_payments();
  PaymentDate first;
  first.month = 1;
  first.year = "00";
  timed(state, [&] {
    Schedule s;
    benchmark::DoNotOptimize(generate_schedule(in, first, s));
    benchmark::DoNotOptimize(s.records.data());
  });
}
BENCHMARK(BM_Generate999InMemory)->Unit(benchmark::kMicrosecond);

void BM_Generate999ToScratchFile(benchmark::State& state) {
  const LoanInput in = loan_of_999_payments();
  PaymentDate first;
  first.month = 1;
  first.year = "00";
  std::FILE* file = std::tmpfile();
  if (file == nullptr) {
    state.SkipWithError("no temporary file");
    return;
  }
  timed(state, [&] {
    Schedule s;
    if (generate_schedule(in, first, s) != GenerateResult::Ok) state.SkipWithError("refused");
    std::rewind(file);
    for (const ScheduleRecord& r : s.records) {
      const std::string text = r.text();
      std::fwrite(text.data(), 1, text.size(), file);
    }
    std::fflush(file);
  });
  std::fclose(file);
}
BENCHMARK(BM_Generate999ToScratchFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velcorin
