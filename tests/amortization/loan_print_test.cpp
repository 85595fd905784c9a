// The printed schedule, compared byte for byte (CR LF, CR LF LF and CR FF
// included) with golden printouts in tests/amortization/data
// (tools/update_golden.sh writes them afresh after a deliberate change).

#include "amortization/loan_print.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "loan_session.hpp"
#include "test_support/golden.hpp"

namespace velcorin::testing {
namespace {

// Computes the loan, prints it once and returns what reached "LPT1".
std::string print_once(const LoanTyping& loan, int runs = 1) {
  LoanSession s;
  s.type(loan);
  for (int i = 0; i < runs; ++i) s.menu(Menu::kPrint);
  s.menu(Menu::kExit);
  s.sentinel();
  EXPECT_EQ(s.run(), 25);
  EXPECT_TRUE(s.ended_before_sentinel());
  return s.session.lpt1();
}

struct PrintCase {
  const char* golden;
  LoanTyping loan;
};

TEST(LoanPrintTest, PrintoutsMatchTheGoldenFiles) {
  const PrintCase cases[] = {
      // Title lines.
      {"no_names", {.loan = "1000", .rate = "12", .count = "3", .month_year = "1199"}},
      {"payor_only",
       {.loan = "1000",
        .rate = "12",
        .count = "3",
        .month_year = "1199",
        .payor = "Alexandra Beaumont-Whitby"}},
      {"payee_and_purpose",
       {.loan = "1000",
        .rate = "12",
        .count = "3",
        .month_year = "1199",
        .payee = "First Street Savings",
        .purpose = "Family Car"}},
      {"purpose_only",
       {.loan = "1000",
        .rate = "12",
        .count = "3",
        .month_year = "1199",
        .purpose = "Kitchen Repairs"}},
      // Year blocks and pages.
      {"january_36", {.loan = "10000", .rate = "6", .count = "36", .month_year = "0125"}},
      {"ends_in_december", {.loan = "5000", .rate = "8", .count = "13", .month_year = "1224"}},
      {"march_to_september", {.loan = "2000", .rate = "9", .count = "7", .month_year = "0325"}},
      {"additional_annual",
       {.loan = "1200",
        .payment = "106.62",
        .rate = "12",
        .count = "12",
        .month_year = "1199",
        .annual = "100"}},
      // A year of more than 99,999,999.99 in payments, printed in full.
      {"wide_totals", {.loan = "99999999.99", .rate = "12", .count = "12", .month_year = "0125"}},
  };
  for (const PrintCase& c : cases)
    expect_golden(std::string(c.golden) + ".lpt", print_once(c.loan));
}

TEST(LoanPrintTest, TwoPrintRunsAppendTwoWholePrintouts) {
  const LoanTyping loan{.loan = "1000", .rate = "12", .count = "3", .month_year = "1199"};
  const std::string once = print_once(loan);
  ASSERT_FALSE(once.empty());
  EXPECT_EQ(print_once(loan, 2), once + once);
}

TEST(LoanPrintTest, PrintRunEndsAtTheMenuOverTheInputScreen) {
  LoanSession s;
  s.type({.loan = "1000", .rate = "12", .count = "3", .month_year = "1199"});
  s.menu(Menu::kPrint);
  s.run();  // stops at the menu after the run
  EXPECT_EQ(s.text(11, 43, 13), "       340.02");
  EXPECT_EQ(s.text(23, 25, 32), std::string(32, ' '));  // the wait notice is gone
  EXPECT_EQ(s.text(24, 2, 16), " Print Schedule ");
}

// A sink that keeps the lines, for the page rule without a session.
class Lines : public PrintSink {
 public:
  void advance_lines(std::string_view line, int count) override {
    text += std::string(line) + (count == 2 ? "|2\n" : "|1\n");
  }
  void advance_page(std::string_view line) override { text += std::string(line) + "|FF\n"; }
  std::string text;
};

TEST(LoanPrintTest, PaymentLineColumns) {
  ScheduleRecord r;
  r.number = Count3::of_units(7);
  r.date = "09/25";
  r.payment = Amount::of_units(123456);
  r.interest = Amount::of_units(5);
  r.principal = Amount::of_units(123451);
  r.balance = Amount::of_units(9999999999);
  std::string line(80, ' ');
  build_payment_print_line(line, r);
  // Number in 2-4, ".)" in 5-6, date in 11-15, amounts in 18-30, 33-45, 47-59, 63-75.
  EXPECT_EQ(line, std::string(" ") + "  7" + ".)" + "    " + "09/25" + "  " + "     1,234.56" +
                      "  " + "          .05" + " " + "     1,234.51" + "   " + "99,999,999.99" +
                      "     ");
}

TEST(LoanPrintTest, YearBlockOfAHundredMillionOrMoreTakesTheBlankBefore) {
  Lines out;
  print_year_block(out, YearTotals{10000000000, 12345678901, 999});
  EXPECT_EQ(out.text, std::string(80, ' ') + "|1\n" + "Annual Totals   " + "100,000,000.00" + " " +
                          "123,456,789.01" + " " + "         9.99" + std::string(21, ' ') + "|2\n");
}

}  // namespace
}  // namespace velcorin::testing
