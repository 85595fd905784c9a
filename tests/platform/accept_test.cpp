// The typing contract of ACCEPT-SCREEN, run on the virtual console.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/virtual_console.hpp"

namespace velcorin {
namespace {

Item entry(ItemKind kind, int line, int col, int width, std::string value,
           std::string picture = "") {
  Item it;
  it.kind = kind;
  it.line = line;
  it.col = col;
  it.width = width;
  it.value = std::move(value);
  it.picture = std::move(picture);
  it.fg = Color::Green;
  it.bg = Color::Black;
  return it;
}

Item edited(int line, std::string picture, std::string value) {
  int w = static_cast<int>(picture.size());
  return entry(ItemKind::EditedEntry, line, 43, w, std::move(value), std::move(picture));
}

// One entry on a screen; the keys are typed and then Enter.
struct OneField {
  VirtualConsole con;
  Screen screen;
  explicit OneField(Item item) {
    screen.items.push_back(text_item(10, 14, "Your Loan Amount           :"));
    screen.items.push_back(std::move(item));
    con.show(screen);
  }
  const std::string& run(const std::vector<int>& keys) {
    for (int k : keys) con.push_key(k);
    con.push_key(key::kEnter);
    EXPECT_EQ(con.accept(screen), "000");
    return screen.items[1].value;
  }
};

std::vector<int> keys_of(std::string_view text) { return {text.begin(), text.end()}; }

struct TypeCase {
  std::string picture;
  std::string before;
  std::vector<int> keys;
  std::string after;
  int beeps;
};

void PrintTo(const TypeCase& c, std::ostream* os) {
  *os << c.picture << " \"" << c.before << "\" -> \"" << c.after << "\"";
}

class EditedTyping : public ::testing::TestWithParam<TypeCase> {};

TEST_P(EditedTyping, ComesBackEditedAndRefusesWhatThePictureCannotHold) {
  const TypeCase& c = GetParam();
  OneField f(edited(10, c.picture, c.before));
  EXPECT_EQ(f.run(c.keys), c.after);
  EXPECT_EQ(f.con.beeps(), c.beeps);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, EditedTyping,
    ::testing::Values(
        // The first key typed replaces the old value.
        TypeCase{"ZZ,ZZZ,ZZZ.99", "     1,234.56", keys_of("250000"), "   250,000.00", 0},
        TypeCase{"ZZ,ZZZ,ZZZ.99", "     1,234.56", keys_of("1,500.5"), "     1,500.50", 0},
        // A ninth integer digit, a third decimal, a second point, a letter: refused.
        TypeCase{"ZZ,ZZZ,ZZZ.99", "          .00", keys_of("123456789"), "12,345,678.00", 1},
        TypeCase{"ZZ,ZZZ,ZZZ.99", "          .00", keys_of("12.345"), "        12.34", 1},
        TypeCase{"ZZ,ZZZ,ZZZ.99", "          .00", keys_of("1.2.3"), "         1.23", 1},
        TypeCase{"ZZ,ZZZ,ZZZ.99", "          .00", keys_of("1a-2"), "        12.00", 2},
        TypeCase{"ZZ.9999", "  .0000", keys_of("10.5"), "10.5000", 0},
        TypeCase{"ZZ.9999", "  .0000", keys_of("7.12345"), " 7.1234", 1},
        TypeCase{"ZZ.9999", "  .0000", keys_of("1,5"), "15.0000", 1},
        TypeCase{"ZZ9", "  0", keys_of("360"), "360", 0},
        TypeCase{"ZZ9", "  0", keys_of("3600"), "360", 1},
        TypeCase{"ZZ9", "  0", keys_of("1.5"), " 15", 1},
        // Untouched: the program's value comes back exactly.
        TypeCase{"ZZ9", "  0", {}, "  0", 0},
        // The first printable key refused leaves the old value and still replaces later.
        TypeCase{"ZZ9", " 12", keys_of("x7"), "  7", 1},
        // Removing the point would join "12" and "5" into 3 integer digits of a 2-place picture.
        TypeCase{
            "ZZ.9999", "  .0000", {'1', '2', '.', '5', key::kLeft, key::kBackspace}, "12.5000", 1},
        // Editing keys inside the field.
        TypeCase{"ZZ,ZZZ,ZZZ.99",
                 "     1,234.56",
                 {key::kEnd, key::kBackspace, '9'},
                 "     1,234.59",
                 0},
        TypeCase{"ZZ,ZZZ,ZZZ.99",
                 "     1,234.56",
                 {key::kHome, key::kDelete, key::kDelete},
                 "       234.56",
                 0},
        TypeCase{"ZZ,ZZZ,ZZZ.99", "     1,234.56", {key::kRight, '0'}, "    10,234.56", 0},
        // Left in a field just reached starts editing (no beep); Right at the end beeps.
        TypeCase{"ZZ9", "  5", {key::kLeft, key::kHome, key::kEnd, key::kRight}, "  5", 1}));

TEST(Accept, FieldShowsTheRawTextWhileTypedAndTheEditedFormAfter) {
  OneField f(edited(10, "ZZ,ZZZ,ZZZ.99", "     1,234.56"));
  f.con.push_text("2500");
  f.con.push_key(key::kEsc);
  // Stop after four keys to look at the field while the cursor is in it.
  VirtualConsole& con = f.con;
  Screen copy = f.screen;
  VirtualConsole peek;
  peek.show(copy);
  peek.push_text("2500");
  EXPECT_THROW(peek.accept(copy), InputClosed);
  EXPECT_EQ(peek.text(10, 43, 13), "2500         ");
  EXPECT_EQ(peek.cursor(), std::make_pair(9, 46));
  EXPECT_EQ(peek.cell(10, 43).fg, Color::Green);

  EXPECT_EQ(con.accept(f.screen), "100");
  EXPECT_EQ(con.text(10, 43, 13), "     2,500.00");
  EXPECT_EQ(f.screen.items[1].value, "     2,500.00");
}

TEST(Accept, ArrivingInAFieldDoesNotMoveItsFigures) {
  // The cursor starts in the first field: until a key edits it, the field
  // shows the program's edited value where the program put it.
  VirtualConsole con;
  Screen screen;
  screen.items.push_back(edited(10, "ZZ,ZZZ,ZZZ.99", "          .00"));
  screen.items.push_back(edited(11, "ZZ.9999", " 7.5000"));
  con.show(screen);
  EXPECT_THROW(con.accept(screen), InputClosed);
  EXPECT_EQ(con.text(10, 43, 13), "          .00");
  con.push_key(key::kTab);
  EXPECT_THROW(con.accept(screen), InputClosed);
  EXPECT_EQ(con.text(10, 43, 13), "          .00");
  EXPECT_EQ(con.text(11, 43, 7), " 7.5000");
}

TEST(Accept, PlainNumericAndAlphanumericEntries) {
  VirtualConsole con;
  Screen s;
  s.items.push_back(entry(ItemKind::NumericEntry, 15, 46, 2, "26"));
  s.items.push_back(entry(ItemKind::AlphaEntry, 20, 43, 25, std::string(25, ' ')));
  s.items.push_back(entry(ItemKind::AlphaEntry, 21, 43, 5, "Smith"));
  con.show(s);
  con.push_text("7x");  // digits only
  con.push_key(key::kTab);
  con.push_text("Jane Q. Public!");
  con.push_key(static_cast<int>(0xE9));  // not ASCII
  con.push_key(key::kOther);
  con.push_key(key::kTab);
  con.push_key(key::kEnd);
  con.push_text("Jr");  // the field is full: refused
  con.push_key(key::kEnter);
  EXPECT_EQ(con.accept(s), "000");
  EXPECT_EQ(s.items[0].value, "07");
  EXPECT_EQ(s.items[1].value, "Jane Q. Public!          ");
  EXPECT_EQ(s.items[2].value, "Smith");
  EXPECT_EQ(con.beeps(), 5);
}

TEST(Accept, MonthWithSlashTakesTwoDigitsAndAutoSkipsToTheYear) {
  VirtualConsole con;
  Screen s;
  s.fg = Color::Cyan;
  s.bg = Color::Black;
  s.items.push_back(edited(15, "99/", "06/"));
  s.items[0].auto_skip = true;
  s.items.push_back(entry(ItemKind::NumericEntry, 15, 46, 2, "26"));
  con.show(s);
  con.push_key('1');
  VirtualConsole peek;
  Screen copy = s;
  peek.push_key('1');
  EXPECT_THROW(peek.accept(copy), InputClosed);
  EXPECT_EQ(peek.text(15, 43, 3), "1 /");

  con.push_text("2/27");  // '/' is refused; the 2 filled the month and moved on
  con.push_key(key::kEnter);
  EXPECT_EQ(con.accept(s), "000");
  EXPECT_EQ(s.items[0].value, "12/");
  EXPECT_EQ(s.items[1].value, "27");
  EXPECT_EQ(con.text(15, 43, 5), "12/27");
  EXPECT_EQ(con.beeps(), 1);
}

TEST(Accept, MonthWithOneDigitIsEditedWithItsLeadingZero) {
  OneField f(edited(15, "99/", "06/"));
  EXPECT_EQ(f.run({'3', key::kTab}), "03/");
}

TEST(Accept, TabAndShiftTabWrapAroundTheEntries) {
  VirtualConsole con;
  Screen s;
  for (int i = 0; i < 3; ++i) s.items.push_back(entry(ItemKind::AlphaEntry, 5 + i, 10, 3, "   "));
  con.show(s);
  // Up/Shift-Tab from the first goes to the last, Tab/Down from the last to the first.
  con.push_key(key::kBackTab);
  con.push_key('c');
  con.push_key(key::kDown);
  con.push_key('a');
  con.push_key(key::kTab);
  con.push_key('b');
  con.push_key(key::kUp);
  con.push_key(key::kUp);
  con.push_key(key::kUp);
  con.push_key('B');  // back on the second field, typed over
  con.push_key(key::kEnter);
  EXPECT_EQ(con.accept(s), "000");
  EXPECT_EQ(s.items[0].value, "a  ");
  EXPECT_EQ(s.items[1].value, "B  ");
  EXPECT_EQ(s.items[2].value, "c  ");
  EXPECT_EQ(con.beeps(), 0);
}

// The status of the key that ended an accept, for a key of the given code.
std::string status_after(int k) {
  OneField f(edited(10, "ZZ9", "  0"));
  f.con.push_key('4');
  f.con.push_key(k);
  std::string status = f.con.accept(f.screen);
  EXPECT_EQ(f.con.key_status(), status);
  // Whatever ended it, the entry comes back in its edited form.
  EXPECT_EQ(f.screen.items[1].value, "  4");
  return status;
}

TEST(Accept, KeyStatusTellsEnterFromEscAndFunctionKeys) {
  struct {
    int key;
    std::string status;
  } cases[] = {{key::kEnter, "000"},   {key::kEsc, "100"},
               {key::kF1, "101"},      {key::kF1 + 11, "112"},
               {key::kF1 + 12, "113"}, {key::kF1 + key::kFunctionKeys - 1, "163"}};
  for (const auto& c : cases) EXPECT_EQ(status_after(c.key), c.status);
}

TEST(Accept, EveryFunctionKeyGivesItsNumberAfterAOne) {
  for (int n = 1; n <= key::kFunctionKeys; ++n) {
    SCOPED_TRACE(n);
    const std::string status = status_after(key::kF1 + n - 1);
    ASSERT_EQ(status.size(), 3u);
    EXPECT_EQ(std::stoi(status), 100 + n);
  }
}

TEST(Accept, OneCharacterResponseField) {
  VirtualConsole con;
  Screen s;
  s.items.push_back(text_item(24, 2, "Invalid Payment Count...Enter To Continue"));
  Item resp = entry(ItemKind::AlphaEntry, 24, 79, 1, " ");
  resp.fg = resp.bg = Color::Red;
  s.items.push_back(resp);
  con.show(s);
  con.push_text("xy");
  con.push_key(key::kEnter);
  EXPECT_EQ(con.accept(s), "000");
  EXPECT_EQ(s.items[1].value, "x");
  EXPECT_EQ(con.beeps(), 1);
  EXPECT_EQ(con.cell(24, 79).bg, Color::Red);
}

TEST(Accept, ScreenWithoutEntriesWaitsForAnEndingKey) {
  VirtualConsole con;
  Screen s;
  s.items.push_back(text_item(1, 1, "Nothing to type"));
  con.push_text("ab");
  con.push_key(key::kTab);
  con.push_key(key::kF1 + 2);
  EXPECT_EQ(con.accept(s), "103");
  EXPECT_EQ(con.beeps(), 3);
}

TEST(Accept, EndOfInputThrowsAndLeavesTheCursorAsItWas) {
  OneField f(edited(10, "ZZ9", "  0"));
  f.con.set_cursor(0xFF, 0xFF);
  f.con.push_text("12");
  EXPECT_THROW(f.con.accept(f.screen), InputClosed);
  EXPECT_TRUE(f.con.cursor_hidden());
  EXPECT_EQ(f.con.pending_events(), 0u);
}

TEST(Accept, MouseEventsDuringAnAcceptStayQueuedForTheMouse) {
  OneField f(edited(10, "ZZ9", "  0"));
  f.con.push_key('5');
  f.con.push_click(24, 3);
  f.con.push_key(key::kEnter);
  EXPECT_EQ(f.con.accept(f.screen), "000");
  EXPECT_EQ(event_type(f.con.mouse_read_event(false)), 2);
}

}  // namespace
}  // namespace velcorin
