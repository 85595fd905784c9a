#include "shared/lqmousew.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/virtual_console.hpp"

namespace velcorin {
namespace {

using B = MouseEventBlock;

constexpr long kMidnight = 24L * 360000;

class LqmousewTest : public ::testing::Test {
 protected:
  LqmousewTest() {
    console.set_time(t0);
    console.set_time_step(1);  // one hundredth per clock read
  }

  // The calculators' block after start-up: waiting mode, pointer hidden
  // after the click, no message.
  static MouseEventBlock waiting_block() {
    MouseEventBlock b = MouseEventBlock::calculator_initial();
    b.init_only_flag() = 'N';
    return b;
  }

  VirtualConsole console;
  Lqmousew reader{console};
  // 09:15:37.42. A waiting call's two flushes last until t0 + 21.
  const long t0 = 9 * 360000L + 15 * 6000L + 37 * 100L + 42;
};

TEST_F(LqmousewTest, ClickOnLine24Column74) {
  MouseEventBlock b = waiting_block();
  console.push_click(24, 74, t0 + 100);
  EXPECT_EQ(reader.read_click(b), 25);
  EXPECT_EQ(b.click_row(), "24");
  EXPECT_EQ(b.click_col(), "74");
  EXPECT_EQ(b.mouse_flag(), 'Y');
  EXPECT_EQ(b.field(B::kInitStatus, 2), std::string(2, '\0'));
  EXPECT_EQ(b.bytes[B::kDoubleFlag], 'N');
  EXPECT_EQ(console.mouse_open_count(), 0) << "opened once, closed once";
  EXPECT_TRUE(console.cursor_hidden());
  EXPECT_FALSE(console.pointer_shown());
  // No second press: the double-click window runs 0.50 s from the release.
  EXPECT_GE(console.now(), t0 + 151);
  EXPECT_LE(console.now(), t0 + 153);
}

// The flushes and the double-click window sleep until input or their time,
// instead of reading the clock in a loop: a click read costs a few clock
// reads, not one per hundredth of the 0.70 s it lasts.
TEST_F(LqmousewTest, TimedWaitsSleepToTheirDeadlines) {
  MouseEventBlock b = waiting_block();
  console.push_click(24, 74, t0 + 100);
  reader.read_click(b);
  EXPECT_EQ(b.click_row(), "24");
  EXPECT_GE(console.now(), t0 + 151);
  EXPECT_LE(console.clock_reads(), 12);
}

TEST_F(LqmousewTest, ClickAtTheTopLeftCell) {
  MouseEventBlock b = waiting_block();
  console.push_click(1, 1, t0 + 100);
  reader.read_click(b);
  EXPECT_EQ(b.click_row(), "01");
  EXPECT_EQ(b.click_col(), "01");
}

TEST_F(LqmousewTest, PressesDuringTheTwoFlushesAreThrownAway) {
  MouseEventBlock b = waiting_block();
  console.push_click(3, 3, t0 + 5);                        // first flush
  console.push_click(4, 4, t0 + 15);                       // second flush
  console.push_mouse(make_mouse_event(2, 5, 5), t0 + 20);  // pressed in the flush,
  console.push_mouse(make_mouse_event(0, 5, 5), t0 + 40);  // released afterwards
  console.push_click(10, 20, t0 + 100);
  reader.read_click(b);
  EXPECT_EQ(b.click_row(), "10");
  EXPECT_EQ(b.click_col(), "20");
}

TEST_F(LqmousewTest, OnlyAButton1PressWithoutMovementIsAClick) {
  MouseEventBlock b = waiting_block();
  console.push_mouse(make_mouse_event(4, 1, 1), t0 + 30);  // button 2
  console.push_mouse(make_mouse_event(0, 1, 1));
  console.push_mouse(make_mouse_event(8, 1, 2), t0 + 31);  // button 3
  console.push_mouse(make_mouse_event(0, 1, 2));
  console.push_mouse(make_mouse_event(3, 2, 2), t0 + 32);  // press with movement
  console.push_mouse(make_mouse_event(0, 2, 2));
  console.push_mouse(make_mouse_event(1, 3, 3), t0 + 33);  // movement
  // A press dragged elsewhere counts where it went down, at its release.
  console.push_mouse(make_mouse_event(2, 9, 9), t0 + 40);
  console.push_mouse(make_mouse_event(3, 11, 29), t0 + 45);
  console.push_mouse(make_mouse_event(1, 12, 30), t0 + 46);
  console.push_mouse(make_mouse_event(0, 12, 30), t0 + 60);
  reader.read_click(b);
  EXPECT_EQ(b.click_row(), "10");
  EXPECT_EQ(b.click_col(), "10");
  // Counted at the release: the window started there, not at the press.
  EXPECT_GE(console.now(), t0 + 111);
}

TEST_F(LqmousewTest, KeysNeverEndAWaitAndAreThrownAway) {
  MouseEventBlock b = waiting_block();
  console.push_key('a', t0 + 5);
  console.push_key(key::kEnter, t0 + 50);
  console.push_key(key::kEsc, t0 + 60);
  console.push_click(24, 74, t0 + 100);
  console.push_text("xy", t0 + 120);  // inside the double-click window
  reader.read_click(b);
  EXPECT_EQ(b.click_row(), "24");
  EXPECT_EQ(b.click_col(), "74");
  EXPECT_EQ(console.pending_events(), 0u);
  EXPECT_FALSE(console.test_key_waiting());
}

TEST_F(LqmousewTest, SecondPressInsideTheWindow) {
  for (char enable : {'Y', 'N'}) {
    SCOPED_TRACE(enable);
    VirtualConsole vc;
    vc.set_time(t0);
    Lqmousew r(vc);
    MouseEventBlock b = waiting_block();
    b.bytes[B::kDoubleEnable] = enable;
    vc.push_click(5, 6, t0 + 100);
    vc.push_click(7, 8, t0 + 130);  // 0.30 s after the release
    r.read_click(b);
    EXPECT_EQ(b.bytes[B::kDoubleFlag], enable == 'Y' ? 'Y' : 'N');
    EXPECT_EQ(b.click_row(), "05");
    EXPECT_EQ(b.click_col(), "06");
    EXPECT_LE(vc.now(), t0 + 133) << "returns at once after the second press";
    EXPECT_EQ(vc.pending_events(), 0u);
  }
}

// The window's time test comes first: a press read in the round that passes
// 0.50 s is no double click.
TEST_F(LqmousewTest, DoubleClickWindowEdge) {
  for (long after : {50L, 51L}) {
    SCOPED_TRACE(after);
    VirtualConsole vc;
    vc.set_time(t0);
    Lqmousew r(vc);
    MouseEventBlock b = waiting_block();
    b.bytes[B::kDoubleEnable] = 'Y';
    vc.push_click(5, 6, t0 + 100);
    vc.push_click(5, 6, t0 + 100 + after);
    r.read_click(b);
    EXPECT_EQ(b.bytes[B::kDoubleFlag], after <= 50 ? 'Y' : 'N');
  }
}

TEST_F(LqmousewTest, DoubleClickWindowAcrossMidnightEndsAtOnce) {
  MouseEventBlock b = waiting_block();
  b.bytes[B::kDoubleEnable] = 'Y';
  console.set_time(kMidnight - 120);
  console.push_click(5, 6, kMidnight - 20);  // released at 23:59:59.80
  console.push_click(7, 8, kMidnight + 10);  // 0.30 s later, after midnight
  reader.read_click(b);
  EXPECT_EQ(b.click_row(), "05");
  EXPECT_EQ(b.bytes[B::kDoubleFlag], 'N');
  EXPECT_EQ(console.pending_events(), 2u) << "the second click was never read";
}

TEST_F(LqmousewTest, FlushAcrossMidnightEndsAtOnce) {
  MouseEventBlock b = waiting_block();
  // The first flush runs 23:59:59.85 to .95, the second starts at .96 and
  // ends at midnight instead of running on to 00:00:00.06.
  console.set_time(kMidnight - 15);
  console.push_click(7, 9, kMidnight + 3);
  reader.read_click(b);
  EXPECT_EQ(b.click_row(), "07");
  EXPECT_EQ(b.click_col(), "09");
}

// Midnight passes between the reader's reading of the clock and the wait
// that follows it: the wait is over (its day has ended) instead of lasting
// until that time of the new day, which threw the click away as a press of
// the flush and then waited for one that never came.
TEST_F(LqmousewTest, AWaitThatStartsAsMidnightPassesKeepsItsLength) {
  for (long before : {1L, 2L, 3L, 9L}) {
    VirtualConsole c;
    c.set_time_step(1);
    Lqmousew r{c};
    MouseEventBlock b = waiting_block();
    c.set_time(kMidnight - before);
    c.push_click(7, 9, kMidnight + 100);
    ASSERT_NO_THROW(r.read_click(b)) << before << " before midnight: the click was lost";
    EXPECT_EQ(b.click_row(), "07") << before;
    EXPECT_LT(c.now(), kMidnight + 200) << before;
  }
}

// Events that came together are all read before the flush waits again: the
// wait returns at once while any is queued. Waited past, a press and release
// left in the queue would become a click nobody made after the flush.
TEST_F(LqmousewTest, EventsQueuedDuringAFlushAreAllThrownAway) {
  MouseEventBlock b = waiting_block();
  for (int i = 0; i < 3; ++i) {
    console.push_mouse(make_mouse_event(mouse_event::kPressed, 4, 4), i == 0 ? t0 + 2 : -1);
    console.push_mouse(make_mouse_event(mouse_event::kIdle, 4, 4));
  }
  console.push_click(10, 20, t0 + 100);
  reader.read_click(b);
  EXPECT_EQ(b.click_row(), "10");
  EXPECT_EQ(b.click_col(), "20");
}

TEST_F(LqmousewTest, CheckOnlyCallLeavesTheMouseOpen) {
  MouseEventBlock b = MouseEventBlock::calculator_initial();
  console.push_click(2, 2, t0 + 100);
  EXPECT_EQ(reader.read_click(b), 25);
  EXPECT_EQ(b.mouse_flag(), 'Y');
  EXPECT_EQ(b.field(B::kInitStatus, 2), std::string(2, '\0'));
  EXPECT_EQ(b.click_row(), "  ");
  EXPECT_EQ(console.mouse_open_count(), 1);
  EXPECT_FALSE(console.cursor_hidden());
  EXPECT_EQ(console.now(), t0) << "no flush, no wait";
  EXPECT_EQ(console.pending_events(), 2u);

  b.init_only_flag() = 'N';
  reader.read_click(b);
  EXPECT_EQ(b.click_row(), "02");
  EXPECT_EQ(console.mouse_open_count(), 1);
}

TEST_F(LqmousewTest, NoMouseReturnsAtOnceWithTheLineCount) {
  VirtualConsole vc(43, 80);
  vc.set_mouse_present(false);
  Lqmousew r(vc);
  for (char init_only : {'Y', 'N'}) {
    MouseEventBlock b = MouseEventBlock::calculator_initial();
    b.init_only_flag() = init_only;
    b.set(B::kClickRow, 4, "1234");
    b.bytes[B::kDoubleFlag] = 'Q';
    EXPECT_EQ(r.read_click(b), 43);
    EXPECT_EQ(b.mouse_flag(), 'N');
    EXPECT_EQ(b.bytes[B::kInitStatus], '\x01');
    EXPECT_EQ(b.bytes[B::kInitStatus + 1], '\x00');
    EXPECT_EQ(b.field(B::kClickRow, 4), "1234");
    EXPECT_EQ(b.bytes[B::kDoubleFlag], 'Q');
  }
  EXPECT_FALSE(vc.cursor_hidden());
  EXPECT_EQ(vc.row_text(24), std::string(80, ' '));
}

TEST_F(LqmousewTest, NoMouseMessageWaitsForOneKey) {
  console.set_mouse_present(false);
  console.display_at(24, 1, text_item(24, 1, std::string(80, '#')));
  MouseEventBlock b;  // all blank: the message is shown
  console.push_key(key::kEsc);
  EXPECT_EQ(reader.read_click(b), 25);
  EXPECT_EQ(b.mouse_flag(), 'N');
  EXPECT_EQ(console.text(24, 2, 43), "This Program Requires a Mouse...Esc to Exit");
  EXPECT_EQ(console.cell(24, 2).fg, Color::Red);
  EXPECT_EQ(console.text(24, 45, 35), std::string(35, ' '));
  EXPECT_EQ(console.cell(24, 1).ch, '#');
  EXPECT_EQ(console.cell(24, 80).ch, '#');
  EXPECT_EQ(console.pending_events(), 0u);
}

TEST_F(LqmousewTest, PointerModes) {
  struct Case {
    char preset, hide, after;
    std::pair<int, int> pointer;
    bool shown;
  } cases[] = {
      {'Y', 'Y', 'P', {2, 3}, false},    // back where it was, also after a preset move
      {' ', 'Y', 'X', {19, 39}, false},  // to ME-AFTER-ROW, ME-AFTER-COL
      {' ', 'N', 'N', {23, 73}, true},   // left at the click
      {' ', 'N', ' ', {23, 73}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    VirtualConsole vc;
    vc.set_time(t0);
    vc.mouse_set_position(2, 3);
    Lqmousew r(vc);
    MouseEventBlock b = waiting_block();
    b.bytes[B::kPresetFlag] = c.preset;
    b.bytes[B::kHideFlag] = c.hide;
    b.bytes[B::kAfterMode] = c.after;
    b.set(B::kPresetRow, 8, "05102040");
    vc.push_click(24, 74, t0 + 100);
    r.read_click(b);
    EXPECT_EQ(vc.pointer(), c.pointer);
    EXPECT_EQ(vc.pointer_shown(), c.shown);
    EXPECT_EQ(b.click_row(), "24");
  }
}

TEST_F(LqmousewTest, ReleaseCallDoesNotWait) {
  MouseEventBlock b = waiting_block();
  b.bytes[B::kReleaseFlag] = 'Y';
  b.bytes[B::kPresetFlag] = 'Y';
  b.set(B::kPresetRow, 4, "0510");
  b.set(B::kClickRow, 4, "1234");
  console.push_click(2, 2, t0 + 100);
  EXPECT_EQ(reader.read_click(b), 25);
  EXPECT_EQ(b.field(B::kClickRow, 4), "1234");
  EXPECT_EQ(b.bytes[B::kDoubleFlag], ' ');
  EXPECT_EQ(console.pointer(), std::make_pair(4, 9));
  EXPECT_FALSE(console.pointer_shown());
  EXPECT_EQ(console.mouse_open_count(), 0);
  EXPECT_EQ(console.pending_events(), 2u);
  EXPECT_LT(console.now(), t0 + 100);
}

TEST_F(LqmousewTest, ModuleTakesOneBlock) {
  auto m = make_lqmousew_module(console);
  MouseEventBlock b = waiting_block();
  console.push_click(3, 4, t0 + 100);
  std::span<char> args[] = {b.span()};
  EXPECT_EQ(m->call(args), 25);
  EXPECT_EQ(b.click_row(), "03");
  EXPECT_THROW(m->call(std::span<const std::span<char>>()), std::logic_error);
  std::span<char> two[] = {b.span(), b.span()};
  EXPECT_THROW(m->call(two), std::logic_error);
}

}  // namespace
}  // namespace velcorin
