/*
 * Drives the console model from a queue of scripted events instead of a real terminal. Each push_
 * call appends an entry carrying its release time, and input waits, output waits and clock reads
 * pull entries off the front once the clock has reached their time. Released keys and mouse events
 * go to the model's receive functions, while resizes replace the shown grid that draw_fill and
 * draw_cell write into. Inspection reads either the model's 80 x 25 grid or that shown grid, both
 * with 1-based positions.
 */
#include "platform/virtual_console.hpp"

#include <poll.h>

#include <algorithm>
#include <stdexcept>

namespace velcorin {

VirtualConsole::VirtualConsole(int lines, int cols)
    : ConsoleModel(lines, cols),
      shown_lines_(lines),
      shown_cols_(cols),
      shown_(static_cast<std::size_t>(lines * cols)) {}

// --- script ---

void VirtualConsole::set_mouse_present(bool present) { mouse_present_ = present; }

void VirtualConsole::push_key(int k, long at) {
  script_.push_back({Scripted::Kind::Key, k, {}, 0, 0, at});
}

void VirtualConsole::push_text(std::string_view text, long at) {
  for (char c : text) {
    push_key(static_cast<unsigned char>(c), at);
    // Only the first character waits for at; the rest carry -1, so each is released as soon as it
    // reaches the front of the script.
    at = -1;  // the rest follows at once
  }
}

void VirtualConsole::push_mouse(const MouseEventRecord& e, long at) {
  script_.push_back({Scripted::Kind::Mouse, 0, e, 0, 0, at});
}

void VirtualConsole::push_click(int row1, int col1, long at) {
  // Rows and columns are turned from 1-based to 0-based, and the release follows the press at
  // once.
  push_mouse(make_mouse_event(mouse_event::kPressed, row1 - 1, col1 - 1), at);
  push_mouse(make_mouse_event(mouse_event::kIdle, row1 - 1, col1 - 1));
}

void VirtualConsole::push_resize(int lines, int cols, long at) {
  script_.push_back({Scripted::Kind::Resize, 0, {}, lines, cols, at});
}

void VirtualConsole::push_unnoticed_resize(int lines, int cols, long at) {
  script_.push_back({Scripted::Kind::UnnoticedResize, 0, {}, lines, cols, at});
}

void VirtualConsole::set_date(std::string yymmdd) { date_ = std::move(yymmdd); }
void VirtualConsole::set_time(long hundredths) { time_ = hundredths; }
void VirtualConsole::set_time_step(long hundredths) { step_ = hundredths; }
long VirtualConsole::now() const { return time_; }

void VirtualConsole::release_front() {
  Scripted s = script_.front();
  script_.pop_front();
  switch (s.kind) {
    case Scripted::Kind::Key:
      receive_key(s.key);
      break;
    case Scripted::Kind::Mouse:
      receive_mouse(s.event);
      break;
    case Scripted::Kind::Resize:
    case Scripted::Kind::UnnoticedResize:
      shown_lines_ = s.lines;
      shown_cols_ = s.cols;
      shown_.assign(static_cast<std::size_t>(s.lines * s.cols), Cell{});
      // Only a noticed resize tells the model; after an unnoticed one, the model learns the new
      // size only through current_size().
      if (s.kind == Scripted::Kind::Resize) terminal_resized(s.lines, s.cols);
      break;
  }
}

bool VirtualConsole::release_due() {
  bool any = false;
  // Stops at the first entry not yet due, so a later entry with an earlier time still waits behind
  // it and script order holds.
  while (!script_.empty() && script_.front().at <= time_) {
    release_front();
    any = true;
  }
  return any;
}

bool VirtualConsole::release_next() {
  if (script_.empty()) return false;
  // The clock only moves forward, and release_due then lets out the at-once entries that follow.
  if (script_.front().at > time_) time_ = script_.front().at;
  release_front();
  release_due();
  return true;
}

bool VirtualConsole::fill_input(Wait wait, long until_hundredths) {
  if (release_due()) return true;
  if (wait == Wait::Forever) return release_next();
  if (wait == Wait::Until) {
    // The clock moves on to the time asked for (on this day: the time shown
    // wraps at midnight), or to the next scripted event before it.
    constexpr long kDay = 24L * 360000L;
    // time_ runs past midnight, so only its time of day goes to hundredths_until, and the result
    // is added to the full count.
    const long until = time_ + hundredths_until(time_ % kDay, until_hundredths);
    // An event due by the target ends the wait early, and the clock jumps to that event's time
    // instead.
    if (!script_.empty() && script_.front().at <= until) return release_next();
    time_ = std::max(time_, until);
  }
  // Waits other than Forever return true even when nothing was released.
  return true;
}

void VirtualConsole::wait_output(int fd, bool with_input) {
  // The notice reads the script; otherwise the printer is waited for.
  if (with_input && release_next()) return;
  // A timeout of -1 makes poll block until the descriptor is writable.
  pollfd p{fd, POLLOUT, 0};
  ::poll(&p, 1, -1);
}

long VirtualConsole::clock_hundredths() {
  // Returns the time before stepping: at 100 with step 1, a read returns 100 and the next one
  // returns 101.
  ++clock_reads_;
  long t = time_;
  time_ += step_;
  return t;
}

// --- drawing ---

void VirtualConsole::draw_fill(const Cell& blank) { shown_.assign(shown_.size(), blank); }

void VirtualConsole::draw_cell(int row0, int col0, const Cell& cell) {
  // Draws outside the terminal's current size are dropped, so drawing at the old size after a
  // shrink cannot write past shown_.
  if (row0 < 0 || col0 < 0 || row0 >= shown_lines_ || col0 >= shown_cols_) return;
  shown_[static_cast<std::size_t>(row0 * shown_cols_ + col0)] = cell;
}

// --- inspection ---

const Cell& VirtualConsole::cell(int line, int col) const {
  // Bounds come from the program's fixed screen, not from the terminal's size; anything outside
  // throws.
  if (line < 1 || line > CellGrid::kLines || col < 1 || col > CellGrid::kCols)
    throw std::out_of_range("cell outside the screen");
  return grid().at(line - 1, col - 1);
}

std::string VirtualConsole::row_text(int line) const { return text(line, 1, CellGrid::kCols); }

std::string VirtualConsole::text(int line, int col, int width) const {
  std::string out;
  for (int c = col; c < col + width; ++c) out += cell(line, c).ch;
  return out;
}

const Cell& VirtualConsole::shown_cell(int line, int col) const {
  if (line < 1 || line > shown_lines_ || col < 1 || col > shown_cols_)
    throw std::out_of_range("cell outside the terminal");
  return shown_[static_cast<std::size_t>((line - 1) * shown_cols_ + (col - 1))];
}

std::string VirtualConsole::shown_text(int line, int col, int width) const {
  std::string out;
  for (int c = col; c < col + width; ++c) out += shown_cell(line, c).ch;
  return out;
}

int VirtualConsole::beeps() const { return beeps_; }

// Counts entries still in the script plus those already released into the model but not yet read.
std::size_t VirtualConsole::pending_events() const { return script_.size() + queued(); }

}  // namespace velcorin
