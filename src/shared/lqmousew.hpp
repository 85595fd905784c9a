#pragma once
// LQMOUSEW: waits for one click of mouse button 1 and returns its 1-based row
// and column in the MOUSE-EVENT-BLOCK; also a check-only mode, a release mode,
// pointer moves, a double-click report and a message for a missing mouse. Every
// call returns the screen's line count.

#include <memory>
#include <span>
#include <string>
#include <utility>

#include "platform/console.hpp"
#include "platform/module_table.hpp"
#include "shared/mouse_event_block.hpp"

namespace velcorin {

class Lqmousew {
 public:
  static constexpr std::uint16_t kEventMask = 3;  // movement and button 1
  static constexpr long kDoubleClickWindow = 50;  // hundredths, from the release
  static constexpr long kFlushMinimum = 10;       // hundredths per flush

  explicit Lqmousew(Console& console) : console_(console) {}

  // READ-CLICK. Returns the screen's line count in every mode.
  int read_click(std::span<char, MouseEventBlock::kSize> block);
  int read_click(MouseEventBlock& block) {
    return read_click(block.span().first<MouseEventBlock::kSize>());
  }

 private:
  void begin_call(std::span<char, MouseEventBlock::kSize> block);
  void move_pointer_to_preset();
  void place_pointer_after_click();
  void report_click();
  void open_mouse();
  void flush_input();
  void wait_click();
  void wait_press_release(bool wait);
  void next_mouse_event(bool wait);
  void drain_keys();
  void hide_text_cursor();
  void show_mouse_message();
  bool flag(std::size_t offset, char letter) const { return block_[offset] == letter; }
  long elapsed_since_start();

  Console& console_;
  char* block_ = nullptr;  // the caller's MOUSE-EVENT-BLOCK during a call
  // Working fields, from their initial values on every call.
  MouseEventRecord mouse_event_{};
  MouseEventRecord press_event_{};
  MouseEventRecord click_event_{};
  std::pair<int, int> pointer_position_{};
  std::pair<int, int> saved_position_{};
  std::string start_time_;
};

// The module adapter: one argument, the MOUSE-EVENT-BLOCK.
std::unique_ptr<Module> make_lqmousew_module(Console& console);

}  // namespace velcorin
