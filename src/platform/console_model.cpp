#include "platform/console_model.hpp"

#include <algorithm>

#include "platform/clock_text.hpp"

namespace velcorin {

namespace {

// A wait is under way: keys that arrive now choose a label of the bar, if one
// is set, or are dropped.
class BarWait {
 public:
  explicit BarWait(InputQueue& queue) : q_(queue) { q_.set_waiting(true); }
  ~BarWait() { q_.set_waiting(false); }
  BarWait(const BarWait&) = delete;
  BarWait& operator=(const BarWait&) = delete;

 private:
  InputQueue& q_;
};

}  // namespace

// --- drawing ---

void ConsoleModel::show(const Screen& screen) {
  for (const Item& item : screen.items)
    grid_.paint(item, item.line, item.col, screen.fg, screen.bg);
  update();
}

void ConsoleModel::display_at(int line, int col, const Item& item) {
  grid_.paint(item, line, col, std::nullopt, std::nullopt);
  update();
}

void ConsoleModel::draw_entry(const Screen& screen, const Item& item) {
  grid_.paint(item, item.line, item.col, screen.fg, screen.bg);
}

void ConsoleModel::place_cursor(int line, int col) {
  cursor_hidden_ = false;
  cursor_row_ = line - 1;
  cursor_col_ = col - 1;
  update();
}

void ConsoleModel::set_cursor(std::uint8_t row, std::uint8_t col) {
  if (row == 0xFF && col == 0xFF) {
    cursor_hidden_ = true;
  } else {
    cursor_hidden_ = false;
    cursor_row_ = row;
    cursor_col_ = col;
  }
  update();
}

std::string ConsoleModel::accept(Screen& screen) {
  // The cursor shows in the field while the user types; afterwards its
  // visibility is what it was before the accept.
  struct PutBack {
    ConsoleModel& m;
    bool was_hidden;
    ~PutBack() {
      m.cursor_hidden_ = was_hidden;
      m.present();
    }
  } put_back{*this, cursor_hidden_};
  key_status_ = accept_screen(screen, *this);
  return key_status_;
}

// The terminal's signals are not looked at here: they reach the program only
// in its waits, and each wait acts on them before it returns.
void ConsoleModel::update() { present(); }

void ConsoleModel::present() {
  if (too_small()) {
    if (!notice_shown_ || repaint_) draw_notice();
    notice_shown_ = true;
    repaint_ = false;
    grid_.take_changes();  // the grid is drawn whole when the notice goes
    return;
  }
  const bool from_scratch = repaint_ || notice_shown_;
  const int rows = std::min(lines_, CellGrid::kLines);
  const int cols = std::min(cols_, CellGrid::kCols);
  if (from_scratch || grid_.cleared()) {
    draw_fill(grid_.backdrop());
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c) draw_cell(r, c, grid_.at(r, c));
  } else {
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c)
        if (grid_.changed(r, c)) draw_cell(r, c, grid_.at(r, c));
  }
  grid_.take_changes();
  draw_cursor(!cursor_hidden_, cursor_row_, cursor_col_);
  draw_flush(from_scratch);
  repaint_ = notice_shown_ = false;
}

void ConsoleModel::draw_notice() {
  std::vector<std::string_view> text;
  if (cols_ >= static_cast<int>(kNotice.size())) {
    text = {kNotice, kNoticeEsc};
  } else {
    const std::size_t cut = kNotice.find(" to ");
    text = {kNotice.substr(0, cut), kNotice.substr(cut + 1), kNoticeEsc};
  }
  draw_fill(Cell{});
  const int top = std::max(0, (lines_ - static_cast<int>(text.size())) / 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int row0 = top + static_cast<int>(i);
    if (row0 >= lines_) break;
    const int left = std::max(0, (cols_ - static_cast<int>(text[i].size())) / 2);
    for (std::size_t j = 0; j < text[i].size() && left + static_cast<int>(j) < cols_; ++j)
      draw_cell(row0, left + static_cast<int>(j),
                Cell{text[i][j], Color::Grey, Color::Black, false});
  }
  draw_cursor(false, 0, 0);
  draw_flush(true);
}

void ConsoleModel::wait_for_output(int fd) {
  // The notice says that Esc ends the program, also while a print run waits
  // for a printer that takes nothing: the input is read while it shows. The
  // other keys do nothing there. Otherwise keys wait for the program.
  wait_output(fd, too_small());
  if (leave_) throw LeaveRequested();
}

int ConsoleModel::screen_lines() {
  // A size change that came since the last wait counts.
  look_at_signals();
  return lines_;
}

// --- input ---

void ConsoleModel::receive_key(int k) {
  if (k == key::kRedraw) {
    const std::pair<int, int> size = current_size();
    terminal_resized(size.first, size.second);  // repaints whole, or shows the notice
    return;
  }
  if (too_small()) {
    // Nothing on the screen can be seen or worked: keys do nothing, except
    // Esc, the way out the notice names.
    if (k == key::kEsc) leave_ = true;
    return;
  }
  queue_.push_key(k);
}

void ConsoleModel::receive_mouse(const MouseEventRecord& e) {
  if (too_small()) return;
  // A press or a movement outside the 80 x 25 screen (a larger terminal) is
  // not one on the screen. A release still ends a press.
  const bool outside = event_row(e) >= CellGrid::kLines || event_col(e) >= CellGrid::kCols;
  if (outside && event_type(e) != mouse_event::kIdle) return;
  queue_.push_mouse(e);
}

void ConsoleModel::terminal_resized(int lines, int cols) {
  if (lines != lines_ || cols != cols_) {
    lines_ = lines;
    cols_ = cols;
    queue_.note_resize();
  }
  repaint_ = true;
  present();
}

bool ConsoleModel::fill(Wait wait, long until_hundredths) {
  const bool more = fill_input(wait, until_hundredths);
  if (leave_) throw LeaveRequested();
  return more;
}

int ConsoleModel::next_key() {
  for (;;) {
    if (queue_.has_key()) return queue_.pop_key();
    if (!fill(Wait::Forever)) throw InputClosed();
  }
}

bool ConsoleModel::test_key_waiting() {
  if (!queue_.has_key()) fill(Wait::None);
  return queue_.has_key();
}

int ConsoleModel::read_key() {
  if (!queue_.has_key()) fill(Wait::None);
  return queue_.pop_key();
}

int ConsoleModel::wait_key() {
  if (!queue_.bar_set()) return next_key();
  // A bar worked from the keyboard alone (no mouse) waits for one of its own
  // keys. The others are dropped as they arrive, as under a waiting click
  // read: a flood of them costs no more than reading it, instead of a round
  // of the bar for each key.
  if (auto k = queue_.pop_bar_key()) return *k;
  BarWait waiting(queue_);
  for (;;) {
    if (auto k = queue_.chosen_key()) return *k;
    if (!fill(Wait::Forever)) throw InputClosed();
  }
}

// --- mouse ---

int ConsoleModel::mouse_open() {
  if (open_count_ > 0) {
    ++open_count_;
    return 0;
  }
  if (!open_mouse_reporting()) return 1;
  open_count_ = 1;
  return 0;
}

void ConsoleModel::mouse_close() {
  if (open_count_ > 0 && --open_count_ == 0) close_mouse_reporting();
}

MouseEventRecord ConsoleModel::mouse_read_event(bool wait) {
  if (wait) {
    BarWait waiting(queue_);
    fill(Wait::None);
    while (!queue_.has_mouse()) {
      if (auto k = queue_.chosen_key()) throw BarKeyPressed(*k);
      if (queue_.resized()) throw ScreenResized();
      if (!fill(Wait::Forever)) throw InputClosed();
    }
  } else {
    fill(Wait::None);
  }
  if (!queue_.has_mouse()) return MouseEventRecord{};
  MouseEventRecord e = queue_.pop_mouse();
  // The event reports only the states under the mask; the pointer follows
  // the mouse.
  const std::uint16_t type = event_type(e) & mask_;
  e[0] = static_cast<std::uint8_t>(type >> 8);
  e[1] = static_cast<std::uint8_t>(type);
  pointer_ = {event_row(e), event_col(e)};
  return e;
}

void ConsoleModel::wait_input(long until_hundredths) {
  if (queue_.has_mouse() || queue_.has_key()) return;
  if (until_hundredths >= 0) {
    fill(Wait::Until, until_hundredths);
  } else if (!fill(Wait::Forever)) {
    throw InputClosed();
  }
}

// --- clock ---

long ConsoleModel::hundredths_until(long now, long until) {
  constexpr long kDay = 24L * 360000L;
  const long ahead = std::min(until, kDay) - now;
  return ahead > kDay / 2 ? 0 : std::max(0L, ahead);
}

std::string ConsoleModel::read_time() { return time_text(clock_hundredths()); }

}  // namespace velcorin
