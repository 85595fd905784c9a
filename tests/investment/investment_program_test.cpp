// Whole sessions of lqvtax and lqvnotax on the virtual console: the input
// screen, the checks, the menu, the projection pages and the run end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "investment/investment_session.hpp"

namespace velcorin::testing {
namespace {

// The two program variants; the parameterised suites below run each test once for each of them.
const InvestmentVariant& kTax = InvestmentVariant::taxable_investment();
const InvestmentVariant& kNoTax = InvestmentVariant::non_taxable_investment();

// A line of the given width with texts at 1-based columns, blanks elsewhere.
std::string line_of(int first_col, int width,
                    std::initializer_list<std::pair<int, std::string_view>> texts) {
  // Columns are 1-based and counted from first_col, so a text at column col starts at index col -
  // first_col; where texts overlap, a later one overwrites an earlier one.
  std::string line(static_cast<std::size_t>(width), ' ');
  for (auto [col, text] : texts)
    line.replace(static_cast<std::size_t>(col - first_col), text.size(), text);
  return line;
}

// gtest builds the fixture anew for each test, so every test starts with a new session of its
// variant and no keys, clicks or console state carry over.
class BothPrograms : public ::testing::TestWithParam<const InvestmentVariant*> {
 protected:
  InvestmentSession p{*GetParam()};
};

// Test names end in lqvtax or lqvnotax, chosen by the variant's taxable flag.
INSTANTIATE_TEST_SUITE_P(Investment, BothPrograms, ::testing::Values(&kTax, &kNoTax),
                         [](const auto& info) {
                           return info.param->taxable ? std::string("lqvtax")
                                                      : std::string("lqvnotax");
                         });

// --- the input screen ---

TEST(InvestmentProgramTest, FirstScreenOfLqvtax) {
  InvestmentSession p(kTax);
  // With no keys scripted, the session ends at the first input screen as if Esc were pressed,
  // giving status 0.
  EXPECT_EQ(p.run(), 0);  // the script runs out at the input screen: as Esc
  EXPECT_NE(p.at(2, 1, 80).find("TvlTax"), std::string::npos);
  EXPECT_NE(p.at(2, 1, 80).find("Taxable Investment V2.00"), std::string::npos);
  EXPECT_EQ(p.at(5, 5, 71),
            "This program will calculate the value of a taxable investment based on ");
  EXPECT_EQ(p.at(7, 5, 17), "bracket provided.");
  EXPECT_EQ(p.cell(5, 5).fg, Color::Cyan);
  EXPECT_EQ(p.at(9, 14, 28), "Compounding Method         :");
  EXPECT_EQ(p.cell(9, 14).fg, Color::Grey);
  EXPECT_EQ(p.at(10, 14, 41), "D=Daily, W=Weekly, M=Monthly, Q=Quarterly");
  EXPECT_EQ(p.cell(10, 14).fg, Color::Brown);
  EXPECT_EQ(p.at(16, 14, 28), "Tax Bracket Percentage     :");
  EXPECT_EQ(p.at(17, 14, 27), "Example: 15% = 15, 28% = 28");
  EXPECT_EQ(p.at(18, 14, 28), "Number Of Years To Invest  :");
  EXPECT_EQ(p.at(19, 14, 28), "Beginning Century & Year   :");

  EXPECT_EQ(p.at(9, 55, 1), "A");
  EXPECT_EQ(p.at(12, 43, 13), "          .00");
  EXPECT_EQ(p.at(13, 47, 9), "      .00");
  EXPECT_EQ(p.at(14, 51, 5), "  .00");
  EXPECT_EQ(p.at(16, 51, 3), " 0%");
  EXPECT_EQ(p.cell(16, 53).fg, Color::Brown);
  EXPECT_EQ(p.at(18, 51, 2), "00");
  EXPECT_EQ(p.at(19, 49, 4), "2026");  // today's year 26
  // Cells where entries begin are green, while the % sign after the tax field is brown.
  for (auto [line, col] : {std::pair{9, 55}, {12, 55}, {16, 52}, {18, 51}, {19, 49}}) {
    EXPECT_EQ(p.cell(line, col).fg, Color::Green) << line << "," << col;
  }
  EXPECT_EQ(p.at(8, 2, 78), std::string(78, ' '));
}

TEST(InvestmentProgramTest, FirstScreenOfLqvnotax) {
  InvestmentSession p(kNoTax);
  p.run();
  EXPECT_NE(p.at(2, 1, 80).find("TvlNoTax"), std::string::npos);
  EXPECT_NE(p.at(2, 1, 80).find("Non Taxable Investment V2.00"), std::string::npos);
  EXPECT_EQ(p.at(5, 3, 75),
            "This program will calculate the value of a non taxable investment based on ");
  EXPECT_EQ(p.at(6, 3, 76),
            "the beginning balance, annual contributions, and the interest rate provided.");
  EXPECT_EQ(p.at(7, 2, 78), std::string(78, ' '));
  EXPECT_EQ(p.at(15, 14, 27), "Example: 10.50 % = 10.50   ");
  EXPECT_EQ(p.at(16, 14, 28), "Number Of Years To Invest  :");
  EXPECT_EQ(p.at(16, 51, 2), "00");
  EXPECT_EQ(p.at(17, 14, 28), "Beginning Century & Year   :");
  EXPECT_EQ(p.at(17, 49, 4), "2026");
  EXPECT_EQ(p.at(18, 2, 78), std::string(78, ' '));
  EXPECT_EQ(p.at(19, 2, 78), std::string(78, ' '));
}

TEST(InvestmentProgramTest, DefaultStartYearFromTodaysTwoDigitYear) {
  // Two-digit years 00 to 50 fall in the 2000s and 51 to 99 in the 1900s.
  for (auto [yy, year] :
       {std::pair{"26", "2026"}, {"50", "2050"}, {"51", "1951"}, {"99", "1999"}, {"00", "2000"}}) {
    EXPECT_EQ(InvestmentInput::defaults(yy).start_year, year) << yy;
  }
  // The record starts with the method letter and ends with the start year, zero digits in between.
  // The taxable record is two digits longer, and each length must equal its variant's
  // input_length.
  EXPECT_EQ(InvestmentInput::defaults("26").digits(kTax), "A00000000000000000000000002026");
  EXPECT_EQ(InvestmentInput::defaults("26").digits(kNoTax), "A000000000000000000000002026");
  EXPECT_EQ(InvestmentInput::defaults("26").digits(kTax).size(), kTax.input_length);
  EXPECT_EQ(InvestmentInput::defaults("26").digits(kNoTax).size(), kNoTax.input_length);
}

TEST_P(BothPrograms, LowerCaseMethodIsTakenAsCapital) {
  p.type({"q", "1000", "", "5", "10", "2", ""});
  p.run();
  EXPECT_EQ(p.at(9, 55, 1), "Q");
  EXPECT_EQ(p.at(24, 2, 18), " Print Projection ");  // on the menu: computed
  // The method is accepted upper-cased, the run reaches the menu, and the third heading line
  // spells the method out from offset 53.
  EXPECT_EQ(p.calc.headings().line3.substr(53, 14), "quarterly     ");
}

TEST_P(BothPrograms, InvalidMethodsGiveTheMethodMessage) {
  // A letter outside the method list, a blank and a digit all fail the check; only the letter is
  // upper-cased, so the blank and the 5 show as typed.
  for (const char* method : {"x", " ", "5"}) {
    SCOPED_TRACE(std::string("method '") + method + "'");
    InvestmentSession q(*GetParam());
    q.type({method, "1000", "", "5", "10", "2", ""});
    q.run();  // the message waits for its entry; the script ends there
    EXPECT_EQ(q.at(24, 2, 75),
              "The Compounding Method Is Invalid,       Enter To Continue                 ");
    EXPECT_EQ(q.cell(24, 2).fg, Color::Brown);
    const char shown = method[0] == 'x' ? 'X' : method[0];
    EXPECT_EQ(q.at(9, 55, 1), std::string(1, shown));
  }
}

TEST_P(BothPrograms, ChecksComeOneAtATimeInTheirOrder) {
  // A wrong method and a zero rate: only the method is reported.
  p.type({"x", "", "", "", "", "", ""});
  p.key(key::kEnter);  // close the message
  // The rate stays at its zero default, so once the message is closed and the method corrected,
  // the rate check reports next.
  p.type({"m", "", "", "", "", "", ""});
  p.run();
  EXPECT_EQ(p.at(24, 2, 58), "The Interest Rate Cannot Be Zero,        Enter To Continue");
  // The values come back as entered, the method upper-cased.
  EXPECT_EQ(p.at(9, 55, 1), "M");
  // When a check fails, the scratch file is either absent or empty: no result has been written.
  EXPECT_FALSE(p.s.scratch_exists() && !p.s.scratch().empty());
}

TEST_P(BothPrograms, TaxCheckOnlyInLqvtaxThenYears) {
  p.type({"a", "", "", "1.5", "", "", ""});
  p.run();
  // lqvtax checks the tax bracket before the years; lqvnotax has no bracket field, so its next
  // check after the rate is the years.
  if (p.variant().taxable) {
    EXPECT_EQ(p.at(24, 2, 58), "The Tax Rate Cannot Be Zero,             Enter To Continue");
  } else {
    EXPECT_EQ(p.at(24, 2, 58), "Years To Invest Cannot Be Zero,          Enter To Continue");
  }
  EXPECT_EQ(p.at(14, 51, 5), " 1.50");
}

TEST_P(BothPrograms, YearsZeroRefusedAndZeroAmountsTaken) {
  // Years 00 is refused; after Enter closes the message, a second pass with every amount left at
  // zero reaches the menu.
  p.type({"a", "", "", "5", "28", "00", ""});
  p.key(key::kEnter);
  // Zero balance, zero contribution, 99 years from year 0000: all taken.
  p.type({"", "", "", "", "", "99", "0000"});
  // Column 74 is Exit, which ends with status 25 and removes the scratch file.
  p.click(24, 74);
  EXPECT_EQ(p.run(), 25);
  EXPECT_FALSE(p.s.scratch_exists());
}

TEST_P(BothPrograms, ResultTooLargeKeepsTheInputAndWritesNothing) {
  // A balance of 60,000,000 at 20% makes a projected figure too large for its field, so the input
  // screen comes back with the values kept and the scratch file empty.
  p.type({"a", "60000000", "", "20", "28", "1", ""});
  p.run();
  EXPECT_EQ(p.at(24, 2, 58), "Result Too Large For Its Field,          Enter To Continue");
  EXPECT_EQ(p.at(12, 43, 13), "60,000,000.00");
  EXPECT_EQ(p.at(14, 51, 5), "20.00");
  EXPECT_TRUE(p.s.scratch().empty());
}

TEST_P(BothPrograms, EscOnTheInputScreenDeletesTheScratchFile) {
  // Esc on the input screen ends the run with status 0 and removes the scratch file.
  p.key(key::kEsc);
  EXPECT_EQ(p.run(), 0);
  EXPECT_FALSE(p.s.scratch_exists());
}

// --- the menu ---

TEST_P(BothPrograms, MenuOverTheInputScreenAsLastShown) {
  p.type({"d", "1234.5", "", "7.25", "15", "3", "1990"});
  p.run();
  EXPECT_EQ(p.at(9, 55, 1), "D");
  EXPECT_EQ(p.at(12, 43, 13), "     1,234.50");
  EXPECT_EQ(p.at(3, 2, 8), " About  ");
  const std::string bar =
      " Print Projection   Display Projection   New   Change " + std::string(18, ' ') + " Exit ";
  EXPECT_EQ(p.at(24, 2, 78), bar);
  EXPECT_EQ(p.cell(24, 2).bg, Color::Blue);
  EXPECT_EQ(p.cell(24, 20).bg, Color::Black);
  EXPECT_EQ(p.cell(24, 74).bg, Color::Red);
  EXPECT_EQ(p.at(24, 1, 80).find("Press Esc"), std::string::npos);
}

TEST_P(BothPrograms, ClicksOutsideEveryLabelDoNothing) {
  p.project(2);
  // Each of these clicks falls between labels, on a frame column or off the menu lines and chooses
  // nothing; only the last click, column 79, is Exit. The run then ends with status 25, every
  // event consumed and no print file made.
  for (int col : {1, 20, 41, 47, 56, 60, 73, 80}) p.click(24, col);
  for (int col : {1, 10}) p.click(3, col);
  p.click(12, 45);
  p.click(25, 40);
  p.click(24, 79);
  EXPECT_EQ(p.run(), 25);
  EXPECT_EQ(p.s.console.pending_events(), 0u);
  EXPECT_FALSE(std::filesystem::exists(p.s.dir() / "LPT1"));
}

// Every column of line 24 and columns 1 to 10 of line 3, one session each.
TEST_P(BothPrograms, EveryColumnOfTheMenuLines) {
  enum class Cmd { None, Print, Display, New, Change, Exit, About };
  auto command_at = [](int row, int col) {
    if (row == 3) return col >= 2 && col <= 9 ? Cmd::About : Cmd::None;
    if (col >= 2 && col <= 19) return Cmd::Print;
    if (col >= 21 && col <= 40) return Cmd::Display;
    if (col >= 42 && col <= 46) return Cmd::New;
    if (col >= 48 && col <= 55) return Cmd::Change;
    if (col >= 74 && col <= 79) return Cmd::Exit;
    return Cmd::None;
  };
  std::vector<std::pair<int, int>> clicks;
  for (int col = 1; col <= 80; ++col) clicks.emplace_back(24, col);
  for (int col = 1; col <= 10; ++col) clicks.emplace_back(3, col);

  for (auto [row, col] : clicks) {
    SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(col));
    const Cmd cmd = command_at(row, col);
    InvestmentSession q(*GetParam());
    q.project(2);
    q.click(row, col);
    // A click that chose nothing leaves the menu waiting: Display proves it.
    if (cmd == Cmd::None) q.click(24, 30);
    const int status = q.run();
    // Printing is detected by the LPT1 file appearing in the session directory, so only a Print
    // click may create it.
    const bool printed = std::filesystem::exists(q.s.dir() / "LPT1");
    EXPECT_EQ(printed, cmd == Cmd::Print);
    switch (cmd) {
      case Cmd::Print:
        EXPECT_FALSE(q.s.lpt1().empty());
        EXPECT_EQ(q.at(24, 2, 18), " Print Projection ");  // the menu again
        break;
      case Cmd::None:
      case Cmd::Display:
        EXPECT_EQ(q.at(24, 74, 6), " Back ");
        EXPECT_EQ(q.at(10, 2, 8), " 1-2026 ");
        break;
      case Cmd::New:  // a new input pass with the defaults
        EXPECT_EQ(q.at(12, 43, 13), "          .00");
        EXPECT_EQ(q.at(24, 33, 17), "Press Esc To Exit");
        break;
      case Cmd::Change:  // a new input pass with the values kept
        EXPECT_EQ(q.at(12, 43, 13), "     1,000.00");
        EXPECT_EQ(q.at(24, 33, 17), "Press Esc To Exit");
        break;
      case Cmd::Exit:
        EXPECT_EQ(status, 25);
        EXPECT_FALSE(q.s.scratch_exists());
        break;
      case Cmd::About:
        EXPECT_EQ(q.at(2, 19, 44), "Thank You For Your Interest In Our Products.");
        break;
    }
  }
}

TEST_P(BothPrograms, ChangeThenEnterComputesTheSameAgainAndNewResets) {
  // Change followed by Enter computes again with the kept values. New then resets the input to its
  // defaults and empties the scratch file.
  p.project(3);
  p.click(24, 48);
  p.key(key::kEnter);
  p.click(24, 42);
  p.run();
  EXPECT_EQ(p.calc.input().method, 'A');
  EXPECT_TRUE(p.calc.input().balance.is_zero());
  EXPECT_EQ(p.calc.input().years, "00");
  EXPECT_TRUE(p.s.scratch().empty());  // emptied by the new pass
}

// --- the projection pages ---

TEST(InvestmentDisplayTest, OneYearRowSummaryAndColours) {
  InvestmentSession p(kTax);
  // Balance 10,000, contribution 1,000, 10% compounded annually, 28% bracket, one year from 1999:
  // the row shows 1,100.00 of interest, which is 10% of 11,000, then 792.00 after tax and a total
  // of 11,792.00.
  p.type({"a", "10000", "1000", "10", "28", "1", "1999"});
  p.click(24, 21);
  p.run();
  // Heading positions p show at column p + 2.
  EXPECT_EQ(p.at(5, 2, 78), line_of(2, 78,
                                    {{10, "    10,000.00"},
                                     {24, "Invested with an annual contribution of"},
                                     {64, " 1,000.00"}}));
  EXPECT_EQ(
      p.at(6, 2, 78),
      line_of(
          2, 78,
          {{16, "Invested at"}, {28, "10.00"}, {33, "% interest compounded"}, {55, "annually"}}));
  EXPECT_EQ(
      p.at(7, 2, 78),
      line_of(2, 78,
              {{26, "For"}, {30, " 1"}, {33, "years using"}, {45, "28"}, {47, "% Tax Bracket"}}));
  EXPECT_EQ(p.cell(5, 12).fg, Color::Brown);
  EXPECT_EQ(p.at(9, 2, 78), std::string(kTax.column_heading));
  EXPECT_EQ(p.cell(9, 3).fg, Color::Grey);
  // The row has the same frame character at columns 1 and 80, with the year and date first and the
  // figures at fixed columns after them.
  EXPECT_EQ(p.at(10, 1, 80), line_of(1, 80,
                                     {{1, "\xBA"},
                                      {2, " 1-1999"},
                                      {11, "    10,000.00"},
                                      {27, " 1,000.00"},
                                      {39, "    1,100.00"},
                                      {53, "      792.00"},
                                      {67, "    11,792.00"},
                                      {80, "\xBA"}}));
  EXPECT_EQ(p.cell(10, 3).fg, Color::Brown);
  EXPECT_EQ(p.cell(10, 4).fg, Color::Grey);
  EXPECT_EQ(p.cell(10, 5).fg, Color::Green);
  EXPECT_EQ(p.cell(10, 79).fg, Color::Green);
  EXPECT_EQ(p.at(11, 2, 78), std::string(78, ' '));
  EXPECT_EQ(p.at(24, 2, 78), std::string(72, ' ') + " Back ");
  EXPECT_EQ(p.at(22, 2, 78), std::string(78, ' '));
  EXPECT_EQ(p.at(23, 2, 78), std::string(78, ' '));
}

TEST(InvestmentDisplayTest, LqvnotaxShowsTheTotalAtColumn53AndNothingRight) {
  InvestmentSession p(kNoTax);
  p.type({"w", "1000", "100", "5", "", "2", "2024"});
  p.click(24, 21);
  p.run();
  EXPECT_EQ(p.at(7, 2, 78), std::string(35, ' ') + "For  2 years" + std::string(31, ' '));
  EXPECT_EQ(p.at(9, 2, 78), std::string(kNoTax.column_heading));
  EXPECT_EQ(p.at(10, 2, 78), line_of(2, 78,
                                     {{2, " 1-2024"},
                                      {11, "     1,000.00"},
                                      {27, "   100.00"},
                                      {39, "       56.37"},
                                      {53, "     1,156.37"}}));
  EXPECT_EQ(p.at(11, 53, 13), "     1,320.75");
}

// --- the projection pages: 12 years a page, Next and Previous offered only
// where they lead somewhere ---

struct PageCase {
  // clicks are made after Display, and shown lists texts expected at 1-based positions. blank_from
  // to blank_to names detail lines that must be empty; the default 0 to -1 checks none.
  std::string name;
  int years;
  std::vector<std::pair<int, int>> clicks;  // after Display
  struct Shown {
    int line, col;
    std::string text;
  };
  std::vector<Shown> shown;
  int blank_from = 0, blank_to = -1;  // detail lines left empty
};
// Lets gtest print a case by its name when it reports a parameter.
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

const std::string kBack = " Back ";
const std::string kNext = " Next Page ";
const std::string kPrevious = " Previous Page ";

const PageCase kPageCases[] = {
    {"TwelveYearsOnePageWithoutNextOrPrevious",
     12,
     {{24, 2}},  // Next is not offered: ignored
     {{10, 2, " 1-2026 "}, {21, 2, "12-2037 "}, {24, 2, std::string(72, ' ') + kBack}}},
    {"ThirteenYearsOfferNext", 13, {}, {{24, 2, kNext + std::string(61, ' ') + kBack}}},
    {"NextShowsTheThirteenthYearAlone",
     13,
     {{24, 12}},  // the last column of Next
     {{10, 2, "13-2038 "},
      {24, 2, std::string(12, ' ') + kPrevious + std::string(45, ' ') + kBack}},
     11,
     21},
    {"PreviousShowsTheFirstPageAgain",
     13,
     {{24, 2}, {24, 28}},  // Next, then the last column of Previous
     {{10, 2, " 1-2026 "}, {21, 2, "12-2037 "}, {24, 2, kNext}}},
    {"NinetyNineYearsSecondPageOffersBoth",
     99,
     {{24, 2}},
     {{10, 2, "13-2038 "}, {24, 2, kNext}, {24, 14, kPrevious}}},
    {"NinetyNineYearsLastPageOfThree",
     99,
     {{24, 2}, {24, 2}, {24, 2}, {24, 2}, {24, 2}, {24, 2}, {24, 2}, {24, 2}},
     {{10, 2, "97-2122 "}, {12, 2, "99-2124 "}, {24, 2, std::string(11, ' ')}, {24, 14, kPrevious}},
     13,
     21},
    {"DisplayAfterBackStartsAtPageOne",
     13,
     {{24, 2}, {24, 79}, {24, 40}},  // Next, Back (its last column), Display
     {{10, 2, " 1-2026 "}}},
};

class ProjectionPages
    : public ::testing::TestWithParam<std::tuple<const InvestmentVariant*, PageCase>> {};

TEST_P(ProjectionPages, ShowWhatTheClicksLeadTo) {
  // Each case runs against both variants, with its own session.
  const auto& [variant, c] = GetParam();
  InvestmentSession p(*variant);
  p.project(c.years);
  p.click(24, 21);  // Display
  for (auto [row, col] : c.clicks) p.click(row, col);
  p.run();
  for (const auto& [line, col, text] : c.shown)
    EXPECT_EQ(p.at(line, col, static_cast<int>(text.size())), text)
        << "line " << line << " column " << col;
  for (int line = c.blank_from; line <= c.blank_to; ++line)
    EXPECT_EQ(p.at(line, 2, 78), std::string(78, ' ')) << "line " << line;
}

// Names join the program name and the case name, such as lqvtax_ThirteenYearsOfferNext.
INSTANTIATE_TEST_SUITE_P(Investment, ProjectionPages,
                         ::testing::Combine(::testing::Values(&kTax, &kNoTax),
                                            ::testing::ValuesIn(kPageCases)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param)->taxable ? "lqvtax_"
                                                                               : "lqvnotax_") +
                                  std::get<1>(info.param).name;
                         });

TEST_P(BothPrograms, BackRedrawsTheInputAndTheMenu) {
  // From the second page of a 13-year projection, Back returns to the input screen with its values
  // and the menu, and the description is redrawn at the variant's own line and column.
  p.project(13);
  p.click(24, 21);
  p.click(24, 2);
  p.click(24, 74);  // Back
  p.run();
  EXPECT_EQ(p.at(12, 43, 13), "     1,000.00");
  EXPECT_EQ(p.at(24, 2, 18), " Print Projection ");
  const auto& d = p.variant().description[0];
  EXPECT_EQ(p.at(d.line, d.col, 12), "This program");
}

}  // namespace
}  // namespace velcorin::testing
