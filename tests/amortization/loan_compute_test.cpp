// COMPUTE-RESULTS of the loan calculator: the records written in order, the
// totals and kept payment, the solved value committed only on success, and the
// messages for results the program refuses to give.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "amortization/loan_input_screen.hpp"
#include "loan_slots.hpp"

namespace velcorin::testing {
namespace {

struct Entered {
  std::int64_t loan = 0, payment = 0, rate = 0;
  int count = 0, month = 11;
  const char* year = "99";
  std::int64_t monthly = 0, annual = 0;
};

// Puts the values on the input screen as a user would and takes them back.
void enter(LoanSlots& s, const Entered& e) {
  s.calc.load_input_screen();
  auto& v = s.calc.input_screen().items;
  auto amount = [](std::int64_t cents) {
    return std::to_string(cents / 100) + "." + std::to_string(cents % 100 / 10) +
           std::to_string(cents % 10);
  };
  v[loan_entry::kLoanAmount].value = amount(e.loan);
  v[loan_entry::kPayment].value = amount(e.payment);
  v[loan_entry::kRate].value =
      std::to_string(e.rate / 10000) + "." + std::to_string(10000 + e.rate % 10000).substr(1);
  v[loan_entry::kCount].value = std::to_string(e.count);
  v[loan_entry::kMonth].value = std::to_string(e.month) + "/";
  v[loan_entry::kYear].value = e.year;
  v[loan_entry::kAdditionalMonthly].value = amount(e.monthly);
  v[loan_entry::kAdditionalAnnual].value = amount(e.annual);
  s.calc.unload_input_screen();
  s.calc.reset_input_pass();
}

std::vector<std::string> compute(LoanSlots& s, std::optional<std::string>& message) {
  std::vector<std::string> written;
  auto check = s.calc.validate();
  EXPECT_FALSE(check.has_value()) << *check;
  message = s.calc.compute([&](std::string_view r) { written.emplace_back(r); });
  return written;
}

TEST(LoanComputeTest, PaymentSolvedScheduleWrittenAndKept) {
  LoanSlots s;
  enter(s, {.loan = 100000, .rate = 120000, .count = 3});
  std::optional<std::string> message;
  auto written = compute(s, message);
  ASSERT_FALSE(message.has_value());
  ASSERT_EQ(written.size(), 3u);
  EXPECT_EQ(written[0],
            "00111/99"
            "0000034002"
            "0000001000"
            "0000033002"
            "0000066998");
  EXPECT_EQ(written[1],
            "00212/99"
            "0000034002"
            "0000000670"
            "0000033332"
            "0000033666");
  EXPECT_EQ(written[2],
            "00301/00"
            "0000034003"
            "0000000337"
            "0000033666"
            "0000000000");
  EXPECT_EQ(s.calc.schedule_totals().payment.units(), 102007);
  EXPECT_EQ(s.calc.schedule_totals().interest.units(), 2007);
  EXPECT_EQ(s.calc.schedule_totals().principal.units(), 100000);
  EXPECT_EQ(s.calc.kept_payment().units(), 34002);

  s.calc.after_compute();
  EXPECT_EQ(s.calc.input().payment.units(), 34002);
  EXPECT_EQ(s.console.text(11, 43, 13), "       340.02");  // shown with the solved value
  EXPECT_EQ(s.console.text(10, 43, 13), "     1,000.00");
}

TEST(LoanComputeTest, KeptPaymentLeavesOutTheAdditionalMonthlyAmount) {
  LoanSlots s;
  enter(s, {.loan = 120000, .payment = 10662, .rate = 120000, .count = 12, .monthly = 5000});
  std::optional<std::string> message;
  auto written = compute(s, message);
  ASSERT_FALSE(message.has_value());
  EXPECT_EQ(written.size(), 9u);
  EXPECT_EQ(written[0].substr(8, 10), "0000015662");
  s.calc.after_compute();
  EXPECT_EQ(s.calc.input().payment.units(), 10662);
  EXPECT_EQ(s.calc.kept_payment().units(), 10662);
}

TEST(LoanComputeTest, DecemberFirstPaymentWithAnnualAmountRepays) {
  // The first payment takes the annual amount (109.99 against 10.00 of
  // interest); every later month pays 9.99 against at most 9.00 of interest
  // until the next December, so the loan is repaid although 9.99 alone is
  // below the first month's interest.
  LoanSlots s;
  enter(
      s,
      {.loan = 100000, .payment = 999, .rate = 120000, .month = 12, .year = "26", .annual = 10000});
  std::optional<std::string> message;
  auto written = compute(s, message);
  ASSERT_FALSE(message.has_value()) << *message;
  ASSERT_EQ(written.size(), 73u);
  EXPECT_EQ(written.front(),
            "00112/26"
            "0000010999"
            "0000001000"
            "0000009999"
            "0000090001");
  EXPECT_EQ(written.back(),
            "07312/32"
            "0000008071"
            "0000000080"
            "0000007991"
            "0000000000");
  EXPECT_EQ(s.calc.schedule_totals().payment.units(), 139999);
  EXPECT_EQ(s.calc.schedule_totals().interest.units(), 39999);
  EXPECT_EQ(s.calc.schedule_totals().principal.units(), 100000);
  EXPECT_EQ(s.calc.input().payment_count.units(), 73);
}

struct Refusal {
  Entered in;
  const char* message;
};

TEST(LoanComputeTest, RefusedResultsLeaveTheInputAsEntered) {
  const Refusal cases[] = {
      // The payment does not even cover the first month's interest.
      {{.loan = 1000000, .payment = 5000, .rate = 120000},
       "Payment Too Small To Repay The Loan,     Enter To Continue"},
      // The annual amount would pay it down, but every month but December the
      // payment is below the interest and the balance would grow, which the
      // schedule cannot show.
      {{.loan = 1000000, .payment = 5000, .rate = 120000, .month = 1, .annual = 500000},
       "Payment Too Small To Repay The Loan,     Enter To Continue"},
      // The first month, a November, pays 9.99 against 10.00 of interest.
      {{.loan = 100000, .payment = 999, .rate = 120000, .month = 11, .year = "26", .annual = 10000},
       "Payment Too Small To Repay The Loan,     Enter To Continue"},
      // A payment twice the loan over one month needs a rate far above 99.9999.
      {{.loan = 100000, .payment = 200000, .count = 1},
       "No Rate From .0001 To 99.9999 Fits,      Enter To Continue"},
      // The payment of the largest loan at 99 percent over one month.
      {{.loan = 9999999999, .rate = 990000, .count = 1},
       "Result Too Large For Its Field,          Enter To Continue"},
      // The payment fits, but 999 of them total more than SCHEDULE-TOTALS hold.
      {{.loan = 9999999999, .rate = 300000, .count = 999},
       "Result Too Large For Its Field,          Enter To Continue"},
  };
  for (const Refusal& c : cases) {
    LoanSlots s;
    enter(s, c.in);
    const std::string before = s.calc.input().digits();
    std::optional<std::string> message;
    auto written = compute(s, message);
    ASSERT_TRUE(message.has_value()) << c.message;
    EXPECT_EQ(*message, c.message);
    EXPECT_EQ(message->size(), 58u);
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(s.calc.input().digits(), before);
  }
}

}  // namespace
}  // namespace velcorin::testing
