#pragma once
// STDBORDR: the standard 80 x 25 frame: a cleared screen, the blue double-line
// border with the separator under the two header lines, and the header with
// program tag, title, screen name, label, date and time.

#include <memory>
#include <span>
#include <string_view>

#include "platform/console.hpp"
#include "platform/module_table.hpp"
#include "platform/screen.hpp"
#include "shared/date_block.hpp"

namespace velcorin {

class Stdbordr {
 public:
  static constexpr std::size_t kProgramTagSize = 8, kScreenNameSize = 7, kTitleSize = 40,
                               kLabelSize = 30;

  explicit Stdbordr(Console& console);

  // DRAW-FRAME. The date and time come from the caller's DATE-BLOCK (its last
  // DATER2 call), never from the clock. Each text is shown as passed, cut or
  // blank-padded to its field's width. Returns 0.
  int draw_frame(std::span<const char, DateBlock::kSize> date_block, std::string_view program_tag,
                 std::string_view screen_name, std::string_view title, std::string_view label);
  int draw_frame(const DateBlock& date_block, std::string_view program_tag,
                 std::string_view screen_name, std::string_view title, std::string_view label) {
    return draw_frame(std::span<const char, DateBlock::kSize>(date_block.bytes), program_tag,
                      screen_name, title, label);
  }

 private:
  Console& console_;
  Screen clear_screen_;
  Screen border_screen_;
  Screen corner_screen_;
  Screen frame_header_screen_;
};

// The module adapter: DATE-BLOCK (106), FRAME-PROGRAM-TAG (8), FRAME-SCREEN-NAME
// (7), FRAME-TITLE (40), FRAME-LABEL (30).
std::unique_ptr<Module> make_stdbordr_module(Console& console);

}  // namespace velcorin
