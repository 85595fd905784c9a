// lqvamort from start-up to its end on the virtual console: the input screen,
// the checks' messages, the computation, the menu bar, About, New, Change,
// Esc and Exit.

#include "loan_session.hpp"

#include <gtest/gtest.h>

namespace velcorin::testing {
namespace {

const LoanTyping kSmallLoan{.loan = "1000", .rate = "12", .count = "3", .month_year = "1199"};

TEST(LoanSessionTest, StartUpShowsFrameTitleTodayAndZeros) {
  LoanSession s;
  s.run();  // the script is empty: the run ends at the first input screen
  EXPECT_EQ(s.text(2, 3, 8), "TvlAmort");
  EXPECT_EQ(s.text(2, 21, 40), "       Amortization Schedule V2.00      ");
  EXPECT_EQ(s.text(5, 5, 70),
            "In addition to producing and amortization schedule.  This program will");
  EXPECT_EQ(s.text(11, 14, 42), "Your Monthly Payment Amount:           .00");
  EXPECT_EQ(s.text(12, 43, 7), "  .0000");
  EXPECT_EQ(s.text(14, 43, 3), "  0");
  EXPECT_EQ(s.text(15, 43, 5), "06/26");  // the session's today: 15 June 2026
  EXPECT_EQ(s.text(18, 43, 13), "          .00");
  EXPECT_EQ(s.text(24, 33, 17), "Press Esc To Exit");
  EXPECT_EQ(s.console().cell(24, 33).fg, Color::Brown);
  EXPECT_EQ(s.console().cell(10, 43).fg, Color::Green);
  EXPECT_EQ(s.console().cell(16, 14).bg, Color::Red);
  EXPECT_EQ(s.console().cell(13, 15).fg, Color::Brown);
}

TEST(LoanSessionTest, EscEndsWithStatusZeroAndNoScratchFile) {
  LoanSession s;
  s.type({.loan = "500"});
  s.console().push_key(key::kEsc);
  EXPECT_EQ(s.run(), 0);
  EXPECT_FALSE(s.session.scratch_exists());
}

struct MessageCase {
  LoanTyping typed;
  const char* message;
  int line;  // an entry whose typed value must be kept
  const char* kept;
};

TEST(LoanSessionTest, FailedCheckShowsMessageThenKeepsTheValues) {
  const MessageCase cases[] = {
      {{.loan = "1000", .rate = "12", .count = "3", .month_year = "1399"},
       "Month Of 1st Payment Invalid,            Enter To Continue",
       15,
       "13/99"},
      {{.loan = "1000", .month_year = "0199", .payor = "Ann Lee"},
       "Error - More Than 1 Unknown Variable,    Enter To Continue",
       20,
       "Ann Lee  "},
      {{.loan = "100000", .payment = "699.20", .rate = "7.5", .count = "360"},
       "Variables Invalid For A Valid Schedule,  Enter To Continue",
       11,
       "       699.20"},
      {{.loan = "10000", .payment = "50", .rate = "12"},
       "Payment Too Small To Repay The Loan,     Enter To Continue",
       11,
       "        50.00"},
      {{.loan = "1000", .payment = "2000", .count = "1"},
       "No Rate From .0001 To 99.9999 Fits,      Enter To Continue",
       11,
       "     2,000.00"},
      {{.loan = "99999999.99", .rate = "99", .count = "1"},
       "Result Too Large For Its Field,          Enter To Continue",
       12,
       "99.0000"},
  };
  for (const MessageCase& c : cases) {
    {
      LoanSession s;
      s.type(c.typed);
      s.run();  // stops in the message box
      EXPECT_EQ(s.text(24, 2, 78), std::string(c.message) + std::string(20, ' '));
      EXPECT_EQ(s.console().cell(24, 2).fg, Color::Brown);
    }
    {
      LoanSession s;
      s.type(c.typed);
      s.console().push_key(key::kEnter);  // closes the message
      s.run();                            // stops in the next input pass
      EXPECT_EQ(s.text(c.line, 43, static_cast<int>(std::string(c.kept).size())), c.kept)
          << c.message;
      EXPECT_EQ(s.text(24, 33, 17), "Press Esc To Exit");
    }
  }
}

TEST(LoanSessionTest, ComputationShowsSolvedValueAndMenu) {
  LoanSession s;
  s.type(kSmallLoan);
  s.run();  // stops at the menu
  EXPECT_EQ(s.text(11, 43, 13), "       340.02");
  EXPECT_EQ(s.text(10, 43, 13), "     1,000.00");
  EXPECT_EQ(s.text(15, 43, 5), "11/99");
  EXPECT_EQ(s.text(3, 2, 8), " About  ");
  EXPECT_EQ(s.text(24, 1, 80), "\xBA Print Schedule " + std::string(" ") + " Display Schedule " +
                                   " " + " New Schedule " + " " + " Change Schedule " + "    " +
                                   " Exit " + "\xBA");
  for (int col : {2, 19, 38, 53}) {
    EXPECT_EQ(s.console().cell(24, col).fg, Color::Brown) << col;
    EXPECT_EQ(s.console().cell(24, col).bg, Color::Blue) << col;
  }
  for (int col : {18, 37, 52, 70, 73}) EXPECT_EQ(s.console().cell(24, col).bg, Color::Black) << col;
}

TEST(LoanSessionTest, ClicksBesideTheLabelsAreIgnoredAndExitGivesLineCount) {
  LoanSession s;
  s.type(kSmallLoan);
  for (auto [row, col] : {std::pair{24, 1},
                          {24, 18},
                          {24, 37},
                          {24, 52},
                          {24, 70},
                          {24, 73},
                          {24, 80},
                          {3, 1},
                          {3, 10},
                          {25, 40},
                          {23, 5},
                          {10, 43}})
    s.click(row, col);
  s.menu(79);
  s.sentinel();
  EXPECT_EQ(s.run(), 25);
  EXPECT_TRUE(s.ended_before_sentinel());
  EXPECT_FALSE(s.session.scratch_exists());
  EXPECT_EQ(s.session.lpt1(), "");  // no label was hit on the way
}

TEST(LoanSessionTest, AboutAndBackRedrawsInputWithResult) {
  LoanSession s;
  s.type(kSmallLoan);
  s.click(3, 9);
  s.run();  // stops in the About box
  EXPECT_EQ(s.text(2, 19, 44), "Thank You For Your Interest In Our Products.");

  LoanSession t;
  t.type(kSmallLoan);
  t.click(3, 2);
  t.key(key::kEsc);  // closes the box like Enter
  t.menu(Menu::kExit);
  t.sentinel();
  EXPECT_EQ(t.run(), 25);
  EXPECT_TRUE(t.ended_before_sentinel());
  EXPECT_EQ(t.text(11, 43, 13), "       340.02");
  EXPECT_EQ(t.text(2, 3, 8), "TvlAmort");
}

TEST(LoanSessionTest, NewStartsFromDefaults) {
  LoanSession s;
  s.type({.loan = "1000", .rate = "12", .count = "3", .month_year = "1199", .payor = "Ann"});
  s.menu(Menu::kNew);
  s.key(key::kTab);  // the cursor leaves the loan amount, which then shows as loaded
  s.run();           // stops in the new input pass
  EXPECT_EQ(s.text(10, 43, 13), "          .00");
  EXPECT_EQ(s.text(12, 43, 7), "  .0000");
  EXPECT_EQ(s.text(14, 43, 3), "  0");
  EXPECT_EQ(s.text(15, 43, 5), "06/26");
  EXPECT_EQ(s.text(20, 43, 25), std::string(25, ' '));
}

TEST(LoanSessionTest, ChangeOffersAllFourValuesAndChecksThem) {
  // After a payment solve the four values agree: Enter computes again.
  LoanSession s;
  s.type(kSmallLoan);
  s.menu(Menu::kChange);
  s.key(key::kEnter);
  s.menu(Menu::kExit);
  s.sentinel();
  EXPECT_EQ(s.run(), 25);
  EXPECT_TRUE(s.ended_before_sentinel());

  // After a count solve they usually do not: 70 payments of 200.00 are not
  // the level payment of 199.33.
  LoanSession t;
  t.type({.loan = "10000", .payment = "200", .rate = "12"});
  t.menu(Menu::kChange);
  t.key(key::kEnter);
  t.run();
  EXPECT_EQ(t.text(14, 43, 3), " 70");
  EXPECT_EQ(t.text(24, 2, 58), "Variables Invalid For A Valid Schedule,  Enter To Continue");
}

}  // namespace
}  // namespace velcorin::testing
