// The schedule display: one amortization year per page, the running year
// totals on line 22 and the schedule totals on line 23, the ordinal on the
// page bar, Next, Previous with the December rule, and Back.

#include "amortization/loan_display.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "amortization/loan_input_screen.hpp"
#include "loan_session.hpp"
#include "loan_slots.hpp"

namespace velcorin::testing {
namespace {

// A line of blanks from column first to column last with texts placed at
// their 1-based columns, as the screen tables give them.
std::string layout(int first, int last, std::initializer_list<std::pair<int, std::string>> texts) {
  std::string line(static_cast<std::size_t>(last - first + 1), ' ');
  // Texts are written over the blanks in the order given. std::string::replace does not clip, so a
  // text running past last lengthens the line instead of being cut.
  for (const auto& [col, text] : texts)
    line.replace(static_cast<std::size_t>(col - first), text.size(), text);
  return line;
}

// Line 22 or 23 from column 2 to 60: the label and the three totals.
std::string totals_line(const char* label, const char* payment, const char* interest,
                        const char* principal) {
  // The label sits at column 2, followed by 13-character payment, interest and principal fields at
  // columns 19, 34 and 48. With first at 2 these land at indexes 0, 17, 32 and 46 of a
  // 59-character line.
  return layout(2, 60, {{2, label}, {19, payment}, {34, interest}, {48, principal}});
}

// --- slots ---

TEST(LoanDisplayTest, YearOrdinals) {
  // Each year number is paired with its four-character ordinal. One-digit years get a leading
  // blank. 11, 12 and 13 take th, while 21, 22, 23 and 81 take st, nd or rd.
  const std::pair<int, const char*> cases[] = {
      {1, " 1st"},  {2, " 2nd"},  {3, " 3rd"},  {4, " 4th"},  {9, " 9th"},  {10, "10th"},
      {11, "11th"}, {12, "12th"}, {13, "13th"}, {14, "14th"}, {20, "20th"}, {21, "21st"},
      {22, "22nd"}, {23, "23rd"}, {30, "30th"}, {81, "81st"}, {99, "99th"}};
  for (auto [n, shown] : cases) EXPECT_EQ(year_ordinal(n), shown) << n;
}

// Builds a schedule row whose principal is payment minus interest, so callers give only payment,
// interest and balance in units. For example, record(1, "01/25", 100, 10, 0) carries a principal
// of 90.
ScheduleRecord record(int number, const char* date, std::int64_t payment, std::int64_t interest,
                      std::int64_t balance) {
  ScheduleRecord r;
  r.number = Count3::of_units(number);
  r.date = date;
  r.payment = Amount::of_units(payment);
  r.interest = Amount::of_units(interest);
  r.principal = Amount::of_units(payment - interest);
  r.balance = Amount::of_units(balance);
  return r;
}

// Computes a three-payment loan of 1,000 at 12 starting from entries 11/ and 99. It then feeds the
// written records to the display one at a time: record_step takes each record, and show_detail
// draws it on the given line.
TEST(LoanDisplayTest, Line22RunsWithTheRowsAndLine23StaysTheSame) {
  LoanSlots s;
  // The totals line 23 shows are those of the computation.
  std::vector<std::string> written;
  s.calc.input_screen();
  s.calc.load_input_screen();
  auto& v = s.calc.input_screen().items;
  // Entries hold typed text, which unload later reads through each entry's picture. The month text
  // keeps the slash of its 99/ picture.
  v[loan_entry::kLoanAmount].value = "1000";
  v[loan_entry::kRate].value = "12";
  v[loan_entry::kCount].value = "3";
  v[loan_entry::kMonth].value = "11/";
  v[loan_entry::kYear].value = "99";
  s.calc.unload_input_screen();
  s.calc.reset_input_pass();
  // validate and compute both give a false result when the loan passes. In that case every record
  // has been written through the callback into written, in schedule order.
  ASSERT_FALSE(s.calc.validate());
  ASSERT_FALSE(s.calc.compute([&](std::string_view r) { written.emplace_back(r); }));

  s.calc.display_start();
  const std::string line23 =
      totals_line("Schedule Totals", "     1,020.07", "        20.07", "     1,000.00");
  s.calc.record_step(written[0]);
  s.calc.show_detail(written[0], 10);
  // In the first row, interest of 10.00 on 1,000.00 leaves 340.02 - 10.00 = 330.02 of principal,
  // and the balance falls to 669.98. The payment number fills columns 2 to 4, followed by .) at
  // column 5.
  EXPECT_EQ(s.console.text(10, 2, 75), layout(2, 76,
                                              {{2, "  1"},
                                               {5, ".)"},
                                               {12, "11/99"},
                                               {19, "       340.02"},
                                               {34, "        10.00"},
                                               {48, "       330.02"},
                                               {64, "       669.98"}}));
  // After one row, the annual totals equal that row's payment, interest and principal.
  EXPECT_EQ(s.console.text(22, 2, 59),
            totals_line("Annual Totals", "       340.02", "        10.00", "       330.02"));
  EXPECT_EQ(s.console.text(23, 2, 59), line23);
  EXPECT_EQ(s.console.text(9, 2, 78),
            std::string(
                "Pay No.    Date        Payment       Interest     Principal         Balance   "));

  s.calc.record_step(written[1]);
  s.calc.show_detail(written[1], 11);
  EXPECT_EQ(s.console.text(22, 2, 59),
            totals_line("Annual Totals", "       680.04", "        16.70", "       663.34"));
  EXPECT_EQ(s.console.text(23, 2, 59), line23);
  EXPECT_TRUE(s.calc.page_ends_early(written[1], 11, 2));  // December

  // Colours of the row and the two totals lines.
  EXPECT_EQ(s.console.cell(11, 2).fg, Color::Brown);
  EXPECT_EQ(s.console.cell(11, 5).fg, Color::Grey);
  EXPECT_EQ(s.console.cell(11, 12).fg, Color::Green);
  EXPECT_EQ(s.console.cell(22, 2).fg, Color::Cyan);
  EXPECT_EQ(s.console.cell(22, 2).bg, Color::Red);
  EXPECT_EQ(s.console.cell(22, 30).fg, Color::Brown);
  EXPECT_EQ(s.console.cell(22, 70).bg, Color::Red);
  EXPECT_EQ(s.console.cell(23, 2).fg, Color::Brown);
  EXPECT_EQ(s.console.cell(23, 2).bg, Color::Cyan);
  EXPECT_EQ(s.console.cell(23, 30).fg, Color::Grey);

  s.calc.page_turn_next();
  s.calc.record_step(written[2]);
  s.calc.show_detail(written[2], 10);
  EXPECT_EQ(s.console.text(22, 2, 59),
            totals_line("Annual Totals", "       340.03", "         3.37", "       336.66"));
}

TEST(LoanDisplayTest, TotalsOfAHundredMillionOrMoreWidenToTheLeft) {
  // Totals too wide for the 13-character field are drawn 14 characters wide from column 18, taking
  // the blank before the field. Since figures are in cents, 12345678901 shows as 123,456,789.01.
  YearTotals year{12345678901, 99999999, 0};
  ScheduleTotals st;
  st.payment = BigAmount::of_units(99999999999);
  st.interest = BigAmount::of_units(9999999999);
  Screen d = detail_screen(record(1, "01/25", 100, 10, 0), 10, year, st);
  VirtualConsole c;
  c.show(d);
  EXPECT_EQ(c.text(22, 2, 59), totals_line("Annual Totals", "", "   999,999.99", "          .00")
                                   .replace(16, 14, "123,456,789.01"));
  EXPECT_EQ(c.cell(22, 18).fg, Color::Brown);
  EXPECT_EQ(c.text(23, 2, 59), totals_line("Schedule Totals", "", "99,999,999.99", "          .00")
                                   .replace(16, 14, "999,999,999.99"));
  EXPECT_EQ(c.cell(23, 18).fg, Color::Grey);
  EXPECT_EQ(c.cell(23, 33).fg, Color::Grey);  // the blank before a 13-character field
}

TEST(LoanDisplayTest, SummaryScreens) {
  LoanInput in;
  in.loan_amount = Amount::of_units(10000000);
  // Rate units carry four decimals, so 72500 shows as 7.2500 with the percent sign alone at column
  // 33. The payment of 68218 units shows as 682.18.
  in.rate = LoanRate::of_units(72500);
  in.payment_count = Count3::of_units(360);
  in.additional_annual = Amount::of_units(10000);
  VirtualConsole c;
  c.show(headings_screen(in, Amount::of_units(68218)));
  c.show(extra_principal_screen(in));
  EXPECT_EQ(c.text(5, 2, 78),
            "       Loan Amount  Interest Rate  Number Of Payments     Payment Per Month   ");
  EXPECT_EQ(
      c.text(6, 2, 71),
      layout(
          2, 72,
          {{6, "   100,000.00"}, {26, " 7.2500"}, {33, "%"}, {43, "360"}, {60, "       682.18"}}));
  EXPECT_EQ(c.cell(6, 33).fg, Color::Grey);
  EXPECT_EQ(c.cell(6, 30).fg, Color::Brown);
  EXPECT_EQ(c.cell(5, 10).fg, Color::Cyan);
  EXPECT_EQ(c.text(7, 2, 78),
            "        Additional Monthly Principal       Additional Annual Principal        ");
  // With no additional monthly principal, the zero-suppressing picture leaves only .00, beside the
  // annual 100.00.
  EXPECT_EQ(c.text(8, 12, 50), layout(12, 61, {{12, "          .00"}, {49, "       100.00"}}));
}

// --- sessions ---

struct PageSeen {
  std::vector<int> numbers;  // payment numbers on lines 10..21
  // The four columns of the page bar from column 38 that name the year, such as " 2nd".
  std::string ordinal;
  // Each flag is true only when the bar shows that label in full at its column.
  bool next = false, previous = false;
};

// Reads columns 2 to 4 of each row line and skips blank ones, so numbers holds only the rows
// drawn, in line order.
PageSeen seen(LoanSession& s) {
  PageSeen p;
  for (int line = 10; line <= 21; ++line) {
    std::string n = s.text(line, 2, 3);
    if (n == "   ") continue;
    p.numbers.push_back(std::stoi(n));
  }
  p.ordinal = s.text(24, 38, 4);
  p.next = s.text(24, 2, 11) == " Next Page ";
  p.previous = s.text(24, 14, 15) == " Previous Page ";
  return p;
}

// Both ends are included; a first greater than last gives an empty list.
std::vector<int> range(int first, int last) {
  std::vector<int> v;
  for (int i = first; i <= last; ++i) v.push_back(i);
  return v;
}

// Computes a loan of count payments from month_year, opens the display and
// clicks the page bar's labels in turn; returns the page the run stops at.
PageSeen page_after(const std::string& count, const std::string& month_year,
                    const std::vector<int>& clicks) {
  // Each call builds a fresh session, so no case inherits another's page. The scripted clicks are
  // played out by run() until the script is used up.
  LoanSession s;
  s.type({.loan = "100000", .rate = "6", .count = count, .month_year = month_year});
  s.menu(Menu::kDisplay);
  for (int col : clicks) s.page(col);
  s.run();
  return seen(s);
}

struct PageCase {
  const char* what;
  const char* count;
  const char* month_year;
  std::vector<int> clicks;
  std::vector<int> numbers;
  const char* ordinal;
  bool next, previous;
};

TEST(LoanDisplayTest, PagesByAmortizationYear) {
  // A page holds one amortization year, ending with December. A loan starting in December
  // therefore has a one-row first page, and one starting in March has a ten-row first page.
  // Previous returns to that short page, not to the twelve rows before the current page.
  const int N = PageBar::kNext, P = PageBar::kPrevious;
  // Each case gives a description, payment count, four-digit month and year, clicks, and then the
  // expected numbers, ordinal and labels. For example, 14 payments from December show {1}, then 2
  // to 13. With twelve payments from January, the schedule ends on page one, so no Next label is
  // offered.
  const PageCase cases[] = {
      {"January: first page", "30", "0125", {}, range(1, 12), " 1st", true, false},
      {"January: second page", "30", "0125", {N}, range(13, 24), " 2nd", true, true},
      {"January: last page", "30", "0125", {N, N}, range(25, 30), " 3rd", false, true},
      {"January: back from the last page",
       "30",
       "0125",
       {N, N, P},
       range(13, 24),
       " 2nd",
       true,
       true},
      {"January: back to the first", "30", "0125", {N, P}, range(1, 12), " 1st", true, false},
      {"December: one row", "14", "1224", {}, {1}, " 1st", true, false},
      {"December: second page", "14", "1224", {N}, range(2, 13), " 2nd", true, true},
      {"December: back to the short page", "14", "1224", {N, P}, {1}, " 1st", true, false},
      {"December: back from the third page",
       "14",
       "1224",
       {N, N, P},
       range(2, 13),
       " 2nd",
       true,
       true},
      {"March: ten rows", "40", "0325", {}, range(1, 10), " 1st", true, false},
      {"March: second page", "40", "0325", {N}, range(11, 22), " 2nd", true, true},
      {"March: back from page 2", "40", "0325", {N, P}, range(1, 10), " 1st", true, false},
      {"March: back from page 3", "40", "0325", {N, N, P}, range(11, 22), " 2nd", true, true},
      {"December to April: first", "5", "1224", {}, {1}, " 1st", true, false},
      {"December to April: second", "5", "1224", {N}, range(2, 5), " 2nd", false, true},
      {"May to July", "3", "0525", {}, range(1, 3), " 1st", false, false},
      {"twelve from January", "12", "0125", {}, range(1, 12), " 1st", false, false},
      {"thirteen from January", "13", "0125", {N}, {13}, " 2nd", false, true},
      {"thirteen: back", "13", "0125", {N, P}, range(1, 12), " 1st", true, false},
  };
  for (const PageCase& c : cases) {
    PageSeen p = page_after(c.count, c.month_year, c.clicks);
    EXPECT_EQ(p.numbers, c.numbers) << c.what;
    EXPECT_EQ(p.ordinal, c.ordinal) << c.what;
    EXPECT_EQ(p.next, c.next) << c.what;
    EXPECT_EQ(p.previous, c.previous) << c.what;
  }
}

TEST(LoanDisplayTest, OrdinalsOnTheBarThroughTheTwentyThirdYear) {
  // From January, each Next moves a full twelve rows, so after nexts clicks the page starts at
  // payment nexts × 12 + 1. For example, 10 clicks show payment 121 under 11th. The cases straddle
  // the teen and twenties suffix changes.
  const std::pair<int, const char*> cases[] = {{10, "11th"}, {11, "12th"}, {12, "13th"},
                                               {20, "21st"}, {21, "22nd"}, {22, "23rd"}};
  for (auto [nexts, ordinal] : cases) {
    PageSeen p = page_after("300", "0101", std::vector<int>(nexts, PageBar::kNext));
    EXPECT_EQ(p.ordinal, ordinal);
    EXPECT_EQ(p.numbers.front(), nexts * 12 + 1);
  }
}

TEST(LoanDisplayTest, BarLayoutAndColours) {
  LoanSession s;
  s.type({.loan = "100000", .rate = "6", .count = "30", .month_year = "0125"});
  s.menu(Menu::kDisplay);
  s.page(PageBar::kNext);
  s.run();
  // The labels sit at the PageBar columns: Next Page in columns 2 to 12, Previous Page in 14 to
  // 28, the ordinal in 38 to 41 followed by Year Of Amortization, and Back in 74 to 79.
  EXPECT_EQ(s.text(24, 2, 78), std::string(" Next Page ") + " " + " Previous Page " +
                                   std::string(9, ' ') + " 2nd" + " " + "Year Of Amortization" +
                                   std::string(11, ' ') + " Back ");
  // The ordinal and the words after it are drawn brown on black.
  EXPECT_EQ(s.console().cell(24, 38).fg, Color::Brown);
  EXPECT_EQ(s.console().cell(24, 43).fg, Color::Brown);
  EXPECT_EQ(s.console().cell(24, 43).bg, Color::Black);
  // The summary above the pages.
  EXPECT_EQ(s.text(6, 6, 13), "   100,000.00");
  // The rate shows four decimals and a trailing percent sign; 3,597.89 is the payment computed for
  // this loan.
  EXPECT_EQ(s.text(6, 26, 8), " 6.0000%");
  EXPECT_EQ(s.text(6, 43, 3), " 30");
  EXPECT_EQ(s.text(6, 60, 13), "     3,597.89");
  EXPECT_EQ(s.text(8, 12, 13), "          .00");
}

TEST(LoanDisplayTest, Line23IsTheSameOnEveryPageAndLine22EndsAtTheYear) {
  std::string line23[2], line22[2];
  // Pass 0 stays on the first page, and pass 1 clicks Next once; each pass uses a fresh session.
  for (int pages = 0; pages < 2; ++pages) {
    LoanSession s;
    s.type({.loan = "1000", .rate = "12", .count = "3", .month_year = "1199"});
    s.menu(Menu::kDisplay);
    if (pages) s.page(PageBar::kNext);
    s.run();
    line22[pages] = s.text(22, 2, 78);
    line23[pages] = s.text(23, 2, 78);
  }
  EXPECT_EQ(line23[0], line23[1]);
  EXPECT_EQ(line23[0].substr(0, 59),
            totals_line("Schedule Totals", "     1,020.07", "        20.07", "     1,000.00"));
  EXPECT_EQ(line22[0].substr(0, 59),
            totals_line("Annual Totals", "       680.04", "        16.70", "       663.34"));
  EXPECT_EQ(line22[1].substr(0, 59),
            totals_line("Annual Totals", "       340.03", "         3.37", "       336.66"));
}

TEST(LoanDisplayTest, ClicksOffTheOfferedLabelsAreIgnored) {
  LoanSession s;
  s.type({.loan = "100000", .rate = "6", .count = "30", .month_year = "0125"});
  s.menu(Menu::kDisplay);
  // Column 1 lies left of Next and 13 is the blank between labels. Columns 14 and 28 are the ends
  // of Previous Page, which is not offered on page 1. Columns 29 and 73 are gaps, 40 is the
  // ordinal, and 80 lies past Back; the other rows are off the bar.
  for (auto [row, col] : {std::pair{24, 1},
                          {24, 13},
                          {24, 14},
                          {24, 28},
                          {24, 29},
                          {24, 40},
                          {24, 73},
                          {24, 80},
                          {23, 2},
                          {10, 5},
                          {3, 2}})
    s.click(row, col);
  s.page(PageBar::kNext);  // taken: the display kept waiting on page 1
  s.run();
  EXPECT_EQ(seen(s).numbers, range(13, 24));
}

TEST(LoanDisplayTest, BackRedrawsInputAndMenuAndDisplayStartsAgain) {
  LoanSession s;
  s.type({.loan = "100000", .rate = "6", .count = "30", .month_year = "0125"});
  s.menu(Menu::kDisplay);
  s.page(PageBar::kNext);
  s.page(PageBar::kBack);
  s.run();  // stops at the menu
  EXPECT_EQ(s.text(11, 14, 42), "Your Monthly Payment Amount:      3,597.89");
  EXPECT_EQ(s.text(24, 2, 16), " Print Schedule ");

  LoanSession t;
  t.type({.loan = "100000", .rate = "6", .count = "30", .month_year = "0125"});
  t.menu(Menu::kDisplay);
  t.page(PageBar::kNext);
  t.page(PageBar::kBack);
  // Choosing Display again after Back starts over at page 1, not at the page left before.
  t.menu(Menu::kDisplay);
  t.run();
  PageSeen p = seen(t);
  EXPECT_EQ(p.numbers, range(1, 12));
  EXPECT_EQ(p.ordinal, " 1st");
  EXPECT_FALSE(p.previous);
  EXPECT_EQ(t.text(22, 2, 13), "Annual Totals");
}

}  // namespace
}  // namespace velcorin::testing
