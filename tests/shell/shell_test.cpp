// The shell's mechanisms with a small stand-in calculator: input pass,
// checks, menu click areas, About, result pages, print run and run end.

#include <gtest/gtest.h>

#include "fake_session.hpp"

namespace velcorin::testing {
namespace {

using ShellTest = FakeSessionTest;

TEST_F(ShellTest, EscOnFirstScreenDeletesScratchFileWithStatusZero) {
  s.console.push_key(key::kEsc);
  EXPECT_EQ(s.run(), 0);
  EXPECT_FALSE(s.scratch_exists());
  EXPECT_EQ(s.console.text(24, 33, 17), "Press Esc To Exit");
}

TEST_F(ShellTest, FunctionKeyEndsLikeEsc) {
  s.console.push_key(key::kF1 + 4);
  EXPECT_EQ(s.run(), 0);
  EXPECT_FALSE(s.scratch_exists());
}

TEST_F(ShellTest, FailedCheckShowsMessageThenInputComesBackEmptied) {
  enter_count(0);
  // The message waits for its one-character entry; the script ends there.
  s.run();
  EXPECT_EQ(s.console.text(24, 2, 58),
            "Count Cannot Be Zero,                    Enter To Continue");
  EXPECT_EQ(s.console.cell(24, 2).fg, Color::Brown);
}

TEST_F(ShellTest, MessageClosesWithAnyKeyAndLine24IsCleared) {
  enter_count(0);
  s.console.push_key(key::kEsc);  // closes the message, does not end the run
  s.run();
  EXPECT_EQ(s.console.text(24, 33, 17), "Press Esc To Exit");
  EXPECT_EQ(calc.passes, 2);
}

TEST_F(ShellTest, ComputationReachesMenuWithLabelsAndExitGivesLineCount) {
  enter_count(3);
  click(24, 74);
  sentinel();
  EXPECT_EQ(s.run(), 25);
  EXPECT_TRUE(ended_by_command());
  EXPECT_FALSE(s.scratch_exists());
  EXPECT_EQ(calc.computations, 1);
}

TEST_F(ShellTest, MenuShowsBarAndAboutLabel) {
  enter_count(3);
  s.run();
  EXPECT_EQ(s.console.text(3, 2, 8), " About  ");
  EXPECT_EQ(s.console.cell(3, 2).bg, Color::Red);
  EXPECT_EQ(s.console.text(24, 2, 12), " Print Fake ");
  EXPECT_EQ(s.console.cell(24, 2).bg, Color::Blue);
  EXPECT_EQ(s.console.text(24, 74, 6), " Exit ");
  EXPECT_EQ(s.console.cell(24, 74).fg, Color::Grey);
  EXPECT_EQ(s.console.cell(24, 74).bg, Color::Red);
  EXPECT_EQ(s.console.cell(24, 14).bg, Color::Black);  // the gap between labels
}

TEST_F(ShellTest, ClicksOutsideLabelsAreIgnored) {
  enter_count(3);
  for (auto [r, c] :
       {std::pair{24, 1}, {24, 14}, {24, 80}, {24, 70}, {3, 1}, {3, 10}, {25, 40}, {10, 43}})
    click(r, c);
  click(24, 79);
  sentinel();
  EXPECT_EQ(s.run(), 25);
  EXPECT_TRUE(ended_by_command());
  EXPECT_EQ(calc.passes, 1);
}

TEST_F(ShellTest, NewAndChangeStartInputPasses) {
  enter_count(3);
  click(24, 36);  // Change: the values kept
  key_later(key::kEnter);
  click(24, 30);  // New: defaults
  s.run();
  EXPECT_EQ(calc.computations, 2);
  EXPECT_EQ(calc.passes, 3);
  EXPECT_EQ(calc.count, 0);
}

TEST_F(ShellTest, AboutBoxThenFrameAndInputRedrawn) {
  enter_count(3);
  click(3, 9);
  s.run();
  EXPECT_EQ(s.console.text(2, 19, 44), "Thank You For Your Interest In Our Products.");
  EXPECT_EQ(s.console.cell(1, 1).bg, Color::Red);
  EXPECT_EQ(s.console.text(24, 2, 23), "Press Enter To Continue");
}

TEST_F(ShellTest, AboutClosedByEscReturnsToMenu) {
  enter_count(3);
  click(3, 2);
  key_later(key::kEsc);
  s.run();
  EXPECT_EQ(s.console.text(10, 14, 8), "Records:");
  EXPECT_EQ(s.console.text(24, 74, 6), " Exit ");
}

TEST_F(ShellTest, TwelveRecordsOnePageNoNextNoPrevious) {
  enter_count(12);
  click(24, 20);  // Display
  s.run();
  EXPECT_EQ(s.console.text(10, 2, 10), "0001 REC01");
  EXPECT_EQ(s.console.text(21, 2, 10), "0012 REC12");
  EXPECT_EQ(s.console.text(24, 2, 11), std::string(11, ' '));
  EXPECT_EQ(s.console.text(24, 14, 15), std::string(15, ' '));
  EXPECT_EQ(s.console.text(24, 74, 6), " Back ");
}

TEST_F(ShellTest, ThirteenRecordsPageTurns) {
  enter_count(13);
  click(24, 20);
  click(24, 14);  // Previous not offered on page 1: ignored
  click(24, 2);   // Next
  s.run();
  EXPECT_EQ(s.console.text(10, 2, 10), "0013 REC13");
  EXPECT_EQ(s.console.text(11, 2, 10), std::string(10, ' '));
  EXPECT_EQ(s.console.text(24, 14, 15), " Previous Page ");
  EXPECT_EQ(s.console.text(24, 2, 11), std::string(11, ' '));
}

TEST_F(ShellTest, PreviousFromSecondPageShowsFirstAgain) {
  enter_count(13);
  click(24, 20);
  click(24, 12);  // Next (last column of the label)
  click(24, 28);  // Previous (last column)
  s.run();
  EXPECT_EQ(s.console.text(10, 2, 10), "0001 REC01");
  EXPECT_EQ(s.console.text(21, 2, 10), "0012 REC12");
  EXPECT_EQ(s.console.text(24, 2, 11), " Next Page ");
}

TEST_F(ShellTest, PreviousFromShortLastPageGoesBackTwelvePlusRows) {
  enter_count(30);
  click(24, 20);
  click(24, 2);
  click(24, 2);   // page 3: records 25-30
  click(24, 14);  // back to 13-24
  s.run();
  EXPECT_EQ(s.console.text(10, 2, 10), "0013 REC13");
  EXPECT_EQ(s.console.text(21, 2, 10), "0024 REC24");
}

TEST_F(ShellTest, BackThenDisplayStartsAtFirstPage) {
  enter_count(30);
  click(24, 20);
  click(24, 2);
  click(24, 74);  // Back
  click(24, 20);
  s.run();
  EXPECT_EQ(s.console.text(10, 2, 10), "0001 REC01");
}

TEST_F(ShellTest, BackRedrawsFrameAndInputThenMenu) {
  enter_count(5);
  click(24, 20);
  click(24, 79);
  s.run();
  EXPECT_EQ(s.console.text(10, 14, 8), "Records:");
  EXPECT_EQ(s.console.text(24, 15, 14), " Display Fake ");
}

TEST_F(ShellTest, PrintRunWritesHeadingsLinesPageBreaksTotalsAndEject) {
  enter_count(4);
  click(24, 2);  // Print
  s.run();
  auto line = [](std::string t, const char* end) {
    t.resize(80, ' ');
    return t + end;
  };
  std::string expected = line("HEADING", "\r\n\n") + line("0001 REC01", "\r\n") +
                         line("0002 REC02", "\r\n") + line("0003 REC03", "\r\n") +
                         line("", "\r\f") + line("HEADING", "\r\n\n") + line("0004 REC04", "\r\n") +
                         line("TOTALS", "\r\n") + line("", "\r\f");
  EXPECT_EQ(s.lpt1(), expected);
  // After the run the frame and the input screen are back, the notice gone.
  EXPECT_EQ(s.console.text(23, 25, 32), std::string(32, ' '));
}

TEST_F(ShellTest, TwoPrintRunsAppend) {
  enter_count(1);
  click(24, 2);
  click(24, 2);
  s.run();
  std::string one = s.lpt1();
  ASSERT_EQ(one.size() % 2, 0u);
  EXPECT_EQ(one.substr(0, one.size() / 2), one.substr(one.size() / 2));
}

TEST_F(ShellTest, ComputeMessageReturnsToInputAndNoMenu) {
  enter_count(999);
  s.run();
  EXPECT_EQ(s.console.text(24, 2, 58),
            "Result Too Large For Its Field,          Enter To Continue");
  EXPECT_EQ(calc.computations, 0);
}

// Without a mouse the bars are worked from the keyboard. Each case enters 13
// records (two pages), types its keys at the bars and looks at what the last
// key left: the script ends there, as at end of input, with the screen where
// the session stopped. A case whose keys end the run has one more key
// scripted, which must be left unread.
struct KeyCase {
  std::string name;
  std::vector<int> keys;
  struct Shown {
    int line, col;
    std::string text;
  };
  std::vector<Shown> shown;
  bool printed = false;
  bool exits = false;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class ShellKeyboardTest : public ::testing::TestWithParam<KeyCase> {
 protected:
  FakeCalculator calc;
  Session s{calc};
};

TEST_P(ShellKeyboardTest, KeyDoesItsCommand) {
  const KeyCase& c = GetParam();
  s.console.set_mouse_present(false);
  s.console.push_text("13");
  s.console.push_key(key::kEnter);
  for (int k : c.keys) s.console.push_key(k);
  if (c.exits) s.console.push_key('d');
  const int status = s.run();
  EXPECT_EQ(s.console.pending_events(), c.exits ? 1u : 0u);
  // The script runs out where the keys left the session: end of input ends
  // the run as Esc does, whatever key came before.
  EXPECT_EQ(status, c.exits ? 25 : 0);
  for (const auto& [line, col, text] : c.shown)
    EXPECT_EQ(s.console.text(line, col, static_cast<int>(text.size())), text)
        << "line " << line << " column " << col;
  EXPECT_EQ(!s.lpt1().empty(), c.printed);
}

const std::string kMenuBar = " Print Fake   Display Fake   New   Change ";
const KeyCase::Shown kMenu{24, 2, kMenuBar};
const KeyCase::Shown kFirstPage{10, 2, "0001 REC01"}, kLastOfFirstPage{21, 2, "0012 REC12"},
    kSecondPage{10, 2, "0013 REC13"}, kNextOffered{24, 2, " Next Page "},
    kNoPrevious{24, 14, std::string(15, ' ')}, kPreviousOffered{24, 14, " Previous Page "},
    kNoNext{24, 2, std::string(11, ' ')};

INSTANTIATE_TEST_SUITE_P(
    Keys, ShellKeyboardTest,
    ::testing::Values(
        KeyCase{"DisplayShowsTheFirstPage",
                {'d'},
                {kFirstPage, kLastOfFirstPage, kNextOffered, kNoPrevious}},
        KeyCase{"NextTurnsThePage",
                {'D', 'n'},
                {kSecondPage, {11, 2, std::string(10, ' ')}, kPreviousOffered, kNoNext}},
        KeyCase{"PreviousTurnsBack", {'d', 'n', 'p'}, {kFirstPage, kNextOffered, kNoPrevious}},
        KeyCase{"PreviousNotOfferedIsIgnored", {'d', 'P'}, {kFirstPage, kNoPrevious}},
        KeyCase{"NextNotOfferedIsIgnored", {'d', 'n', 'N'}, {kSecondPage, kNoNext}},
        KeyCase{"BackGoesToTheMenu", {'d', 'b'}, {{10, 14, "Records:"}, kMenu}},
        KeyCase{"EscOnAPageIsBack", {'d', 'n', key::kEsc}, {{10, 14, "Records:"}, kMenu}},
        KeyCase{"PrintPrintsAndComesBackToTheMenu", {'p'}, {kMenu}, true},
        KeyCase{
            "AboutShowsTheBox", {'a'}, {{2, 19, "Thank You For Your Interest In Our Products."}}},
        KeyCase{"ChangeKeepsTheValues", {'c'}, {{10, 43, " 13"}, {24, 33, "Press Esc To Exit"}}},
        KeyCase{"NewStartsFromDefaults", {'N'}, {{10, 43, "  0"}, {24, 33, "Press Esc To Exit"}}},
        KeyCase{"OtherKeysAreIgnoredOnTheMenu", {'x', 'z', 'Q'}, {kMenu}},
        KeyCase{"OtherKeysAreIgnoredOnAPage", {'x', 'd', 'q', 'a'}, {kFirstPage}},
        KeyCase{"ExitEndsTheRunWithTheLineCount", {'E'}, {kMenu}, false, true}),
    [](const auto& info) { return info.param.name; });

// End of input wherever the program waits: the run ends as Esc on the input
// screen ends it, status 0 and the scratch file deleted, also after a click
// or a key at a bar (which hand the screen's line count to Exit).
struct EndCase {
  std::string name;
  int count;                                // the count entered; -1: none, the input screen waits
  std::vector<std::pair<int, int>> clicks;  // row, column; {0, key}: a key
  KeyCase::Shown shown;                     // where the session stopped
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class ShellEndOfInputTest : public FakeSessionTest,
                            public ::testing::WithParamInterface<EndCase> {};

TEST_P(ShellEndOfInputTest, EndsAsEscWithStatusZero) {
  const EndCase& c = GetParam();
  if (c.count >= 0) enter_count(c.count);
  for (auto [row, col] : c.clicks) {
    if (row == 0)
      key_later(col);
    else
      click(row, col);
  }
  EXPECT_EQ(s.run(), 0);
  EXPECT_EQ(s.console.pending_events(), 0u);
  EXPECT_FALSE(s.scratch_exists());
  const auto& [line, col, text] = c.shown;
  EXPECT_EQ(s.console.text(line, col, static_cast<int>(text.size())), text);
}

const KeyCase::Shown kAboutBox{2, 19, "Thank You For Your Interest In Our Products."};

INSTANTIATE_TEST_SUITE_P(
    Places, ShellEndOfInputTest,
    ::testing::Values(
        EndCase{"InputScreen", -1, {}, {24, 33, "Press Esc To Exit"}},
        EndCase{"MessageBox", 0, {}, {24, 2, "Count Cannot Be Zero"}},
        EndCase{"Menu", 3, {}, {24, 74, " Exit "}}, EndCase{"AboutClicked", 3, {{3, 2}}, kAboutBox},
        EndCase{"AboutByKey", 3, {{0, 'a'}}, kAboutBox},
        EndCase{"PageAfterNextClicked", 13, {{24, 20}, {24, 2}}, {10, 2, "0013 REC13"}},
        EndCase{"PageAfterPageDown", 13, {{24, 20}, {0, key::kPageDown}}, {10, 2, "0013 REC13"}},
        EndCase{"MenuAfterPrint", 3, {{24, 2}}, {24, 74, " Exit "}},
        EndCase{"InputScreenAfterChangeByKey", 3, {{0, 'c'}}, {24, 33, "Press Esc To Exit"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(ShellTest, WithoutMouseEscOnMenuExits) {
  s.console.set_mouse_present(false);
  enter_count(2);
  s.console.push_key(key::kEsc);
  s.console.push_key('x');
  EXPECT_EQ(s.run(), 25);
  EXPECT_TRUE(ended_by_command());
}

TEST_F(ShellTest, FrameTitleCentredOnStartUp) {
  s.console.push_key(key::kEsc);
  s.run();
  // "Fake Calculator" (15) centred in 40: 13 blanks left, 12 right.
  EXPECT_EQ(s.console.text(2, 21, 40),
            std::string(13, ' ') + "Fake Calculator" + std::string(12, ' '));
  EXPECT_EQ(s.console.text(2, 3, 8), "TvlFake ");
  EXPECT_EQ(s.console.text(3, 3, 7), "Screen1");
}

}  // namespace
}  // namespace velcorin::testing
