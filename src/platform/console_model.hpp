#pragma once
// One console model behind both consoles. It holds the program's 80 x 25 cell
// grid, the queue of keys and mouse events, the text cursor, the mouse state
// that the click reader keeps, and decides what the terminal shows: the grid,
// or a notice while the terminal is smaller than the screens need. An end
// supplies input, the clock and a small drawing interface: CursesConsole a
// real terminal, VirtualConsole a script and a grid of its own, for tests.
//
// The terminal is always drawn from the grid, so a resize, a Ctrl-L or the
// end of the notice repaints exactly what was there.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/accept_engine.hpp"
#include "platform/cell_grid.hpp"
#include "platform/console.hpp"
#include "platform/input_queue.hpp"

namespace velcorin {

class ConsoleModel : public Console, private AcceptIo {
 public:
  // The smallest terminal that shows the screens: line 25 may be cut, the
  // menu bar on line 24 may not.
  static constexpr int kMinLines = 24;
  static constexpr int kMinCols = 80;
  // Shown, centred, while the terminal is smaller; the first line alone, or
  // broken in two, when the terminal is narrower than it.
  static constexpr std::string_view kNotice = "Please enlarge the terminal to at least 80 x 24";
  static constexpr std::string_view kNoticeEsc = "Esc ends the program";

  // --- Console ---
  void show(const Screen& screen) override;
  std::string accept(Screen& screen) override;
  std::string key_status() const override { return key_status_; }
  void display_at(int line, int col, const Item& item) override;
  int screen_lines() override;
  void wait_for_output(int fd) override;
  void beep() override { ring(); }

  int mouse_open() override;
  std::uint16_t mouse_get_mask() override { return mask_; }
  void mouse_set_mask(std::uint16_t mask) override { mask_ = mask; }
  // A terminal has no pointer of ours to draw or move: these keep the state
  // that the click reader asks back, and the pointer follows the mouse events.
  void mouse_show() override { pointer_shown_ = true; }
  void mouse_hide() override { pointer_shown_ = false; }
  MouseEventRecord mouse_read_event(bool wait) override;
  void wait_input(long until_hundredths) override;
  void mouse_set_position(int row0, int col0) override { pointer_ = {row0, col0}; }
  std::pair<int, int> mouse_get_position() override { return pointer_; }
  void mouse_close() override;
  void set_bar_keys(std::vector<int> keys) override { queue_.set_bar_keys(std::move(keys)); }

  bool test_key_waiting() override;
  int read_key() override;
  int wait_key() override;
  void set_cursor(std::uint8_t row, std::uint8_t col) override;

  std::string read_date() override { return clock_date(); }
  std::string read_time() override;

 protected:
  ConsoleModel(int lines, int cols) : lines_(lines), cols_(cols) {}
  ConsoleModel() : ConsoleModel(CellGrid::kLines, CellGrid::kCols) {}

  // --- what an end supplies ---
  // How long fill_input may wait for input:
  // - None: takes what is there and returns at once;
  // - Until: until input came or the clock reads the given time (hundredths
  //   since midnight; a time from 24:00:00.00 on is midnight, where the
  //   clock's reading wraps);
  // - Forever: until input came.
  // Every wait also ends for the terminal's signals, which are acted on there.
  enum class Wait { None, Until, Forever };
  // Passes the input there is to receive_key, receive_mouse and
  // terminal_resized. Returns false when no more input can ever come.
  virtual bool fill_input(Wait wait, long until_hundredths = 0) = 0;
  // Waits until fd can take more output, or until something came that the
  // program acts on (a signal; input, read only while with_input); the caller
  // then tries again.
  virtual void wait_output(int fd, bool with_input) = 0;
  // Looks, without waiting, whether the terminal's signals asked anything,
  // and acts on it as every wait does: a Ctrl-Z stops the program (the
  // terminal given back first), a continue takes the terminal again, and
  // either, or a size change, repaints at the size the terminal has now.
  virtual void look_at_signals() {}
  // The terminal's size as it is now, asked afresh (Ctrl-L repaints at it, in
  // case a change went unnoticed); lines, columns.
  virtual std::pair<int, int> current_size() { return {lines_, cols_}; }
  // The time of day in hundredths of a second since midnight.
  virtual long clock_hundredths() = 0;
  // How many hundredths a wait of Wait::Until lasts when the clock reads now
  // (hundredths since midnight): until `until`, or until midnight, where the
  // reading wraps. The caller computed until from a reading a moment ago, so
  // a time more than half a day ahead was computed before midnight passed:
  // its day is over, and the wait is over too, instead of lasting until that
  // time of the new day.
  static long hundredths_until(long now, long until);
  virtual std::string clock_date() = 0;  // YYMMDD
  // Mouse reporting on (false: no mouse there) and off.
  virtual bool open_mouse_reporting() = 0;
  virtual void close_mouse_reporting() = 0;
  // Drawing, in 0-based terminal cells; the model draws only inside the
  // terminal's size.
  virtual void draw_fill(const Cell& blank) = 0;  // every cell of the terminal
  virtual void draw_cell(int row0, int col0, const Cell& cell) = 0;
  virtual void draw_cursor(bool visible, int row0, int col0) = 0;
  // Shows what was drawn; from_scratch: the terminal's content is unknown
  // (after a resize or Ctrl-L) and is to be written whole.
  virtual void draw_flush(bool from_scratch) = 0;
  virtual void ring() = 0;

  // --- what an end passes in ---
  void receive_key(int k);
  void receive_mouse(const MouseEventRecord& e);
  void terminal_resized(int lines, int cols);
  void present();

  // --- inspection ---
  const CellGrid& grid() const { return grid_; }
  std::size_t queued() const { return queue_.size(); }
  int terminal_lines() const { return lines_; }
  int terminal_cols() const { return cols_; }
  bool too_small() const { return lines_ < kMinLines || cols_ < kMinCols; }
  bool cursor_hidden() const { return cursor_hidden_; }
  std::pair<int, int> cursor() const { return {cursor_row_, cursor_col_}; }
  bool pointer_shown() const { return pointer_shown_; }
  std::pair<int, int> pointer() const { return pointer_; }
  int mouse_open_count() const { return open_count_; }

 private:
  // AcceptIo
  int next_key() override;
  void draw_entry(const Screen& screen, const Item& item) override;
  void place_cursor(int line, int col) override;

  bool fill(Wait wait, long until_hundredths = 0);
  void update();
  void draw_notice();

  CellGrid grid_;
  InputQueue queue_;
  int lines_, cols_;
  bool repaint_ = false;       // the terminal is to be drawn whole
  bool notice_shown_ = false;  // the terminal shows the notice, not the grid
  bool leave_ = false;         // Esc came while the notice showed
  std::string key_status_ = "   ";
  bool cursor_hidden_ = false;
  int cursor_row_ = 0, cursor_col_ = 0;
  int open_count_ = 0;
  std::uint16_t mask_ = 0xFFFF;  // every event type reported until a mask is set
  bool pointer_shown_ = false;
  std::pair<int, int> pointer_{0, 0};
};

}  // namespace velcorin
