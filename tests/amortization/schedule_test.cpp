/*
 * Tests the amortization schedule: how a PaymentDate moves from month to month, the 48-character
 * text form of a ScheduleRecord, and generate_schedule on loans built by the testing helper
 * loan(). Some loans first go through solve_unknown so that the solved zero field feeds the
 * generation. Each generation check compares records as readable rows, and some also compare the
 * totals and kept_payment. A refused generation must leave the Schedule as it was given: no
 * records and the earlier kept_payment.
 */
#include "amortization/schedule.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "amortization/loan_values.hpp"
#include "amortization/solver.hpp"

namespace velcorin {
namespace {

using testing::loan;
using testing::money;
using testing::percent;

// The year is kept as two characters of text, so a blank in place of a digit can be tried.
PaymentDate date(int month, const char* year) {
  PaymentDate d;
  d.month = month;
  d.year = year;
  return d;
}

// A record as readable text: number, date, payment, interest, principal, balance.
std::string row(const ScheduleRecord& r) {
  // to_short_string drops trailing decimal zeros, as the expected rows show: 10.00 reads "10",
  // 6.70 reads "6.7" and a zero balance reads "0".
  return r.number.digits() + " " + r.date + " " + r.payment.value().to_short_string() + " " +
         r.interest.value().to_short_string() + " " + r.principal.value().to_short_string() + " " +
         r.balance.value().to_short_string();
}

std::vector<std::string> rows(const Schedule& s) {
  std::vector<std::string> out;
  for (const ScheduleRecord& r : s.records) out.push_back(row(r));
  return out;
}

// December rolls over to January of the next two-digit year, so "99" becomes "00".
TEST(PaymentDateTest, AdvancesMonthByMonth) {
  struct Case {
    int month;
    const char* year;
    const char* next;
  };
  const Case cases[] = {
      {11, "99", "12/99"},
      {12, "99", "01/00"},
      {12, "07", "01/08"},
      {5, "00", "06/00"},
      // A year typed with a blank reads the blank as a zero digit.
      {12, " 5", "01/06"},
  };
  for (const Case& c : cases) {
    PaymentDate d = date(c.month, c.year);
    d.advance();
    EXPECT_EQ(d.text(), c.next) << c.month << "/" << c.year;
  }
  EXPECT_EQ(date(3, "24").text(), "03/24");
}

// The layout is a three-digit number, the five-character date, then four amounts of ten digits
// each with two implied decimals: 340.02 is "0000034002". So 3 + 5 + 4 × 10 = 48, and a
// 47-character text is refused.
TEST(ScheduleRecordTest, FortyEightCharactersOfDigitTextBothWays) {
  ScheduleRecord r;
  r.number = Count3::of_units(1);
  r.date = "11/99";
  r.payment = money("340.02");
  r.interest = money("10.00");
  r.principal = money("330.02");
  r.balance = money("669.98");
  const std::string text = r.text();
  EXPECT_EQ(text,
            "00111/99000003400200000010000000033002000006699"
            "8");
  EXPECT_EQ(text.size(), 48u);
  EXPECT_EQ(ScheduleRecord::parse(text).text(), text);
  EXPECT_EQ(row(ScheduleRecord::parse(text)), "001 11/99 340.02 10 330.02 669.98");
  EXPECT_THROW(ScheduleRecord::parse(text.substr(0, 47)), std::invalid_argument);
}

// At 12 percent the monthly interest is 1 percent. On 1000.00 that is 10.00, so 330.02 is
// principal and 669.98 is left. Next, 6.6998 rounds to 6.70. The last payment is 336.66 + 3.37 =
// 340.03, so the payments total 1020.07.
TEST(GenerateScheduleTest, ThreePaymentsAcrossTheTurnOfTheCentury) {
  Schedule s;
  ASSERT_EQ(generate_schedule(loan("1000.00", "340.02", "12", 3), date(11, "99"), s),
            GenerateResult::Ok);
  EXPECT_EQ(rows(s), (std::vector<std::string>{
                         "001 11/99 340.02 10 330.02 669.98",
                         "002 12/99 340.02 6.7 333.32 336.66",
                         // The last scheduled payment is balance plus interest.
                         "003 01/00 340.03 3.37 336.66 0",
                     }));
  EXPECT_EQ(s.totals.payment.value(), Decimal::parse("1020.07"));
  EXPECT_EQ(s.totals.interest.value(), Decimal::parse("20.07"));
  EXPECT_EQ(s.totals.principal.value(), Decimal::parse("1000.00"));
  EXPECT_EQ(s.kept_payment, money("340.02"));
}

// The annual amount is added in December, which here is record 2 (12/99): 106.62 + 100.00 =
// 206.62. The monthly amount raises every payment but the last to 156.62. In both cases the loan
// ends early with a smaller final payment.
TEST(GenerateScheduleTest, AdditionalAmountsPayTheLoanOffEarly) {
  Schedule annual;
  ASSERT_EQ(
      generate_schedule(loan("1200.00", "106.62", "12", 12, "0", "100.00"), date(11, "99"), annual),
      GenerateResult::Ok);
  ASSERT_EQ(annual.records.size(), 11u);
  EXPECT_EQ(row(annual.records[1]), "002 12/99 206.62 11.05 195.57 909.81");
  EXPECT_EQ(annual.records[10].date, "09/00");
  EXPECT_EQ(annual.records[10].payment, money("102.79"));
  EXPECT_TRUE(annual.records[10].balance.is_zero());
  EXPECT_EQ(annual.kept_payment, money("106.62"));

  Schedule monthly;
  ASSERT_EQ(
      generate_schedule(loan("1200.00", "106.62", "12", 12, "50.00"), date(11, "99"), monthly),
      GenerateResult::Ok);
  ASSERT_EQ(monthly.records.size(), 9u);
  for (std::size_t k = 0; k + 1 < monthly.records.size(); ++k) {
    EXPECT_EQ(monthly.records[k].payment, money("156.62")) << k;
  }
  EXPECT_EQ(row(monthly.records[8]), "009 07/00 1.74 0.02 1.72 0");
  // Shown afterwards as the payment without the additional monthly amount.
  EXPECT_EQ(monthly.kept_payment, money("106.62"));
}

// Starting in December, the first payment already carries the annual amount. Its interest is 1
// percent of 1200.00, which is 12.
TEST(GenerateScheduleTest, FirstPaymentInDecemberTakesTheAnnualAmount) {
  Schedule s;
  ASSERT_EQ(
      generate_schedule(loan("1200.00", "106.62", "12", 12, "0", "100.00"), date(12, "99"), s),
      GenerateResult::Ok);
  EXPECT_EQ(row(s.records[0]), "001 12/99 206.62 12 194.62 1005.38");
  EXPECT_EQ(row(s.records[1]).substr(0, 16), "002 01/00 106.62");
}

// One payment repays 1000.00 plus one month's interest at 1 percent, which is 10.
TEST(GenerateScheduleTest, SinglePaymentRepaysLoanAndOneMonthsInterest) {
  Schedule s;
  ASSERT_EQ(generate_schedule(loan("1000.00", "1010.00", "12", 1), date(6, "24"), s),
            GenerateResult::Ok);
  EXPECT_EQ(rows(s), std::vector<std::string>{"001 06/24 1010 10 1000 0"});
}

// 998 months after 01/00 is 03/83, the date of the 999th record.
TEST(GenerateScheduleTest, NineHundredNinetyNinePayments) {
  // At 7.5 percent the level payment is rounded down, so the schedule runs to
  // its 999th payment, which pays off what the cents left behind.
  LoanInput in = loan("100000.00", "0", "7.5", 999);
  ASSERT_EQ(solve_unknown(in, 1), SolveResult::Ok);
  Schedule s;
  ASSERT_EQ(generate_schedule(in, date(1, "00"), s), GenerateResult::Ok);
  ASSERT_EQ(s.records.size(), 999u);
  EXPECT_EQ(s.records.back().number.digits(), "999");
  EXPECT_EQ(s.records.back().date, "03/83");
  EXPECT_EQ(row(s.records.back()), "999 03/83 658.58 4.09 654.49 0");
  EXPECT_EQ(s.totals.principal.value(), Decimal::parse("100000.00"));
}

// A count solved with the December amounts must match the number of records that generation
// produces.
TEST(GenerateScheduleTest, SolvedLoansAlwaysEndAtZero) {
  // The count solved by the simulation is the count generation reaches.
  LoanInput in = loan("10000.00", "200.00", "12", 0, "0", "1000.00");
  ASSERT_EQ(solve_unknown(in, 5), SolveResult::Ok);
  Schedule s;
  ASSERT_EQ(generate_schedule(in, date(5, "24"), s), GenerateResult::Ok);
  EXPECT_EQ(s.records.size(), 44u);
  EXPECT_TRUE(s.records.back().balance.is_zero());
  EXPECT_EQ(s.totals.principal.value(), Decimal::parse("10000.00"));

  // A simulated count of 999 is a schedule of 999 payments.
  in = loan("999.00", "1.00", "0.0001", 0, "0", "0.01");
  ASSERT_EQ(solve_unknown(in, 1), SolveResult::Ok);
  ASSERT_EQ(generate_schedule(in, date(1, "24"), s), GenerateResult::Ok);
  ASSERT_EQ(s.records.size(), 999u);
  EXPECT_EQ(row(s.records.back()), "999 03/07 0.17 0 0.17 0");
}

// kept_payment is set to 1.23 before each call, so the checks can show the refusal left it
// unchanged.
TEST(GenerateScheduleTest, RefusesAmountsTheRecordCannotHold) {
  struct Case {
    const char* name;
    LoanInput in;
    GenerateResult result;
  };
  const Case cases[] = {
      // The check payment of this loan was cut to 999,999.99; the single
      // payment is really 100,999,999.99.
      {"last payment with its interest", loan("99999999.99", "999999.99", "12", 1),
       GenerateResult::TooLarge},
      // 999 payments of 8,333,325.xx are far beyond 999,999,999.99.
      {"total payments", loan("99999999.99", "8333325.00", "99.9999", 999),
       GenerateResult::TooLarge},
      // Not from solve_unknown: a payment below the interest, or a loan that
      // 999 payments do not repay.
      {"payment below interest", loan("10000.00", "50.00", "12", 5),
       GenerateResult::PaymentTooSmall},
      {"not repaid in 999 payments", loan("100000.00", "1000.01", "12", 0),
       GenerateResult::PaymentTooSmall},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Schedule s;
    s.kept_payment = money("1.23");
    EXPECT_EQ(generate_schedule(c.in, date(1, "00"), s), c.result);
    EXPECT_TRUE(s.records.empty());
    EXPECT_EQ(s.kept_payment, money("1.23"));
  }
}

// A zero loan still yields a single record, dated at the first payment, whose amounts are all
// zero.
TEST(GenerateScheduleTest, ZeroLoanGivesOneRecordOfZeros) {
  Schedule s;
  ASSERT_EQ(generate_schedule(loan("0", "100.00", "12", 12), date(4, "24"), s), GenerateResult::Ok);
  EXPECT_EQ(rows(s), std::vector<std::string>{"001 04/24 0 0 0 0"});
}

}  // namespace
}  // namespace velcorin
