#pragma once
// The console services every screen, the frame and the click reader rely on.
// One model (console_model.hpp) holds the 80 x 25 grid, the input queue and
// the rules of both; CursesConsole draws it on a real terminal, VirtualConsole
// runs it on a script of keys, mouse events and resizes with a settable
// clock, for tests.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/screen.hpp"

namespace velcorin {

// Key codes of READ-KEY / wait_key: printable ASCII as itself, others below.
namespace key {
constexpr int kEnter = 0x10D;
constexpr int kEsc = 0x11B;
constexpr int kTab = 0x109;
constexpr int kBackTab = 0x10A;
constexpr int kUp = 0x120;
constexpr int kDown = 0x121;
constexpr int kLeft = 0x122;
constexpr int kRight = 0x123;
constexpr int kHome = 0x124;
constexpr int kEnd = 0x125;
constexpr int kBackspace = 0x126;
constexpr int kDelete = 0x127;
constexpr int kPageUp = 0x128;
constexpr int kPageDown = 0x129;
// Ctrl-L: the console repaints the terminal; it never reaches the program.
constexpr int kRedraw = 0x12A;
// Fn is kF1 + n - 1. Terminals report Shift and Ctrl with F1-F12 as F13 and
// beyond, and those end an entry screen as any function key does.
constexpr int kFunctionKeys = 63;
constexpr int kF1 = 0x201;
constexpr int kOther = 0x2FF;  // any other control key
}  // namespace key

// The 10-byte MOUSE-READ-EVENT record: type (2 bytes), time (4), row (2),
// column (2), each big-endian binary; row and column 0-based. Under mask 3 the
// type is 0 (no button, no movement: a release, or nothing queued), 1 (moved),
// 2 (button 1 down, no movement) or 3 (moved with button 1 down).
using MouseEventRecord = std::array<std::uint8_t, 10>;

// The event types under mask 3, by name.
namespace mouse_event {
constexpr std::uint16_t kIdle = 0;     // no button, no movement: a release, or nothing queued
constexpr std::uint16_t kMoved = 1;    // moved, no button
constexpr std::uint16_t kPressed = 2;  // button 1 down, no movement
constexpr std::uint16_t kDragged = 3;  // moved with button 1 down
}  // namespace mouse_event

inline MouseEventRecord make_mouse_event(std::uint16_t type, int row0, int col0,
                                         std::uint32_t time = 0) {
  return {std::uint8_t(type >> 8),  std::uint8_t(type),      std::uint8_t(time >> 24),
          std::uint8_t(time >> 16), std::uint8_t(time >> 8), std::uint8_t(time),
          std::uint8_t(row0 >> 8),  std::uint8_t(row0),      std::uint8_t(col0 >> 8),
          std::uint8_t(col0)};
}
inline std::uint16_t event_type(const MouseEventRecord& e) {
  return std::uint16_t(e[0] << 8 | e[1]);
}
inline int event_row(const MouseEventRecord& e) { return e[6] << 8 | e[7]; }
inline int event_col(const MouseEventRecord& e) { return e[8] << 8 | e[9]; }

// Standard input reached end of file (or the test script ran out) while the
// program waited for the user. The shell ends the run as Esc would.
class InputClosed : public std::runtime_error {
 public:
  InputClosed() : std::runtime_error("input closed") {}

 protected:
  explicit InputClosed(const char* what) : std::runtime_error(what) {}
};

// Esc at the notice that asks for a larger terminal: the user leaves. The run
// ends as at end of input, but as a choice, not a failure.
class LeaveRequested : public InputClosed {
 public:
  LeaveRequested() : InputClosed("left at the small-terminal notice") {}
};

// A waiting mouse read with bar keys set ended because one of them was typed.
class BarKeyPressed : public std::exception {
 public:
  explicit BarKeyPressed(int key) : key(key) {}
  const char* what() const noexcept override { return "a key of the bar"; }
  int key;
};

// A waiting mouse read with bar keys set ended because the terminal changed
// its size: the screen's line count is to be read afresh.
class ScreenResized : public std::exception {
 public:
  const char* what() const noexcept override { return "the terminal was resized"; }
};

class Console {
 public:
  virtual ~Console() = default;

  // SHOW-SCREEN: every item with its value and colours, later over earlier.
  virtual void show(const Screen& screen) = 0;
  // ACCEPT-SCREEN on a screen already shown: the user edits its entries until
  // Enter, Esc or a function key; the entries' values are updated in place
  // (edited entries in their edited form). Returns the key status: first
  // character '0' after Enter, '1' after Esc or a function key.
  virtual std::string accept(Screen& screen) = 0;
  // GET-KEY-STATUS: the status of the last accept.
  virtual std::string key_status() const = 0;
  // DISPLAY-AT: one item at the given 1-based line and column.
  virtual void display_at(int line, int col, const Item& item) = 0;
  // GET-SCREEN-LINES.
  virtual int screen_lines() = 0;
  // A print run waits here for its printer (fd) to take more output: returns
  // once the descriptor can take more, or after the program acted on
  // something that came meanwhile (the caller tries again). The terminal is
  // followed in the meantime: a change of its size (or a stop and continue)
  // repaints the screen at the new size, or shows the notice. While the
  // notice shows, its promise holds: the input is read, and Esc throws
  // LeaveRequested; otherwise keys wait until the program reads them.
  virtual void wait_for_output(int fd) = 0;
  virtual void beep() = 0;

  // Mouse. mouse_open returns 0 when a mouse is there (also when already open;
  // opens are counted and each close releases one).
  virtual int mouse_open() = 0;
  virtual std::uint16_t mouse_get_mask() = 0;
  virtual void mouse_set_mask(std::uint16_t mask) = 0;
  virtual void mouse_show() = 0;
  virtual void mouse_hide() = 0;
  // wait: blocks (in the kernel, never spinning) until a mouse event is there.
  // Other keys do not end the wait; with bar keys set, one of those, or a
  // change of the terminal's size, ends it by throwing (see set_bar_keys).
  // Not waiting: returns at once, the oldest queued event or all ten bytes
  // zero.
  virtual MouseEventRecord mouse_read_event(bool wait) = 0;
  // The click reader has nothing to do until input comes (a key or a mouse
  // event) or the clock reads until_hundredths (HHMMSShh as hundredths since
  // midnight; -1: no time). The time was computed from a reading of the clock
  // a moment before: one from 24:00:00.00 on means midnight, where the reading
  // wraps, and when midnight passes between that reading and this call, the
  // wait ends at once (its day is over) instead of waiting for that time of
  // the next day. Blocks in the kernel until then, instead of reading the
  // clock in a loop; returns at once when input is waiting. Throws
  // InputClosed when no input can come and there is no time to wait for.
  virtual void wait_input(long until_hundredths) = 0;
  virtual void mouse_set_position(int row0, int col0) = 0;
  virtual std::pair<int, int> mouse_get_position() = 0;  // 0-based row, column
  virtual void mouse_close() = 0;

  // The keys that choose a label of the bar now shown (key:: codes and
  // printable ASCII); an empty list clears them. While they are set, a
  // waiting mouse read also ends, by throwing:
  //  - BarKeyPressed when one of those keys is typed during the wait (other
  //    keys are dropped as they arrive: the click reader would throw them
  //    away, and a flood of them must not pile up);
  //  - ScreenResized when the terminal's size changed since they were set.
  // Keys typed while the click reader flushes are thrown away as before.
  // wait_key() under bar keys returns only one of them, the first typed
  // (typed ahead or during the wait), and drops the others in the same way;
  // the next wait needs the keys set again.
  virtual void set_bar_keys(std::vector<int> keys) = 0;

  // Keyboard and cursor.
  virtual bool test_key_waiting() = 0;
  virtual int read_key() = 0;  // takes one waiting key; 0 when none
  virtual int wait_key() = 0;  // blocks until a key comes (keyboard fallback without a mouse)
  // SET-CURSOR: 0-based row and column; 0xFF 0xFF hides the cursor.
  virtual void set_cursor(std::uint8_t row, std::uint8_t col) = 0;

  // Local clock.
  virtual std::string read_date() = 0;  // YYMMDD, year modulo 100
  virtual std::string read_time() = 0;  // HHMMSShh
};

}  // namespace velcorin
