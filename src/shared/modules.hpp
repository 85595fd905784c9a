#pragma once
// The four shared modules, reached by program name:
//   "DATER2"   (DATE-BLOCK)                                   -> 0
//   "STDBORDR" (DATE-BLOCK, tag 8, screen name 7, title 40, label 30) -> 0
//   "LQCENTER" (CENTER-WIDTH 3, CENTER-TEXT up to 300)       -> 0
//   "LQMOUSEW" (MOUSE-EVENT-BLOCK 100)                        -> screen lines

#include "platform/console.hpp"
#include "platform/module_table.hpp"

namespace velcorin {

void register_shared_modules(ModuleTable& table, Console& console);

}  // namespace velcorin
