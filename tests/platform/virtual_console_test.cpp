// The virtual console: drawing and colours, the scripted mouse and key
// queues, and the clock that moves as it is read.

#include "platform/virtual_console.hpp"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace velcorin {
namespace {

Item clear_item(std::optional<Color> fg, std::optional<Color> bg) {
  Item it;
  it.kind = ItemKind::Clear;
  it.fg = fg;
  it.bg = bg;
  it.display_attr = false;
  return it;
}

TEST(VirtualConsoleShow, ColoursComeFromTheItemElseTheScreenElseGreyOnTheOldBackground) {
  VirtualConsole con;
  Screen red;
  red.items.push_back(clear_item(Color::Green, Color::Red));
  con.show(red);
  EXPECT_EQ(con.cell(25, 80).bg, Color::Red);

  Screen s;
  s.fg = Color::Cyan;
  s.items.push_back(text_item(5, 5, "screen", std::nullopt, Color::Blue));  // fg of the screen
  s.items.push_back(text_item(6, 5, "own", Color::Brown, Color::Black));
  con.show(s);
  EXPECT_EQ(con.cell(5, 5).fg, Color::Cyan);
  EXPECT_EQ(con.cell(5, 5).bg, Color::Blue);
  EXPECT_EQ(con.cell(6, 5).fg, Color::Brown);
  EXPECT_EQ(con.cell(6, 5).bg, Color::Black);

  Screen bare;  // no colours anywhere: grey text, the cell keeps its red background
  bare.items.push_back(text_item(7, 5, "bare"));
  con.show(bare);
  EXPECT_EQ(con.cell(7, 5).fg, Color::Grey);
  EXPECT_EQ(con.cell(7, 5).bg, Color::Red);
  EXPECT_TRUE(con.cell(7, 5).bold);
  EXPECT_EQ(con.text(7, 4, 6), " bare ");
}

TEST(VirtualConsoleShow, ClearBlanksEverythingAndLaterItemsDrawOverEarlierOnes) {
  VirtualConsole con;
  Screen s;
  s.items.push_back(text_item(3, 1, "old text"));
  con.show(s);
  Screen t;
  t.items.push_back(clear_item(Color::Green, Color::Black));
  t.items.push_back(text_item(2, 2, "AAAA"));
  t.items.push_back(text_item(2, 3, "b"));
  con.show(t);
  EXPECT_EQ(con.row_text(3), std::string(80, ' '));
  EXPECT_EQ(con.cell(3, 1).fg, Color::Green);
  EXPECT_FALSE(con.cell(3, 1).bold);
  EXPECT_EQ(con.text(2, 2, 4), "AbAA");

  // Without a clear item the rest of the screen stays as it was.
  Screen u;
  u.items.push_back(text_item(9, 9, "x"));
  con.show(u);
  EXPECT_EQ(con.text(2, 2, 4), "AbAA");
}

TEST(VirtualConsoleShow, ValuesArePaddedOrCutToWidthAndTheEdgeCutsTheRest) {
  VirtualConsole con;
  Screen s;
  Item it = text_item(4, 10, "abcdef");
  it.width = 3;
  s.items.push_back(it);
  Item pad = text_item(5, 10, "ab");
  pad.width = 5;
  s.items.push_back(text_item(1, 1, "#####"));
  s.items.push_back(pad);
  Item edge = text_item(25, 78, "wxyz");  // two characters beyond column 80
  s.items.push_back(edge);
  Item frame = text_item(1, 1, "\xC9\xCD\xBB");
  frame.display_attr = false;
  s.items.push_back(frame);
  con.show(s);
  EXPECT_EQ(con.text(4, 10, 4), "abc ");
  EXPECT_EQ(con.text(5, 10, 5), "ab   ");
  EXPECT_EQ(con.text(25, 78, 3), "wxy");
  // Frame characters stay as their raw code page bytes.
  EXPECT_EQ(con.cell(1, 1).ch, '\xC9');
  EXPECT_EQ(con.cell(1, 2).ch, '\xCD');
  EXPECT_FALSE(con.cell(1, 1).bold);
}

TEST(VirtualConsoleShow, DisplayAtPutsTheItemAtTheGivenPosition) {
  VirtualConsole con;
  Item it = text_item(1, 1, std::string(78, ' '), Color::Blue, Color::Black);
  con.show(Screen{std::nullopt, std::nullopt, {text_item(24, 2, "message")}});
  con.display_at(24, 2, it);
  EXPECT_EQ(con.text(24, 1, 80), std::string(80, ' '));
  EXPECT_EQ(con.cell(24, 2).fg, Color::Blue);
  EXPECT_EQ(con.cell(1, 1).fg, Color::Grey);  // not at the item's own line
}

TEST(VirtualConsoleMouse, ClicksQueueAsPressThenReleaseAndAnEmptyQueueReadsAllZero) {
  VirtualConsole con;
  ASSERT_EQ(con.mouse_open(), 0);
  con.mouse_set_mask(3);
  EXPECT_EQ(con.mouse_read_event(false), MouseEventRecord{});
  con.push_click(24, 74);
  MouseEventRecord press = con.mouse_read_event(false);
  EXPECT_EQ(event_type(press), 2);
  EXPECT_EQ(event_row(press), 23);
  EXPECT_EQ(event_col(press), 73);
  EXPECT_EQ(event_type(con.mouse_read_event(true)), 0);
  EXPECT_EQ(con.mouse_get_position(), std::make_pair(23, 73));
  EXPECT_THROW(con.mouse_read_event(true), InputClosed);
}

TEST(VirtualConsoleMouse, TheMaskRestrictsTheEventType) {
  VirtualConsole con;
  con.mouse_open();
  con.mouse_set_mask(3);
  con.push_mouse(make_mouse_event(4, 1, 1));      // button 2 only: nothing under the mask
  con.push_mouse(make_mouse_event(2 | 1, 1, 1));  // press with movement stays 3
  con.push_mouse(make_mouse_event(2 | 8, 1, 1));  // buttons 1 and 3
  EXPECT_EQ(event_type(con.mouse_read_event(true)), 0);
  EXPECT_EQ(event_type(con.mouse_read_event(true)), 3);
  EXPECT_EQ(event_type(con.mouse_read_event(true)), 2);
}

TEST(VirtualConsoleMouse, TimedEventsWaitForTheClockAndAWaitingReadMovesIt) {
  VirtualConsole con;
  con.set_time(1000);
  con.set_time_step(5);
  con.push_click(2, 2, 1020);
  EXPECT_EQ(con.mouse_read_event(false), MouseEventRecord{});
  for (int i = 0; i < 4; ++i) con.read_time();  // 1000 .. 1015, clock now 1020
  EXPECT_EQ(event_type(con.mouse_read_event(false)), 2);

  con.push_key('k', 5000);
  con.push_click(3, 3, 6000);
  // Keys do not end a mouse wait; they wait in the key queue.
  MouseEventRecord e = con.mouse_read_event(true);
  EXPECT_EQ(event_type(e), 0);  // the release of the first click, due at once
  e = con.mouse_read_event(true);
  EXPECT_EQ(event_type(e), 2);
  EXPECT_EQ(con.now(), 6000);
  EXPECT_TRUE(con.test_key_waiting());
  EXPECT_EQ(con.read_key(), 'k');
  EXPECT_EQ(con.read_key(), 0);
  EXPECT_EQ(con.pending_events(), 1u);  // the last release
}

TEST(VirtualConsoleMouse, APressOutsideTheScreenIsNoEvent) {
  VirtualConsole con(130, 200);  // a terminal far larger than the screen
  con.push_click(124, 75);
  con.push_click(24, 175);
  con.push_mouse(make_mouse_event(mouse_event::kMoved, 30, 5));
  con.push_click(24, 75);
  std::vector<std::tuple<int, int, int>> got;
  for (MouseEventRecord e; (e = con.mouse_read_event(false)) != MouseEventRecord{};)
    got.emplace_back(event_type(e), event_row(e), event_col(e));
  // The releases still come (they only end a press); the one press is the
  // one on the screen.
  EXPECT_EQ(got, (std::vector<std::tuple<int, int, int>>{{mouse_event::kIdle, 123, 74},
                                                         {mouse_event::kIdle, 23, 174},
                                                         {mouse_event::kPressed, 23, 74},
                                                         {mouse_event::kIdle, 23, 74}}));
}

TEST(VirtualConsoleKeys, AFullKeyQueueDropsWhatArrives) {
  VirtualConsole con;
  for (int i = 0; i < 5000; ++i) con.push_key(i % 2 ? 'a' : 'b');
  con.push_click(5, 5, 1000);
  EXPECT_EQ(event_type(con.mouse_read_event(true)), mouse_event::kPressed);
  std::size_t kept = 0;
  for (int k = con.read_key(); k != 0; k = con.read_key()) {
    EXPECT_EQ(k, kept % 2 ? 'a' : 'b');  // the oldest are kept
    ++kept;
  }
  EXPECT_EQ(kept, 4096u);
}

TEST(VirtualConsoleMouse, OpensAreCountedAndAMissingMouseFailsToOpen) {
  VirtualConsole con;
  EXPECT_EQ(con.mouse_open(), 0);
  EXPECT_EQ(con.mouse_open(), 0);
  con.mouse_close();
  EXPECT_EQ(con.mouse_open_count(), 1);
  con.mouse_close();
  con.mouse_close();
  EXPECT_EQ(con.mouse_open_count(), 0);

  VirtualConsole none;
  none.set_mouse_present(false);
  EXPECT_NE(none.mouse_open(), 0);
  EXPECT_EQ(none.mouse_open_count(), 0);
}

TEST(VirtualConsoleMouse, PointerAndTextCursor) {
  VirtualConsole con;
  con.mouse_show();
  con.mouse_show();
  con.mouse_hide();  // one hide is enough, shows are not counted
  EXPECT_FALSE(con.pointer_shown());
  con.mouse_set_position(10, 20);
  EXPECT_EQ(con.mouse_get_position(), std::make_pair(10, 20));
  EXPECT_FALSE(con.cursor_hidden());
  con.set_cursor(0xFF, 0xFF);
  EXPECT_TRUE(con.cursor_hidden());
  con.set_cursor(4, 7);
  EXPECT_FALSE(con.cursor_hidden());
  EXPECT_EQ(con.cursor(), std::make_pair(4, 7));
}

TEST(VirtualConsoleKeys, WaitKeyMovesTheClockAndEndsWithTheScript) {
  VirtualConsole con;
  con.set_time(100);
  con.push_key('N', 250);
  EXPECT_FALSE(con.test_key_waiting());
  EXPECT_EQ(con.wait_key(), 'N');
  EXPECT_EQ(con.now(), 250);
  EXPECT_THROW(con.wait_key(), InputClosed);
}

TEST(VirtualConsoleClock, ReadTimeAdvancesByTheStepAndWrapsAtMidnight) {
  VirtualConsole con;
  EXPECT_EQ(con.read_date(), "260615");
  EXPECT_EQ(con.read_time(), "09153742");
  EXPECT_EQ(con.read_time(), "09153743");
  con.set_date("991231");
  EXPECT_EQ(con.read_date(), "991231");
  con.set_time(24L * 360000 - 3);  // 23:59:59.97
  con.set_time_step(2);
  EXPECT_EQ(con.read_time(), "23595997");
  EXPECT_EQ(con.read_time(), "23595999");
  EXPECT_EQ(con.read_time(), "00000001");
  EXPECT_EQ(con.now(), 24L * 360000 + 3);
  EXPECT_EQ(con.screen_lines(), 25);
}

// --- the terminal as users have it ---

// Every cell the terminal shows is the program's screen.
bool terminal_shows_the_screen(const VirtualConsole& con, int lines = 25) {
  for (int l = 1; l <= lines; ++l)
    for (int c = 1; c <= 80; ++c)
      if (!(con.shown_cell(l, c) == con.cell(l, c))) return false;
  return true;
}

Screen coloured_screen() {
  Screen s;
  s.items.push_back(clear_item(Color::Brown, Color::Blue));
  s.items.push_back(text_item(1, 1, "\xC9" + std::string(78, '\xCD') + "\xBB", Color::Cyan));
  s.items.push_back(text_item(10, 14, "Your Loan Amount", Color::Brown, Color::Black));
  s.items.push_back(text_item(24, 74, " Exit ", Color::Grey, Color::Red));
  s.items.push_back(text_item(25, 80, "z"));
  return s;
}

TEST(VirtualConsoleResize, AResizeRepaintsTheSameCells) {
  VirtualConsole con;
  con.show(coloured_screen());
  ASSERT_TRUE(terminal_shows_the_screen(con));
  // The terminal loses what it showed when it changes size; the console
  // draws it again from its grid.
  con.push_resize(30, 100);
  con.push_resize(25, 80);
  con.push_key(key::kRedraw);  // Ctrl-L: repainted, never a key
  con.push_key('k');
  EXPECT_EQ(con.wait_key(), 'k');
  EXPECT_TRUE(terminal_shows_the_screen(con));
  EXPECT_EQ(con.shown_cell(24, 74).bg, Color::Red);
  EXPECT_EQ(con.screen_lines(), 25);
}

TEST(VirtualConsoleResize, TheNoticeShowsWhileTooSmallAndTheScreenComesBack) {
  VirtualConsole con;
  con.show(coloured_screen());
  con.push_resize(10, 40);
  EXPECT_FALSE(con.test_key_waiting());
  // Narrower than the notice: it is broken into lines, each centred.
  EXPECT_EQ(con.shown_text(4, 1, 40), "      Please enlarge the terminal       ");
  EXPECT_EQ(con.shown_text(5, 1, 40), "          to at least 80 x 24           ");
  EXPECT_EQ(con.shown_text(6, 1, 40), "          Esc ends the program          ");
  EXPECT_EQ(con.shown_cell(1, 1).bg, Color::Black);
  EXPECT_FALSE(con.shown_cursor_visible());
  EXPECT_EQ(con.screen_lines(), 10);

  // The program goes on drawing; the terminal keeps the notice.
  con.display_at(12, 5, text_item(12, 5, "drawn meanwhile", Color::Green, Color::Black));
  con.push_resize(20, 80);
  con.test_key_waiting();
  EXPECT_EQ(con.shown_text(10, 1, 80),
            "                Please enlarge the terminal to at least "
            "80 x 24                 ");

  // 80 x 24 is enough: the screen comes back as it is now, line 25 cut.
  con.push_resize(24, 80);
  con.test_key_waiting();
  EXPECT_TRUE(terminal_shows_the_screen(con, 24));
  EXPECT_EQ(con.shown_text(12, 5, 15), "drawn meanwhile");
}

TEST(VirtualConsoleResize, CtrlLAsksTheTerminalForItsSize) {
  // A size change the program was never told of (it was stopped at the
  // time): Ctrl-L finds it out, and shows the notice, then the screen.
  VirtualConsole con;
  con.show(coloured_screen());
  con.push_unnoticed_resize(20, 70);
  con.push_key(key::kRedraw);
  EXPECT_FALSE(con.test_key_waiting());
  EXPECT_EQ(con.shown_text(10, 1, 70),
            "           Please enlarge the terminal to at least 80 x 24            ");
  EXPECT_EQ(con.screen_lines(), 20);

  con.push_unnoticed_resize(25, 80);
  con.push_key(key::kRedraw);
  EXPECT_FALSE(con.test_key_waiting());
  EXPECT_TRUE(terminal_shows_the_screen(con));
  EXPECT_EQ(con.screen_lines(), 25);
}

TEST(VirtualConsoleResize, WhileTooSmallInputIsDroppedAndEscLeaves) {
  VirtualConsole con;
  con.mouse_open();
  con.push_resize(23, 80);
  con.push_text("12");
  con.push_click(5, 5);
  con.push_resize(25, 80);
  con.push_key('3');
  EXPECT_EQ(con.wait_key(), '3');
  EXPECT_EQ(con.mouse_read_event(false), MouseEventRecord{});

  con.push_resize(25, 79);
  con.push_key(key::kEsc);
  EXPECT_THROW(con.wait_key(), LeaveRequested);
}

TEST(VirtualConsoleBar, AWaitingReadEndsOnABarKeyAndDropsOtherKeys) {
  VirtualConsole con;
  con.mouse_open();
  con.set_time(1000);
  con.set_bar_keys({'E', 'e', key::kEsc});
  con.push_text("xyz", 1100);
  con.push_key('e', 1110);
  con.push_click(5, 5);  // at the same moment, but after the key: too late
  try {
    con.mouse_read_event(true);
    ADD_FAILURE() << "the wait did not end on the key";
  } catch (const BarKeyPressed& pressed) {
    EXPECT_EQ(pressed.key, 'e');
  }
  EXPECT_EQ(con.pending_events(), 0u);

  // A key typed while the click reader flushes (a read that does not wait)
  // stays in its queue, where the reader throws it away.
  con.set_bar_keys({'E'});
  con.push_key('E', 1200);
  con.set_time(1200);
  EXPECT_EQ(con.mouse_read_event(false), MouseEventRecord{});
  EXPECT_EQ(con.read_key(), 'E');

  // Without bar keys a waiting read ends only with a mouse event.
  con.set_bar_keys({});
  con.push_key('E', 1300);
  con.push_resize(30, 80, 1310);
  con.push_click(2, 2, 1320);
  EXPECT_EQ(event_type(con.mouse_read_event(true)), mouse_event::kPressed);
  EXPECT_EQ(con.read_key(), 'E');
}

// Without a mouse a bar waits for a key. The keys that choose nothing are
// passed over as they arrive, typed ahead or pasted by the megabyte: the wait
// returns the first of the bar's keys, and nothing piles up behind it.
TEST(VirtualConsoleBar, AKeyboardWaitReturnsOnlyABarKeyAndDropsTheRest) {
  VirtualConsole con;
  con.set_mouse_present(false);
  con.set_bar_keys({'D', 'd', key::kEsc});
  con.push_text("xy");  // typed ahead
  con.set_time(1000);
  for (int i = 0; i < 10000; ++i) con.push_key(i % 2 ? 'x' : key::kOther, 1100);
  con.push_key('d', 1100);
  con.push_key('x', 1100);
  EXPECT_EQ(con.wait_key(), 'd');
  EXPECT_EQ(con.pending_events(), 0u);

  // A new wait at the bar starts afresh.
  con.set_bar_keys({'D', 'd', key::kEsc});
  con.push_key('q', 1200);
  con.push_key(key::kEsc, 1300);
  EXPECT_EQ(con.wait_key(), key::kEsc);

  // With no bar set a wait takes any key.
  con.set_bar_keys({});
  con.push_key('q', 1400);
  EXPECT_EQ(con.wait_key(), 'q');
}

TEST(VirtualConsoleBar, AResizeUnderTheBarEndsTheWaitWithTheNewLineCount) {
  VirtualConsole con;
  con.mouse_open();
  con.set_time(1000);
  con.set_bar_keys({'E'});
  con.push_resize(30, 80, 1100);
  con.push_click(24, 74, 1200);
  EXPECT_THROW(con.mouse_read_event(true), ScreenResized);
  EXPECT_EQ(con.screen_lines(), 30);
  con.set_bar_keys({'E'});  // a new wait under the bar
  EXPECT_EQ(event_type(con.mouse_read_event(true)), mouse_event::kPressed);
}

TEST(VirtualConsoleAccept, LeftInAnEntryJustReachedEditsInPlace) {
  VirtualConsole con;
  Item amount = edited_entry_item(10, 43, "ZZ,ZZZ,ZZZ.99");
  amount.value = "    12,345.00";
  Screen s;
  s.items = {amount, amount};
  s.items[1].line = 11;
  con.show(s);
  con.push_key(key::kLeft);
  con.push_key('9');
  con.push_key(key::kTab);  // the next entry: Left, End, then a digit
  con.push_key(key::kLeft);
  con.push_key(key::kEnd);
  con.push_key(key::kBackspace);
  con.push_key('7');
  con.push_key(key::kEnter);
  EXPECT_EQ(con.accept(s), "000");
  EXPECT_EQ(s.items[0].value, "   912,345.00");
  EXPECT_EQ(s.items[1].value, "    12,345.07");
  EXPECT_EQ(con.beeps(), 0);
}

}  // namespace
}  // namespace velcorin
