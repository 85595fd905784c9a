#include "amortization/solver.hpp"

#include <gtest/gtest.h>

#include "amortization/level_payment.hpp"
#include "amortization/loan_values.hpp"

namespace velcorin {
namespace {

using testing::loan;
using testing::money;
using testing::percent;

TEST(SolvePaymentTest, LevelPaymentOfTheLoan) {
  EXPECT_EQ(solve_payment(loan("100000.00", "0", "7.5", 360)), money("699.21"));
}

TEST(SolveLoanAmountTest, MultipliesBeforeDividing) {
  struct Case {
    const char* payment;
    const char* rate;
    int n;
    const char* amount;
  };
  const Case cases[] = {
      {"699.21", "7.5", 360, "99999.36"},  // not 100,000.00
      {"762.97", "68.7886", 1, "721.60"},  // whose level payment is 762.96
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payment);
    EXPECT_EQ(solve_loan_amount_value(loan("0", c.payment, c.rate, c.n)), Decimal::parse(c.amount));
  }
}

TEST(SolveRateTest, StopsAtTheFirstTrialThatGivesThePayment) {
  struct Case {
    const char* amount;
    const char* payment;
    int n;
    const char* rate;
    int trials;
  };
  const Case cases[] = {
      {"100000.00", "699.21", 360, "7.4999", 18},
      {"10000.00", "100.00", 100, "0.0008", 17},
      // No trial matches: the midpoint sticks at 99.9998 below the top bound.
      {"10000.00", "10000000.00", 1, "99.9998", 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.payment);
    const RateSolve r = solve_rate(loan(c.amount, c.payment, "0", c.n));
    EXPECT_EQ(r.rate, percent(c.rate));
    EXPECT_EQ(r.trials, c.trials);
  }
}

TEST(SolvePaymentCountTest, UpwardSearchAndSimulation) {
  struct Case {
    const char* amount;
    const char* payment;
    const char* rate;
    const char* annual;
    int first_month;
    int count;
  };
  const Case cases[] = {
      {"100000.00", "699.21", "7.5", "0", 1, 360},
      {"10000.00", "200.00", "12", "0", 1, 70},
      {"10000.00", "200.00", "12", "1000.00", 5, 44},
      // The first simulated month takes zero as the month before's interest.
      {"1000.00", "995.00", "12", "100.00", 3, 2},
      // The interest alone is the payment: no count works.
      {"100000.00", "1000.00", "12", "0", 1, 0},
      // Covers the interest, but would need more than 999 payments.
      {"100000.00", "1000.01", "12", "0", 1, 0},
      {"100000.00", "1000.01", "12", "0.10", 1, 0},
      // No interest to speak of: 998 payments and 83 Decembers' extra cents
      // leave 0.17, which the 999th payment clears. A cent more of loan and
      // 999 payments are not enough.
      {"999.00", "1.00", "0.0001", "0.01", 1, 999},
      {"1000.00", "1.00", "0.0001", "0.01", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.payment) + " annual " + c.annual);
    const LoanInput in = loan(c.amount, c.payment, c.rate, 0, "0", c.annual);
    EXPECT_EQ(solve_payment_count(in, in.payment, c.first_month), c.count);
  }
}

TEST(SolveUnknownTest, SolvesTheOneZeroAndKeepsTheRest) {
  LoanInput in = loan("100000.00", "0", "7.5", 360);
  ASSERT_EQ(solve_unknown(in, 1), SolveResult::Ok);
  EXPECT_EQ(in.payment, money("699.21"));

  in = loan("0", "699.21", "7.5", 360);
  ASSERT_EQ(solve_unknown(in, 1), SolveResult::Ok);
  EXPECT_EQ(in.loan_amount, money("99999.36"));

  in = loan("100000.00", "699.21", "0", 360);
  ASSERT_EQ(solve_unknown(in, 1), SolveResult::Ok);
  EXPECT_EQ(in.rate, percent("7.4999"));

  // The count is found for the payment with its additional monthly amount;
  // the payment field shows the payment as entered afterwards.
  in = loan("10000.00", "150.00", "12", 0, "50.00");
  ASSERT_EQ(solve_unknown(in, 1), SolveResult::Ok);
  EXPECT_EQ(in.payment_count.units(), 70);
  EXPECT_EQ(in.payment, money("150.00"));

  // All four given: nothing to solve, nothing changes.
  const LoanInput given = loan("100000.00", "699.21", "7.5", 360, "10.00", "20.00");
  in = given;
  ASSERT_EQ(solve_unknown(in, 1), SolveResult::Ok);
  EXPECT_EQ(in.digits(), given.digits());
}

TEST(SolveUnknownTest, CountDoesNotDependOnEarlierComputations) {
  // Each solve is preceded by an unrelated one whose last month had interest.
  for (int round = 0; round < 2; ++round) {
    LoanInput other = loan("600.00", "100.00", "12", 0, "0", "50.00");
    ASSERT_EQ(solve_unknown(other, 7), SolveResult::Ok);

    LoanInput simulated = loan("1000.00", "995.00", "12", 0, "0", "100.00");
    ASSERT_EQ(solve_unknown(simulated, 3), SolveResult::Ok);
    EXPECT_EQ(simulated.payment_count.units(), 2);

    LoanInput searched = loan("10000.00", "200.00", "12", 0);
    ASSERT_EQ(solve_unknown(searched, 1), SolveResult::Ok);
    EXPECT_EQ(searched.payment_count.units(), 70);
  }
}

TEST(SolveUnknownTest, RefusesWhatCannotBeSolvedAndLeavesTheInputAsGiven) {
  struct Case {
    const char* name;
    LoanInput in;
    int first_month;
    SolveResult result;
  };
  const Case cases[] = {
      // The interest alone is 1,000.00.
      {"count, payment is the interest", loan("100000.00", "1000.00", "12", 0), 1,
       SolveResult::PaymentTooSmall},
      // At 36 percent the rounded level payment of 372 payments or more is the
      // interest itself: only the last payment would repay the loan.
      {"count, payment only pays interest", loan("10000.00", "300.00", "36", 0), 1,
       SolveResult::PaymentTooSmall},
      {"count, over 999 payments", loan("100000.00", "1000.01", "12", 0), 1,
       SolveResult::PaymentTooSmall},
      {"rate, payment too large", loan("10000.00", "10000000.00", "0", 1), 1,
       SolveResult::NoRateFits},
      // Below loan / count no positive rate fits: the search sinks to 0.0001.
      {"rate, payment too small", loan("10000.00", "50.00", "0", 100), 1, SolveResult::NoRateFits},
      {"payment of 108,333,324.99", loan("99999999.99", "0", "99.9999", 1), 1,
       SolveResult::TooLarge},
      {"loan over 100,000,000.00", loan("0", "99999999.99", "0.0001", 2), 1, SolveResult::TooLarge},
      // Exactly 100,000,000.00, which the field would hold as zero.
      {"loan stored as zero", loan("0", "50000006.25", "0.0001", 2), 1, SolveResult::TooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoanInput in = c.in;
    EXPECT_EQ(solve_unknown(in, c.first_month), c.result);
    EXPECT_EQ(in.digits(), c.in.digits());
  }
}

TEST(SolveUnknownTest, NearestRateKeptWhenTheSearchEndsInsideTheRange) {
  // Over one payment a step of 0.0001 percent moves this payment by about four
  // cents, so no rate gives 52,000,000.01 exactly.
  const LoanInput given = loan("50000000.00", "52000000.01", "0", 1);
  const RateSolve r = solve_rate(given);
  EXPECT_EQ(r.rate, percent("48"));
  EXPECT_EQ(r.trials, 30);
  LoanInput in = given;
  ASSERT_EQ(solve_unknown(in, 1), SolveResult::Ok);
  EXPECT_EQ(in.rate, percent("48"));
}

TEST(SolveUnknownTest, CountForAPaymentThatOnlyFitsWithoutCutting) {
  // 99,999,999.99 plus 1.00 monthly is 100,000,000.99 a month: cut to 0.99 it
  // would repay nothing; uncut, two level payments of it are enough.
  LoanInput in = loan("99999999.99", "99999999.99", "12", 0, "1.00");
  ASSERT_EQ(solve_unknown(in, 1), SolveResult::Ok);
  EXPECT_EQ(in.payment_count.units(), 2);
}

}  // namespace
}  // namespace velcorin
