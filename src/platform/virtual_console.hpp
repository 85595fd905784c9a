#pragma once
// An 80 x 25 grid of cells with a script of keys and mouse events and a clock
// that advances as it is read, so that whole sessions run instantly in tests.
//
// Time: the clock is a count of hundredths of a second since midnight (it may
// pass 24:00:00.00, and the time shown wraps there, as a real clock does). Every read_time()
// returns the current time and then advances it by the step (default 1).
// Scripted events carry the time at which they happen (default: at once); an
// event is queued only when the clock has reached its time. A waiting read
// with nothing queued moves the clock to the next scripted event; when the
// script has nothing left for a blocking read (accept, waiting mouse read,
// wait_key), InputClosed is thrown, as at end of file on a real terminal.
// Scripted events come out in the order they were pushed: an event "at once"
// is released together with, or right after, the event scripted before it.
// The count itself runs on past midnight (8640000 is 00:00:00.00 of the next
// day, which read_time() shows modulo a day); event times are on that count.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.hpp"

namespace velcorin {

struct Cell {
  char ch = ' ';
  Color fg = Color::Grey;
  Color bg = Color::Black;
  bool bold = false;
};

class VirtualConsole : public Console {
 public:
  explicit VirtualConsole(int lines = 25, int cols = 80);

  // --- script ---
  void set_mouse_present(bool present);
  // Keys: printable characters as themselves; key:: codes for the others.
  void push_key(int k, long at = -1);  // at: hundredths since midnight; -1 = at once
  void push_text(std::string_view text, long at = -1);
  void push_mouse(const MouseEventRecord& e, long at = -1);
  // A button-1 press (type 2) then a release (type 0) at 1-based row, column.
  void push_click(int row1, int col1, long at = -1);
  // Clock.
  void set_date(std::string yymmdd);
  void set_time(long hundredths);
  void set_time_step(long hundredths);
  long now() const;

  // --- inspection ---
  const Cell& cell(int line, int col) const;  // 1-based
  std::string row_text(int line) const;       // the whole line, cols characters
  std::string text(int line, int col, int width) const;
  int beeps() const;
  int mouse_open_count() const;  // opens not yet closed
  bool cursor_hidden() const;
  std::pair<int, int> cursor() const;  // 0-based row, column of the text cursor
  bool pointer_shown() const;
  std::pair<int, int> pointer() const;  // 0-based
  std::size_t pending_events() const;   // scripted keys and mouse events not yet consumed

  // --- Console ---
  void show(const Screen& screen) override;
  std::string accept(Screen& screen) override;
  std::string key_status() const override;
  void display_at(int line, int col, const Item& item) override;
  int screen_lines() override;
  void beep() override;
  int mouse_open() override;
  std::uint16_t mouse_get_mask() override;
  void mouse_set_mask(std::uint16_t mask) override;
  void mouse_show() override;
  void mouse_hide() override;
  MouseEventRecord mouse_read_event(bool wait) override;
  void mouse_set_position(int row0, int col0) override;
  std::pair<int, int> mouse_get_position() override;
  void mouse_close() override;
  bool test_key_waiting() override;
  int read_key() override;
  int wait_key() override;
  void set_cursor(std::uint8_t row, std::uint8_t col) override;
  std::string read_date() override;
  std::string read_time() override;

 private:
  class Accept;
  void paint(const Item& item, int line, int col, std::optional<Color> screen_fg,
             std::optional<Color> screen_bg);
  void release_due();
  bool release_next();  // moves the clock to the next scripted event; false when none is left
  void release_front();

  int lines_, cols_;
  std::vector<Cell> cells_;
  struct Scripted {
    bool is_mouse;
    int key;
    MouseEventRecord event;
    long at;  // -1: at once (still after the events scripted before it)
  };
  std::deque<Scripted> script_;
  std::deque<int> keys_;
  std::deque<MouseEventRecord> mouse_;
  bool mouse_present_ = true;
  int open_count_ = 0;
  std::uint16_t mask_ = 0xFFFF;  // every event type reported until a mask is set
  bool pointer_shown_ = false;
  int pointer_row_ = 0, pointer_col_ = 0;
  bool cursor_hidden_ = false;
  int cursor_row_ = 0, cursor_col_ = 0;
  int beeps_ = 0;
  std::string key_status_ = "   ";
  std::string date_ = "260615";
  long time_ = 9 * 360000L + 15 * 6000L + 37 * 100L + 42;  // 09:15:37.42
  long step_ = 1;
};

}  // namespace velcorin
