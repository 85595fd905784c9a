// The bars worked from the keyboard also with a mouse, one table per bar,
// and the shell in a terminal that changes its size.

#include <gtest/gtest.h>

#include "fake_session.hpp"
#include "shell/command_bar.hpp"

namespace velcorin::testing {
namespace {

TEST(CommandBar, OneTableDrawsTestsClicksAndKeys) {
  CommandBar bar;
  bar.fg = Color::Brown;
  bar.bg = Color::Blue;
  bar.under.push_back(text_item(24, 2, std::string(78, ' '), Color::Grey, Color::Black));
  bar.labels = {{3, 2, " About  ", Color::Brown, Color::Red, 1},
                {24, 2, " Print Fake ", std::nullopt, std::nullopt, 2},
                {24, 74, " Exit ", Color::Grey, Color::Red, 3, key::kEsc}};

  Screen s = bar.screen();
  ASSERT_EQ(s.items.size(), 4u);
  EXPECT_EQ(s.items[2].value, " Print Fake ");
  EXPECT_EQ(s.items[2].col, 2);
  EXPECT_FALSE(s.items[2].fg.has_value());  // the bar's brown on blue
  EXPECT_EQ(s.fg, Color::Brown);
  EXPECT_EQ(s.items[3].bg, Color::Red);

  const struct {
    int row, col, command;  // 0: no label
  } clicks[] = {{3, 2, 1},   {3, 9, 1},   {3, 10, 0},  {3, 1, 0},   {24, 2, 2},
                {24, 13, 2}, {24, 14, 0}, {24, 73, 0}, {24, 74, 3}, {24, 79, 3},
                {24, 80, 0}, {25, 75, 0}, {-1, -1, 0}};
  for (const auto& c : clicks) {
    const BarLabel* l = bar.at(c.row, c.col);
    EXPECT_EQ(l ? l->command : 0, c.command) << c.row << "," << c.col;
  }

  const struct {
    int key, command;
  } keys[] = {{'a', 1}, {'A', 1},         {'p', 2},
              {'e', 3}, {'E', 3},         {key::kEsc, 3},
              {'x', 0}, {key::kEnter, 0}, {key::kPageDown, 0},
              {' ', 0}};
  for (const auto& k : keys) {
    const BarLabel* l = bar.by_key(k.key);
    EXPECT_EQ(l ? l->command : 0, k.command) << k.key;
  }
  EXPECT_EQ(bar.keys(), (std::vector<int>{'A', 'a', 'P', 'p', 'E', 'e', key::kEsc}));
}

using BarTest = FakeSessionTest;

TEST_F(BarTest, EveryMenuLabelHasItsKeyWithAMouse) {
  enter_count(13);
  key_later('a');  // About, closed by Esc
  key_later(key::kEsc);
  key_later('P');  // Print
  key_later('c');  // Change: the count kept, entered again
  key_later(key::kEnter);
  key_later('d');        // Display
  key_later(key::kEsc);  // Back
  key_later('n');        // New: the count back to 0
  s.run();
  EXPECT_FALSE(s.lpt1().empty());
  EXPECT_EQ(calc.computations, 2);
  EXPECT_EQ(calc.passes, 3);
  EXPECT_EQ(calc.count, 0);
  EXPECT_EQ(s.console.text(24, 33, 17), "Press Esc To Exit");
}

TEST_F(BarTest, ExitAndEscOnTheMenuEndTheRunWithTheLineCount) {
  for (int k : {int('e'), int('E'), key::kEsc}) {
    FakeCalculator c;
    Session one{c};
    one.console.push_text("3");
    one.console.push_key(key::kEnter);
    one.console.push_key(k, one.console.now() + 200);
    one.console.push_click(12, 40, one.console.now() + 400);
    EXPECT_EQ(one.run(), 25) << k;
    EXPECT_EQ(one.console.pending_events(), 2u);
    EXPECT_FALSE(one.scratch_exists());
    // The click reader's wait ended as a click ends it: the mouse is left
    // opened once, by the start-up's check.
    EXPECT_EQ(one.console.mouse_open_count(), 1);
  }
}

TEST_F(BarTest, PageKeysTurnPagesAndGoBack) {
  enter_count(30);
  key_later('d');
  key_later('p');  // Previous is not offered on the first page: nothing
  key_later(key::kPageDown);
  key_later('N');
  s.run();
  EXPECT_EQ(s.console.text(10, 2, 10), "0025 REC25");
}

TEST_F(BarTest, PageUpAndBackByEsc) {
  enter_count(30);
  key_later('d');
  key_later(key::kPageDown);
  key_later(key::kPageUp);
  s.run();
  EXPECT_EQ(s.console.text(10, 2, 10), "0001 REC01");
  EXPECT_EQ(s.console.text(24, 2, 11), " Next Page ");

  FakeCalculator c;
  Session back{c};
  back.console.push_text("30");
  back.console.push_key(key::kEnter);
  back.console.push_key('d', back.console.now() + 200);
  back.console.push_key(key::kEsc, back.console.now() + 400);
  back.run();
  EXPECT_EQ(back.console.text(24, 74, 6), " Exit ");
}

TEST_F(BarTest, KeysTypedBeforeTheBarWaitsAndOtherKeysDoNothing) {
  enter_count(3);
  s.console.push_key('e');  // with the Enter: thrown away by the click reader
  key_later('x');
  key_later('5');
  click(3, 2);  // About
  s.run();
  EXPECT_EQ(s.console.text(2, 19, 44), "Thank You For Your Interest In Our Products.");
}

TEST_F(BarTest, AMenuResizedToThirtyLinesExitsWithThirty) {
  enter_count(3);
  resize_later(30, 80);
  click(24, 74);
  sentinel();
  EXPECT_EQ(s.run(), 30);
  EXPECT_TRUE(ended_by_command());
  EXPECT_EQ(s.console.text(24, 74, 6), " Exit ");
  EXPECT_EQ(s.console.shown_text(24, 74, 6), " Exit ");
}

TEST_F(BarTest, EscAtTheSmallTerminalNoticeEndsTheRunWithStatusZero) {
  enter_count(3);
  click(24, 14);  // no command, but the click reader has given the line count
  resize_later(20, 80);
  key_later('e');  // the notice takes no keys but Esc
  key_later(key::kEsc);
  sentinel();
  EXPECT_EQ(s.run(), 0);
  EXPECT_TRUE(ended_by_command());
  EXPECT_FALSE(s.scratch_exists());
}

TEST_F(BarTest, TheInputScreenComesBackAsTypedAfterTheNotice) {
  s.console.push_text("12");
  s.console.push_resize(10, 40);
  s.console.push_key('7');  // dropped while too small
  s.console.push_resize(25, 80);
  s.console.push_key('4');
  s.run();  // the script ends in the field
  EXPECT_EQ(s.console.shown_text(10, 43, 3), "124");
  EXPECT_EQ(s.console.shown_text(10, 14, 8), "Records:");
  EXPECT_EQ(s.console.shown_text(24, 33, 17), "Press Esc To Exit");
  EXPECT_EQ(s.console.cursor(), std::make_pair(9, 44));  // on the last place of the field
  EXPECT_TRUE(s.console.shown_cursor_visible());
}

}  // namespace
}  // namespace velcorin::testing
