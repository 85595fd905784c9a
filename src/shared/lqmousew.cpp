#include "shared/lqmousew.hpp"

#include <cstdlib>
#include <stdexcept>

#include "platform/screen.hpp"

namespace velcorin {
namespace {

using B = MouseEventBlock;

// A 1-based two-digit position field as a 0-based platform coordinate. The
// fields are not checked; a character other than a digit counts as 0, and
// "00" (or worse) goes to the first row or column rather than off the screen.
int zero_based(const char* field) {
  const auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : 0; };
  const int v = digit(field[0]) * 10 + digit(field[1]) - 1;
  return v < 0 ? 0 : v;
}

// A 0-based platform coordinate as a 1-based two-digit field.
void put_one_based(char* field, int v) {
  v = (v + 1) % 100;
  field[0] = static_cast<char>('0' + v / 10);
  field[1] = static_cast<char>('0' + v % 10);
}

// HHMMSShh as hundredths of a second since midnight.
long hundredths(const std::string& t) {
  if (t.size() < 8) throw std::logic_error("read_time returned " + t);
  const auto pair = [&](std::size_t i) { return (t[i] - '0') * 10L + (t[i + 1] - '0'); };
  return pair(0) * 360000 + pair(2) * 6000 + pair(4) * 100 + pair(6);
}

constexpr std::string_view kMouseMessage = "This Program Requires a Mouse...Esc to Exit";

}  // namespace

int Lqmousew::read_click(std::span<char, MouseEventBlock::kSize> block) {
  begin_call(block);
  // Every return gives the line count, also when there is no mouse: callers
  // lay out their screens by it.
  const int line_count = console_.screen_lines();
  open_mouse();
  // Neither of these returns closes the mouse: a check-only call leaves it
  // open for the waiting calls that follow.
  if (flag(B::kMouseFlag, 'N')) {
    if (!flag(B::kMessageFlag, 'N')) show_mouse_message();
    return line_count;
  }
  if (flag(B::kInitOnlyFlag, 'Y')) return line_count;

  hide_text_cursor();
  saved_position_ = console_.mouse_get_position();
  if (flag(B::kPresetFlag, 'Y')) move_pointer_to_preset();
  if (flag(B::kReleaseFlag, 'Y')) {
    console_.mouse_hide();
  } else {
    wait_click();
    place_pointer_after_click();
    report_click();
  }
  if (flag(B::kMouseFlag, 'Y')) console_.mouse_close();
  return line_count;
}

// The working fields start from their initial values on every call: nothing
// of one call's events may leak into the next.
void Lqmousew::begin_call(std::span<char, MouseEventBlock::kSize> block) {
  block_ = block.data();
  mouse_event_ = {};
  press_event_ = {};
  click_event_ = {};
  pointer_position_ = {};
  saved_position_ = {};
  start_time_.clear();
}

// The caller may have the pointer start at a place of its choosing, such as
// the choice it expects. The pointer is shown only for the move: it stays
// hidden until the wait for the click shows it.
void Lqmousew::move_pointer_to_preset() {
  pointer_position_ = {zero_based(block_ + B::kPresetRow), zero_based(block_ + B::kPresetCol)};
  console_.mouse_show();
  console_.mouse_set_position(pointer_position_.first, pointer_position_.second);
  console_.mouse_hide();
}

// After the click the pointer stays where it is (mode N or blank), goes back
// to where it was before the call (P), or goes to the caller's place (any
// other letter); it is hidden first when the caller asks.
void Lqmousew::place_pointer_after_click() {
  if (flag(B::kHideFlag, 'Y')) console_.mouse_hide();
  const char after_mode = block_[B::kAfterMode];
  if (after_mode == 'N' || after_mode == ' ') return;
  if (after_mode == 'P') {
    pointer_position_ = saved_position_;
  } else {
    pointer_position_ = {zero_based(block_ + B::kAfterRow), zero_based(block_ + B::kAfterCol)};
  }
  console_.mouse_set_position(pointer_position_.first, pointer_position_.second);
}

void Lqmousew::report_click() {
  put_one_based(block_ + B::kClickRow, event_row(click_event_));
  put_one_based(block_ + B::kClickCol, event_col(click_event_));
}

void Lqmousew::open_mouse() {
  block_[B::kMouseFlag] = 'Y';
  const int status = console_.mouse_open();
  // ME-INIT-STATUS: two bytes binary, low-order byte first.
  const auto bits = static_cast<std::uint16_t>(status);
  block_[B::kInitStatus] = static_cast<char>(bits & 0xFF);
  block_[B::kInitStatus + 1] = static_cast<char>(bits >> 8);
  if (status != 0) {
    block_[B::kMouseFlag] = 'N';
    return;
  }
  if (flag(B::kInitOnlyFlag, 'Y')) return;
  (void)console_.mouse_get_mask();
  console_.mouse_set_mask(kEventMask);
  flush_input();
}

// Throws away mouse events and keys until at least 0.10 s have passed.
// Between the reads the console sleeps until input comes or the time is up,
// so that the flush costs no more than the events it throws away.
void Lqmousew::flush_input() {
  hide_text_cursor();
  start_time_ = console_.read_time();
  for (;;) {
    next_mouse_event(false);
    if (elapsed_since_start() >= kFlushMinimum) break;
    console_.wait_input(hundredths(start_time_) + kFlushMinimum);
  }
}

void Lqmousew::wait_click() {
  flush_input();
  wait_press_release(true);
  click_event_ = mouse_event_;
  // The double-click window runs from the release of the click.
  start_time_ = console_.read_time();
  block_[B::kDoubleFlag] = 'N';
  for (;;) {
    wait_press_release(false);
    // The time comes first: a press read in the round that passes the window
    // is not a double click.
    if (elapsed_since_start() > kDoubleClickWindow) break;
    if (event_type(mouse_event_) == mouse_event::kPressed) {
      if (flag(B::kDoubleEnable, 'Y')) block_[B::kDoubleFlag] = 'Y';
      break;
    }
    // The window is over once more than its length has passed.
    console_.wait_input(hundredths(start_time_) + kDoubleClickWindow + 1);
  }
}

// A click is a button-1 press without movement, counted once button 1 is
// up again: a drag is not a click. Not waiting, it ends after one read unless
// that read was such a press.
void Lqmousew::wait_press_release(bool wait) {
  console_.mouse_show();
  for (;;) {
    next_mouse_event(wait);
    if (event_type(mouse_event_) == mouse_event::kPressed) break;
    if (!wait) return;
  }
  press_event_ = mouse_event_;
  do {
    next_mouse_event(wait);
  } while (event_type(mouse_event_) != mouse_event::kIdle);
  console_.mouse_hide();
  mouse_event_ = press_event_;
}

void Lqmousew::next_mouse_event(bool wait) {
  mouse_event_ = {};
  mouse_event_ = console_.mouse_read_event(wait);
  drain_keys();
}

// Keys never end a wait: every read of the mouse is followed by throwing
// away whatever was typed.
void Lqmousew::drain_keys() {
  while (console_.test_key_waiting()) (void)console_.read_key();
}

void Lqmousew::hide_text_cursor() { console_.set_cursor(0xFF, 0xFF); }

// Not wrapped at midnight: a span across it counts as nearly a whole day,
// which ends any flush or window at once.
long Lqmousew::elapsed_since_start() {
  return std::labs(hundredths(console_.read_time()) - hundredths(start_time_));
}

void Lqmousew::show_mouse_message() {
  Screen screen;
  Item blank_line = text_item(24, 2, std::string(78, ' '));
  Item message = text_item(24, 2, std::string(kMouseMessage), Color::Red);
  Item response = entry_item(ItemKind::AlphaEntry, 24, 45, 1, Color::Black);
  screen.items = {blank_line, message, response};
  console_.show(screen);
  // Whatever key ends the entry, the caller gets control back; the
  // character typed is not looked at.
  (void)console_.accept(screen);
}

namespace {

class LqmousewModule : public Module {
 public:
  explicit LqmousewModule(Console& console) : reader_(console) {}
  int call(std::span<const std::span<char>> args) override {
    if (args.size() != 1) throw std::logic_error("LQMOUSEW takes 1 argument");
    if (args[0].size() < MouseEventBlock::kSize) {
      throw std::logic_error("LQMOUSEW: MOUSE-EVENT-BLOCK too short");
    }
    return reader_.read_click(args[0].first<MouseEventBlock::kSize>());
  }

 private:
  Lqmousew reader_;
};

}  // namespace

std::unique_ptr<Module> make_lqmousew_module(Console& console) {
  return std::make_unique<LqmousewModule>(console);
}

}  // namespace velcorin
