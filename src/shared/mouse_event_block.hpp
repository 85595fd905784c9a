/*
 * Names the 0-based byte offsets of the 100-character LQMOUSEW block and gives typed access to the
 * few fields other code reads. Flags are single letters, row and column fields two digits each,
 * and the init status two binary bytes at 15 and 16.
 */
#pragma once
// MOUSE-EVENT-BLOCK: the 100-character record of LQMOUSEW.

#include "platform/char_record.hpp"

namespace velcorin {

struct MouseEventBlock : CharRecord<100> {
  static constexpr std::size_t kPresetFlag = 0, kHideFlag = 1, kAfterMode = 2, kPresetRow = 3,
                               kPresetCol = 5, kAfterRow = 7, kAfterCol = 9, kClickRow = 11,
                               kClickCol = 13, kInitStatus = 15, kInitOnlyFlag = 17,
                               kMouseFlag = 18, kDoubleEnable = 19, kDoubleFlag = 20,
                               kReleaseFlag = 21, kMessageFlag = 22;

  // Blanks, except the calculators' initial flags when asked for.
  MouseEventBlock() = default;
  // The calculators' starting block is check-only (init-only Y), hides the pointer after a click
  // (hide Y) and shows no missing-mouse message (message N); every other byte stays blank.
  static MouseEventBlock calculator_initial() {
    MouseEventBlock b;
    b.bytes[kHideFlag] = 'Y';
    b.bytes[kInitOnlyFlag] = 'Y';
    b.bytes[kMessageFlag] = 'N';
    return b;
  }
  std::string_view click_row() const { return field(kClickRow, 2); }
  std::string_view click_col() const { return field(kClickCol, 2); }
  char mouse_flag() const { return bytes[kMouseFlag]; }
  char& init_only_flag() { return bytes[kInitOnlyFlag]; }
};

}  // namespace velcorin
