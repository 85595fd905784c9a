// Speed of the loan arithmetic in exact decimals. BM_LevelPayment360Double is
// the same closed form in double precision, run in the same process, as the
// yardstick for what exactness costs. All figures are CPU time.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "amortization/level_payment.hpp"
#include "amortization/loan_calculator.hpp"
#include "amortization/solver.hpp"
#include "platform/virtual_console.hpp"
#include "shared/date_block.hpp"

namespace velcorin {
namespace {

// 200,000.00 at 6 percent over 360 payments.
void BM_LevelPayment360(benchmark::State& state) {
  const Amount amount = Amount::of_units(20'000'000);
  const LoanRate rate = LoanRate::of_units(60'000);
  for (auto _ : state) benchmark::DoNotOptimize(level_payment(amount, rate, 360));
}
BENCHMARK(BM_LevelPayment360)->Unit(benchmark::kNanosecond);

// The same payment L * i / (1 - (1 + i)^-n) in doubles. The inputs go through
// DoNotOptimize on every round so that the compiler cannot fold the formula
// into a constant: pow is really called.
void BM_LevelPayment360Double(benchmark::State& state) {
  double loan = 200000.0;
  double percent = 6.0;
  int n = 360;
  for (auto _ : state) {
    benchmark::DoNotOptimize(loan);
    benchmark::DoNotOptimize(percent);
    benchmark::DoNotOptimize(n);
    const double i = percent / 1200.0;
    double payment = std::round(loan * i / (1.0 - std::pow(1.0 + i, -n)) * 100.0) / 100.0;
    benchmark::DoNotOptimize(payment);
  }
}
BENCHMARK(BM_LevelPayment360Double)->Unit(benchmark::kNanosecond);

// 100,000.00 paid by 699.21 over 360 payments: the bisection stops at its
// 18th trial.
void BM_RateSolve(benchmark::State& state) {
  LoanInput in;
  in.loan_amount = Amount::of_units(10'000'000);
  in.payment = Amount::of_units(69'921);
  in.payment_count = Count3::of_units(360);
  for (auto _ : state) benchmark::DoNotOptimize(solve_rate(in));
}
BENCHMARK(BM_RateSolve)->Unit(benchmark::kMicrosecond);

// The loan calculator with just enough of a shell for its input slots.
struct Loan {
  VirtualConsole console;
  ModuleTable modules;
  DateBlock date_block;
  std::int32_t return_code = 0;
  ShellContext ctx{console, modules, date_block, return_code};
  LoanCalculator calc;

  Loan() { calc.attach(ctx); }

  // Types the values into the input screen's entries as a user would.
  void enter(std::string_view amount, std::string_view payment, std::string_view rate) {
    calc.load_input_screen();
    auto& items = calc.input_screen().items;
    items[17].value = amount;
    items[18].value = payment;
    items[19].value = rate;
    items[20].value = "0";
    items[21].value = "01/";
    items[22].value = "27";
  }
};

// The longest computation there is: 10,000,000.00 at 12 percent paying
// 100,004.83 with the count unknown. After Enter: the entries read back, the
// checks, the count search through all 999 counts (only the last one is
// enough) and the 999 records as the scratch file receives them, kept in
// memory here.
void BM_WorstLoan(benchmark::State& state) {
  Loan loan;
  loan.enter("10,000,000.00", "100,004.83", "12.0000");
  std::vector<std::string> records;
  records.reserve(1000);
  for (auto _ : state) {
    records.clear();
    loan.calc.unload_input_screen();
    loan.calc.reset_input_pass();
    if (loan.calc.validate() ||
        loan.calc.compute([&](std::string_view r) { records.emplace_back(r); })) {
      state.SkipWithError("the loan was refused");
      break;
    }
    benchmark::DoNotOptimize(records.data());
  }
  if (records.size() != 999) state.SkipWithError("not a schedule of 999 payments");
}
BENCHMARK(BM_WorstLoan)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velcorin
