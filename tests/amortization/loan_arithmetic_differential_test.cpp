// The loan arithmetic against the plain GMP formulation of the same formulas,
// to the last of the 20 decimals: seeded random loans, and the extremes
// (the largest amounts, 99.9999 and 0.0001 percent, 1 and 999 payments).

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "amortization/level_payment.hpp"
#include "amortization/solver.hpp"
#include "decimal/reference_arithmetic.hpp"

namespace velcorin {
namespace {

namespace ref = reference;

constexpr std::int64_t kLargestAmount = 9'999'999'999;  // 99,999,999.99
constexpr std::int64_t kHighestRate = 999'999;          // 99.9999 percent
constexpr std::int64_t kLowestRate = 1;                 // 0.0001 percent

struct Loan {
  std::int64_t amount, rate;
  int n;
};

std::string describe(const Loan& l) {
  return std::to_string(l.amount) + " cents at " + std::to_string(l.rate) + " over " +
         std::to_string(l.n);
}

LoanInput input(std::int64_t amount, std::int64_t payment, std::int64_t rate, int n) {
  LoanInput in;
  in.loan_amount = Amount::of_units(amount);
  in.payment = Amount::of_units(payment);
  in.rate = LoanRate::of_units(rate);
  in.payment_count = Count3::of_units(n);
  return in;
}

// Every pairing of the extremes, then random loans of every size.
std::vector<Loan> loans(int random_count) {
  std::vector<Loan> out;
  for (std::int64_t amount : {std::int64_t(1), std::int64_t(100), kLargestAmount})
    for (std::int64_t rate : {kLowestRate, std::int64_t(120'000), kHighestRate})
      for (int n : {1, 2, 360, 998, 999}) out.push_back({amount, rate, n});
  std::mt19937_64 rng(1200);
  for (int k = 0; k < random_count; ++k) {
    // Amounts of every number of digits, not mostly of ten.
    const std::int64_t amount = 1 + static_cast<std::int64_t>(rng() % kLargestAmount) /
                                        static_cast<std::int64_t>(rng() % 1'000'000 + 1);
    out.push_back({amount, 1 + static_cast<std::int64_t>(rng() % kHighestRate),
                   1 + static_cast<int>(rng() % 999)});
  }
  return out;
}

void expect_same(const Decimal& got, const ref::Dec& want, const char* what) {
  ASSERT_EQ(got.raw(), want.u) << what;
}

TEST(LoanArithmeticDifferentialTest, LevelPaymentLoanAmountAndTheirFactors) {
  for (const Loan& l : loans(2500)) {
    SCOPED_TRACE(describe(l));
    const LoanRate rate = LoanRate::of_units(l.rate);
    expect_same(monthly_rate(rate), ref::monthly_rate(l.rate), "i");
    expect_same(discount_factor(rate, l.n), ref::discount_factor(l.rate, l.n), "v");
    expect_same(annuity_factor(rate, l.n), ref::annuity_factor(l.rate, l.n), "a");
    expect_same(level_payment_value(Amount::of_units(l.amount), rate, l.n),
                ref::level_payment(l.amount, l.rate, l.n), "payment");
    // The same figures taken as a payment, for the loan amount it repays.
    expect_same(solve_loan_amount_value(input(0, l.amount, l.rate, l.n)),
                ref::loan_amount(l.amount, l.rate, l.n), "loan amount");
  }
}

// Each count's payment in the series is one product away from the one
// before; every one of the 999 must match a whole power from scratch.
TEST(LoanArithmeticDifferentialTest, CountSeriesMatchesEveryWholePower) {
  const Loan series[] = {
      {kLargestAmount, kHighestRate, 0}, {kLargestAmount, kLowestRate, 0}, {1, kHighestRate, 0},
      {1'000'000'000, 120'000, 0},       {10'000'000, 75'000, 0},          {123'456'789, 4'321, 0},
  };
  for (const Loan& l : series) {
    SCOPED_TRACE(std::to_string(l.amount) + " cents at " + std::to_string(l.rate));
    LevelPaymentSeries payments(Amount::of_units(l.amount), LoanRate::of_units(l.rate));
    for (int n = 1; n <= 999; ++n) {
      SCOPED_TRACE(n);
      const Decimal payment = payments.next();
      ASSERT_EQ(payments.count(), n);
      expect_same(payments.discount(), ref::discount_factor(l.rate, n), "v");
      expect_same(payment, ref::level_payment(l.amount, l.rate, n), "payment");
    }
  }
}

TEST(LoanArithmeticDifferentialTest, CountSearch) {
  struct Search {
    std::int64_t amount, rate, payment;
  };
  std::vector<Search> searches = {
      {1'000'000'000, 120'000, 10'000'483},  // 999 payments, the longest search
      {1'000'000'000, 120'000, 10'000'481},  // none up to 999
      {kLargestAmount, kHighestRate, kLargestAmount},
      {kLargestAmount, kLowestRate, 10'010'011},
      {1, kHighestRate, 1},
  };
  // Payments a cent either side of a level payment, so that the search ends
  // at or next to a chosen count.
  std::mt19937_64 rng(999);
  for (int k = 0; k < 25; ++k) {
    const std::int64_t amount = 1 + static_cast<std::int64_t>(rng() % kLargestAmount);
    const std::int64_t rate = 1 + static_cast<std::int64_t>(rng() % kHighestRate);
    const int n = 1 + static_cast<int>(rng() % 999);
    const std::int64_t p = ref::level_payment(amount, rate, n).store(8, 2);
    searches.push_back({amount, rate, p + static_cast<std::int64_t>(rng() % 3) - 1});
  }
  for (const Search& s : searches) {
    SCOPED_TRACE(std::to_string(s.amount) + " at " + std::to_string(s.rate) + " paying " +
                 std::to_string(s.payment));
    const LoanInput in = input(s.amount, 0, s.rate, 0);
    const Amount payment = Amount::of_units(s.payment);
    EXPECT_EQ(solve_payment_count(in, payment, 1),
              ref::count_search(s.amount, s.rate, payment.units()));
  }
}

TEST(LoanArithmeticDifferentialTest, RateSolve) {
  std::vector<Loan> given;  // amount, payment in cents, count
  for (std::int64_t amount : {std::int64_t(1), kLargestAmount})
    for (std::int64_t payment : {std::int64_t(1), std::int64_t(1'000'000), kLargestAmount})
      for (int n : {1, 999}) given.push_back({amount, payment, n});
  // Payments of random loans at random rates: the solve has a rate to find.
  for (const Loan& l : loans(600)) {
    const std::int64_t payment = ref::level_payment(l.amount, l.rate, l.n).store(8, 2);
    given.push_back({l.amount, payment, l.n});
  }
  for (const Loan& g : given) {
    SCOPED_TRACE(std::to_string(g.amount) + " paid by " + std::to_string(g.rate) + " over " +
                 std::to_string(g.n));
    const RateSolve got = solve_rate(input(g.amount, g.rate, 0, g.n));
    const ref::RateSolve want = ref::rate_solve(g.amount, g.rate, g.n);
    EXPECT_EQ(got.rate.units(), want.rate);
    EXPECT_EQ(got.trials, want.trials);
  }
}

}  // namespace
}  // namespace velcorin
