/*
 * Checks Stdbordr, which draws a full 25-line, 80-column frame on a VirtualConsole from a
 * DateBlock and four caller strings. FrameModel builds the expected character, foreground and bold
 * flag for every cell from the same inputs. expect_on compares that model with the console cell by
 * cell and requires a black background everywhere. The fixture fills its DateBlock through Dater2
 * before each test, so the header shows the block's date and time. The last test reaches the same
 * drawing through make_stdbordr_module and its span arguments.
 */
#include "shared/stdbordr.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/virtual_console.hpp"
#include "shared/dater2.hpp"

namespace velcorin {
namespace {

// The background is not stored here because expect_on requires black in every cell.
struct Expected {
  char ch;
  Color fg;
  bool bold;
};

// What the frame must show at each cell: the blue border, the black blank at
// line 3 column 79, the grey header texts, and green-on-black blanks elsewhere.
class FrameModel {
 public:
  // The layers go from the bottom up: green blanks, then the three rules, then the side bars, then
  // the black blank, then the grey texts. The texts therefore overwrite blanks only, since each
  // ends by column 78.
  FrameModel(const std::string& tag, const std::string& title, const std::string& screen_name,
             const std::string& label, const std::string& date, const std::string& time) {
    for (auto& row : cells_) row.fill({' ', Color::Green, false});
    // Column 1 gets the left character, columns 2 to 79 the middle one and column 80 the right
    // one.
    const auto rule = [&](int line, char left, char mid, char right) {
      at(line, 1) = {left, Color::Blue, false};
      for (int c = 2; c <= 79; ++c) at(line, c) = {mid, Color::Blue, false};
      at(line, 80) = {right, Color::Blue, false};
    };
    rule(1, '\xC9', '\xCD', '\xBB');
    rule(4, '\xCC', '\xCD', '\xB9');
    rule(25, '\xC8', '\xCD', '\xBC');
    // The list holds every line from 2 to 24 except 4, which rule already drew.
    for (int line :
         {2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}) {
      at(line, 1) = at(line, 80) = {'\xBA', Color::Blue, false};
    }
    at(3, 79) = {' ', Color::Black, false};
    text(2, 3, tag);
    text(2, 21, title);
    text(2, 65, "Date:");
    text(2, 71, date);
    text(3, 3, screen_name);
    text(3, 26, label);
    text(3, 65, "Time:");
    text(3, 71, time);
  }

  // ASSERT_EQ returns from this method at the first mismatch, so a failure reports one cell with
  // its line and column.
  void expect_on(const VirtualConsole& console) const {
    for (int line = 1; line <= 25; ++line) {
      for (int col = 1; col <= 80; ++col) {
        const Cell& got = console.cell(line, col);
        const Expected& want = cells_[line - 1][col - 1];
        ASSERT_EQ(got.ch, want.ch) << "line " << line << " column " << col;
        ASSERT_EQ(got.fg, want.fg) << "line " << line << " column " << col;
        ASSERT_EQ(got.bg, Color::Black) << "line " << line << " column " << col;
        ASSERT_EQ(got.bold, want.bold) << "line " << line << " column " << col;
      }
    }
  }

 private:
  // Converts 1-based line and column to array indexes without a range check.
  Expected& at(int line, int col) { return cells_[line - 1][col - 1]; }
  void text(int line, int col, const std::string& s) {
    for (std::size_t i = 0; i < s.size(); ++i) at(line, col + int(i)) = {s[i], Color::Grey, true};
  }
  std::array<std::array<Expected, 80>, 25> cells_;
};

class StdbordrTest : public ::testing::Test {
 protected:
  StdbordrTest() {
    // The calculators' start-up call on 15 June 2026 at 09:15:37.42.
    Dater2 dater(console);
    dater.convert_date(date_block);
  }
  VirtualConsole console;
  DateBlock date_block;
  // frame is declared after console, so the console exists when frame is built from it. The
  // constructor body runs only after all three members exist.
  Stdbordr frame{console};
};

TEST_F(StdbordrTest, DrawsTheFrameCellByCellTwiceInARow) {
  // Something on screen before: the frame clears it all.
  Screen junk;
  // Red on cyan '#' in every cell makes any cell the frame leaves untouched fail the comparison.
  junk.fg = Color::Red;
  junk.bg = Color::Cyan;
  for (int line = 1; line <= 25; ++line)
    junk.items.push_back(text_item(line, 1, std::string(80, '#')));
  console.show(junk);

  const std::string title = "        Taxable Investment V2.00        ";
  const FrameModel model("TvlTax  ", title, "Screen1", std::string(30, ' '), "06/15/26",
                         "09:15:37");
  EXPECT_EQ(frame.draw_frame(date_block, "TvlTax  ", "Screen1", title, std::string(30, ' ')), 0);
  model.expect_on(console);
  // A second draw over an existing frame must give the same cells.
  EXPECT_EQ(frame.draw_frame(date_block, "TvlTax  ", "Screen1", title, std::string(30, ' ')), 0);
  model.expect_on(console);
}

TEST_F(StdbordrTest, ShowsTheCallersDateAndTimeNotTheClock) {
  // The clock is moved away from the block's values. The frame must still show the block's date
  // and the first 8 of the 11 time characters, "11.22.33".
  console.set_date("991231");
  console.set_time(23L * 360000);
  date_block.set(DateBlock::kTime, 11, "11.22.33,44");
  const std::string label = pad_to("Label line", 30);
  const FrameModel model("TvlAmort", pad_to("Title", 40), "Screen1", label, "06/15/26", "11.22.33");
  frame.draw_frame(date_block, "TvlAmort", "Screen1", pad_to("Title", 40), label);
  model.expect_on(console);
}

TEST_F(StdbordrTest, ModuleTakesFiveArguments) {
  auto m = make_stdbordr_module(console);
  std::string tag = "TvlNoTax", name = "Screen1", title = pad_to("T", 40), label(30, ' ');
  std::span<char> args[] = {date_block.span(), tag, name, title, label};
  EXPECT_EQ(m->call(args), 0);
  EXPECT_EQ(console.text(2, 3, 8), "TvlNoTax");
  EXPECT_EQ(console.text(2, 71, 8), "06/15/26");
  // Four spans throw, and so does a 29-character label, one short of the 30 the call needs.
  EXPECT_THROW(m->call(std::span<const std::span<char>>(args, 4)), std::logic_error);
  std::string short_label(29, ' ');
  std::span<char> bad[] = {date_block.span(), tag, name, title, short_label};
  EXPECT_THROW(m->call(bad), std::logic_error);
}

}  // namespace
}  // namespace velcorin
