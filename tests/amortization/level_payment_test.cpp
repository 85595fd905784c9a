#include "amortization/level_payment.hpp"

#include <gtest/gtest.h>

#include <cstdint>

#include "amortization/loan_values.hpp"

namespace velcorin {
namespace {

using testing::money;
using testing::percent;

TEST(LevelPaymentTest, WorkedExamples) {
  struct Case {
    const char* loan;
    const char* rate;
    int n;
    const char* payment;
  };
  const Case cases[] = {
      {"100000.00", "7.5", 360, "699.21"},
      // 1 / 1.01 is cut to 20 decimals before the loan is divided by the
      // factor, so the quotient falls just below the half cent.
      {"0.50", "12", 1, "0.50"},
      {"1000.00", "12", 3, "340.02"},
      {"1200.00", "12", 12, "106.62"},
      {"10000.00", "12", 70, "199.33"},
      {"721.60", "68.7886", 1, "762.96"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loan);
    EXPECT_EQ(level_payment(money(c.loan), percent(c.rate), c.n), money(c.payment));
  }
}

TEST(LevelPaymentTest, FactorsKeepTwentyDecimalsCutAsFormed) {
  EXPECT_EQ(monthly_rate(percent("7.5")).to_string(), "0.00625000000000000000");
  EXPECT_EQ(monthly_rate(percent("10")).to_string(), "0.00833333333333333333");
  // 1 / 1.01 cut, then squared and cut again.
  EXPECT_EQ(discount_factor(percent("12"), 1).to_string(), "0.99009900990099009900");
  EXPECT_EQ(discount_factor(percent("12"), 2).to_string(), "0.98029604940692089008");
  EXPECT_EQ(annuity_factor(percent("12"), 1).to_string(), "0.99009900990099010000");
}

TEST(LevelPaymentTest, ValueBeforeStoringShowsAPaymentTooLargeForItsField) {
  const Amount loan = money("99999999.99");
  const Decimal value = level_payment_value(loan, percent("99.9999"), 1);
  EXPECT_EQ(value, Decimal::parse("108333324.99"));
  EXPECT_TRUE(value.overflows(8, 2));
  // Stored, it loses its ninth integer digit.
  EXPECT_EQ(level_payment(loan, percent("99.9999"), 1), money("8333324.99"));
}

TEST(MonthlyInterestTest, RoundsHalfUpToTheCentInWholeNumbers) {
  struct Case {
    const char* balance;
    const char* rate;
    std::int64_t cents;
  };
  const Case cases[] = {
      {"100000.00", "7.5", 62500},
      {"0.50", "12", 1},  // 0.5 cents: half rounds up
      {"0.49", "12", 0},  // 0.49 cents
      {"1.50", "12", 2},  // 1.5 cents
      {"669.98", "12", 670},
      {"336.66", "12", 337},
      // The product of cents and rate units needs 64 bits.
      {"99999999.99", "99.9999", 833332500},
      {"0.00", "12", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.balance);
    EXPECT_EQ(monthly_interest_cents(money(c.balance), percent(c.rate)), c.cents);
  }
}

}  // namespace
}  // namespace velcorin
