#include "platform/virtual_console.hpp"

#include <cstdio>
#include <stdexcept>

#include "platform/accept_engine.hpp"

namespace velcorin {

namespace {
constexpr long kDay = 24L * 360000L;
}

// The accept engine's view of the virtual console: keys from the script,
// drawing into the grid.
class VirtualConsole::Accept : public AcceptIo {
 public:
  explicit Accept(VirtualConsole& c) : c_(c) {}
  int next_key() override {
    c_.release_due();
    while (c_.keys_.empty())
      if (!c_.release_next()) throw InputClosed();
    int k = c_.keys_.front();
    c_.keys_.pop_front();
    return k;
  }
  void beep() override { c_.beep(); }
  void draw_entry(const Screen& screen, const Item& item) override {
    c_.paint(item, item.line, item.col, screen.fg, screen.bg);
  }
  void place_cursor(int line, int col) override {
    c_.cursor_hidden_ = false;
    c_.cursor_row_ = line - 1;
    c_.cursor_col_ = col - 1;
  }

 private:
  VirtualConsole& c_;
};

VirtualConsole::VirtualConsole(int lines, int cols)
    : lines_(lines), cols_(cols), cells_(static_cast<std::size_t>(lines * cols)) {}

// --- script ---

void VirtualConsole::set_mouse_present(bool present) { mouse_present_ = present; }

void VirtualConsole::push_key(int k, long at) { script_.push_back({false, k, {}, at}); }

void VirtualConsole::push_text(std::string_view text, long at) {
  for (char c : text) {
    push_key(static_cast<unsigned char>(c), at);
    at = -1;  // the rest follows at once
  }
}

void VirtualConsole::push_mouse(const MouseEventRecord& e, long at) {
  script_.push_back({true, 0, e, at});
}

void VirtualConsole::push_click(int row1, int col1, long at) {
  push_mouse(make_mouse_event(mouse_event::kPressed, row1 - 1, col1 - 1), at);
  push_mouse(make_mouse_event(mouse_event::kIdle, row1 - 1, col1 - 1));
}

void VirtualConsole::set_date(std::string yymmdd) { date_ = std::move(yymmdd); }
void VirtualConsole::set_time(long hundredths) { time_ = hundredths; }
void VirtualConsole::set_time_step(long hundredths) { step_ = hundredths; }
long VirtualConsole::now() const { return time_; }

void VirtualConsole::release_front() {
  Scripted s = script_.front();
  script_.pop_front();
  if (s.is_mouse)
    mouse_.push_back(s.event);
  else
    keys_.push_back(s.key);
}

void VirtualConsole::release_due() {
  while (!script_.empty() && script_.front().at <= time_) release_front();
}

bool VirtualConsole::release_next() {
  if (script_.empty()) return false;
  if (script_.front().at > time_) time_ = script_.front().at;
  release_front();
  release_due();
  return true;
}

// --- inspection ---

const Cell& VirtualConsole::cell(int line, int col) const {
  if (line < 1 || line > lines_ || col < 1 || col > cols_)
    throw std::out_of_range("cell outside the screen");
  return cells_[static_cast<std::size_t>((line - 1) * cols_ + (col - 1))];
}

std::string VirtualConsole::row_text(int line) const { return text(line, 1, cols_); }

std::string VirtualConsole::text(int line, int col, int width) const {
  std::string out;
  for (int c = col; c < col + width; ++c) out += cell(line, c).ch;
  return out;
}

int VirtualConsole::beeps() const { return beeps_; }
int VirtualConsole::mouse_open_count() const { return open_count_; }
bool VirtualConsole::cursor_hidden() const { return cursor_hidden_; }
std::pair<int, int> VirtualConsole::cursor() const { return {cursor_row_, cursor_col_}; }
bool VirtualConsole::pointer_shown() const { return pointer_shown_; }
std::pair<int, int> VirtualConsole::pointer() const { return {pointer_row_, pointer_col_}; }
std::size_t VirtualConsole::pending_events() const {
  return script_.size() + keys_.size() + mouse_.size();
}

// --- screen ---

// Colours: the item's own, else the screen's; without either the text is grey
// and the cell keeps the background it had. Cells outside the grid are cut.
void VirtualConsole::paint(const Item& item, int line, int col, std::optional<Color> screen_fg,
                           std::optional<Color> screen_bg) {
  std::optional<Color> fg = item.fg ? item.fg : screen_fg;
  std::optional<Color> bg = item.bg ? item.bg : screen_bg;
  if (item.kind == ItemKind::Clear) {
    for (Cell& c : cells_)
      c = Cell{' ', fg.value_or(Color::Grey), bg.value_or(Color::Black), item.display_attr};
    return;
  }
  int width = item.width > 0 ? item.width : static_cast<int>(item.value.size());
  if (line < 1 || line > lines_) return;
  for (int i = 0; i < width; ++i) {
    int c = col + i;
    if (c < 1 || c > cols_) continue;
    Cell& cell = cells_[static_cast<std::size_t>((line - 1) * cols_ + (c - 1))];
    cell.ch = i < static_cast<int>(item.value.size()) ? item.value[i] : ' ';
    cell.fg = fg.value_or(Color::Grey);
    if (bg) cell.bg = *bg;
    cell.bold = item.display_attr;
  }
}

void VirtualConsole::show(const Screen& screen) {
  for (const Item& item : screen.items) paint(item, item.line, item.col, screen.fg, screen.bg);
}

std::string VirtualConsole::accept(Screen& screen) {
  bool was_hidden = cursor_hidden_;
  Accept io(*this);
  try {
    key_status_ = accept_screen(screen, io);
  } catch (...) {
    cursor_hidden_ = was_hidden;
    throw;
  }
  // The cursor shows in the field while the user types; afterwards its
  // visibility is what it was before the accept.
  cursor_hidden_ = was_hidden;
  return key_status_;
}

std::string VirtualConsole::key_status() const { return key_status_; }

void VirtualConsole::display_at(int line, int col, const Item& item) {
  paint(item, line, col, std::nullopt, std::nullopt);
}

int VirtualConsole::screen_lines() { return lines_; }
void VirtualConsole::beep() { ++beeps_; }

// --- mouse ---

int VirtualConsole::mouse_open() {
  if (!mouse_present_) return 1;
  ++open_count_;
  return 0;
}

std::uint16_t VirtualConsole::mouse_get_mask() { return mask_; }
void VirtualConsole::mouse_set_mask(std::uint16_t mask) { mask_ = mask; }
void VirtualConsole::mouse_show() { pointer_shown_ = true; }
void VirtualConsole::mouse_hide() { pointer_shown_ = false; }

MouseEventRecord VirtualConsole::mouse_read_event(bool wait) {
  release_due();
  if (wait)
    while (mouse_.empty())
      if (!release_next()) throw InputClosed();
  if (mouse_.empty()) return MouseEventRecord{};
  MouseEventRecord e = mouse_.front();
  mouse_.pop_front();
  // The event reports only the states under the mask; the pointer follows
  // the mouse.
  std::uint16_t type = event_type(e) & mask_;
  e[0] = static_cast<std::uint8_t>(type >> 8);
  e[1] = static_cast<std::uint8_t>(type);
  pointer_row_ = event_row(e);
  pointer_col_ = event_col(e);
  return e;
}

void VirtualConsole::mouse_set_position(int row0, int col0) {
  pointer_row_ = row0;
  pointer_col_ = col0;
}

std::pair<int, int> VirtualConsole::mouse_get_position() { return {pointer_row_, pointer_col_}; }

void VirtualConsole::mouse_close() {
  if (open_count_ > 0) --open_count_;
}

// --- keyboard and cursor ---

bool VirtualConsole::test_key_waiting() {
  release_due();
  return !keys_.empty();
}

int VirtualConsole::read_key() {
  release_due();
  if (keys_.empty()) return 0;
  int k = keys_.front();
  keys_.pop_front();
  return k;
}

int VirtualConsole::wait_key() {
  Accept io(*this);
  return io.next_key();
}

void VirtualConsole::set_cursor(std::uint8_t row, std::uint8_t col) {
  if (row == 0xFF && col == 0xFF) {
    cursor_hidden_ = true;
    return;
  }
  cursor_hidden_ = false;
  cursor_row_ = row;
  cursor_col_ = col;
}

// --- clock ---

std::string VirtualConsole::read_date() { return date_; }

std::string VirtualConsole::read_time() {
  long t = ((time_ % kDay) + kDay) % kDay;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02ld%02ld%02ld%02ld", t / 360000, t / 6000 % 60, t / 100 % 60,
                t % 100);
  time_ += step_;
  return buf;
}

}  // namespace velcorin
