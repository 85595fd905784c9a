// How cells look on a real terminal, and the clock's text: the pure rules
// the curses end applies.

#include "platform/terminal_style.hpp"

#include <gtest/gtest.h>

#include "platform/clock_text.hpp"

namespace velcorin {
namespace {

TEST(TerminalStyle, ColoursAndPairs) {
  const struct {
    Color c;
    int number;
  } colours[] = {{Color::Black, 0}, {Color::Blue, 4},    {Color::Green, 2}, {Color::Cyan, 6},
                 {Color::Red, 1},   {Color::Magenta, 5}, {Color::Brown, 3}, {Color::Grey, 7}};
  for (const auto& c : colours) EXPECT_EQ(terminal_color(c.c), c.number);
  EXPECT_EQ(color_pair(Color::Grey, Color::Black), 0);  // the terminal's default
  EXPECT_EQ(color_pair(Color::Brown, Color::Blue), 4 * 8 + 4);
  EXPECT_EQ(color_pair(Color::Black, Color::Grey), 63);
}

TEST(TerminalStyle, HighIntensityExceptWhereTheCellIsHidden) {
  EXPECT_TRUE(shown_bright(Color::Brown, Color::Red, true));
  EXPECT_FALSE(shown_bright(Color::Brown, Color::Red, false));
  // A hidden entry (red on red) stays unseen: a bright red would show.
  EXPECT_FALSE(shown_bright(Color::Red, Color::Red, true));
  EXPECT_FALSE(shown_bright(Color::Black, Color::Black, true));
}

TEST(TerminalStyle, Glyphs) {
  const struct {
    unsigned char byte;
    wchar_t utf8, ascii;
  } cases[] = {
      {0xC9, L'\u2554', L'+'}, {0xBB, L'\u2557', L'+'}, {0xC8, L'\u255A', L'+'},
      {0xBC, L'\u255D', L'+'}, {0xCC, L'\u2560', L'+'}, {0xB9, L'\u2563', L'+'},
      {0xCD, L'\u2550', L'='}, {0xBA, L'\u2551', L'|'}, {'A', L'A', L'A'},
      {' ', L' ', L' '},       {0x07, L' ', L' '},      {0xE9, L'?', L'?'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(glyph(c.byte, true), c.utf8) << int(c.byte);
    EXPECT_EQ(glyph(c.byte, false), c.ascii) << int(c.byte);
  }
}

TEST(ClockText, TimeAndDate) {
  EXPECT_EQ(time_text(0), "00000000");
  EXPECT_EQ(time_text(9 * 360000L + 15 * 6000L + 37 * 100L + 42), "09153742");
  EXPECT_EQ(time_text(kHundredthsPerDay - 1), "23595999");
  EXPECT_EQ(time_text(kHundredthsPerDay + 3), "00000003");  // a test clock past midnight
  EXPECT_EQ(date_text(126, 6, 15), "260615");               // years since 1900
  EXPECT_EQ(date_text(2000, 1, 2), "000102");
}

}  // namespace
}  // namespace velcorin
