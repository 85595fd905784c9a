#pragma once
// LQCENTER: centres a text in place within its first W positions.

#include <memory>
#include <span>
#include <string_view>

#include "platform/module_table.hpp"

namespace velcorin {

class Lqcenter {
 public:
  // CENTER-FIELD. width is CENTER-WIDTH, three digit characters "003" to
  // "300"; only positions 1 to W of text are read or written. Returns 0.
  int center_field(std::string_view width, std::span<char> text);
};

// The module adapter: CENTER-WIDTH (3 characters), CENTER-TEXT (at least W).
std::unique_ptr<Module> make_lqcenter_module();

}  // namespace velcorin
