#pragma once
// The console model run on a script, so that whole sessions run instantly in
// tests: keys, mouse events and terminal resizes come from the script, the
// clock advances as it is read, and what the terminal would show is kept in
// a grid of the terminal's size beside the program's 80 x 25 screen.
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
#include <string>
#include <string_view>
#include <vector>

#include "platform/console_model.hpp"

namespace velcorin {

class VirtualConsole : public ConsoleModel {
 public:
  // The terminal's size; the program's screen is 80 x 25 whatever it is.
  explicit VirtualConsole(int lines = 25, int cols = 80);

  // --- script ---
  void set_mouse_present(bool present);
  // Keys: printable characters as themselves; key:: codes for the others.
  void push_key(int k, long at = -1);  // at: hundredths since midnight; -1 = at once
  void push_text(std::string_view text, long at = -1);
  void push_mouse(const MouseEventRecord& e, long at = -1);
  // A button-1 press (type 2) then a release (type 0) at 1-based row, column.
  void push_click(int row1, int col1, long at = -1);
  // The terminal takes a new size; like a real one, it loses what it showed.
  void push_resize(int lines, int cols, long at = -1);
  // The terminal takes a new size without telling the program (its signal
  // went to a stopped program): only asking the terminal finds it out.
  void push_unnoticed_resize(int lines, int cols, long at = -1);
  // Clock.
  void set_date(std::string yymmdd);
  void set_time(long hundredths);
  void set_time_step(long hundredths);
  long now() const;
  long clock_reads() const { return clock_reads_; }  // how often the program read the clock

  // --- inspection of the program's screen ---
  const Cell& cell(int line, int col) const;  // 1-based
  std::string row_text(int line) const;       // the whole line, 80 characters
  std::string text(int line, int col, int width) const;
  int beeps() const;
  using ConsoleModel::cursor;  // 0-based row, column of the text cursor
  using ConsoleModel::cursor_hidden;
  using ConsoleModel::mouse_open_count;  // opens not yet closed
  using ConsoleModel::pointer;           // 0-based
  using ConsoleModel::pointer_shown;
  std::size_t pending_events() const;  // scripted keys and mouse events not yet consumed

  // --- inspection of what the terminal shows ---
  const Cell& shown_cell(int line, int col) const;  // 1-based, inside the terminal's size
  std::string shown_text(int line, int col, int width) const;
  bool shown_cursor_visible() const { return shown_cursor_visible_; }

 protected:
  bool fill_input(Wait wait, long until_hundredths) override;
  void wait_output(int fd, bool with_input) override;
  std::pair<int, int> current_size() override { return {shown_lines_, shown_cols_}; }
  long clock_hundredths() override;
  std::string clock_date() override { return date_; }
  bool open_mouse_reporting() override { return mouse_present_; }
  void close_mouse_reporting() override {}
  void draw_fill(const Cell& blank) override;
  void draw_cell(int row0, int col0, const Cell& cell) override;
  void draw_cursor(bool visible, int, int) override { shown_cursor_visible_ = visible; }
  void draw_flush(bool) override {}
  void ring() override { ++beeps_; }

 private:
  bool release_due();   // true when something was released
  bool release_next();  // moves the clock to the next scripted event; false when none is left
  void release_front();

  struct Scripted {
    enum class Kind { Key, Mouse, Resize, UnnoticedResize } kind;
    int key;
    MouseEventRecord event;
    int lines, cols;
    long at;  // -1: at once (still after the events scripted before it)
  };
  std::deque<Scripted> script_;
  bool mouse_present_ = true;
  int beeps_ = 0;
  std::string date_ = "260615";
  long time_ = 9 * 360000L + 15 * 6000L + 37 * 100L + 42;  // 09:15:37.42
  long step_ = 1;
  long clock_reads_ = 0;
  // What the terminal shows, at its size.
  int shown_lines_, shown_cols_;
  std::vector<Cell> shown_;
  bool shown_cursor_visible_ = false;
};

}  // namespace velcorin
