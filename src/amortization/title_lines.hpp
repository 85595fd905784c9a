#pragma once
// BUILD-TITLE-LINES: the two title lines of the printed schedule, made from
// the optional names of the input screen and centred with LQCENTER.

#include <cstdint>
#include <string>

#include "amortization/loan_input.hpp"
#include "platform/module_table.hpp"

namespace velcorin {

struct TitleLines {
  std::string line1 = std::string(78, ' ');  // TITLE-LINE-1 X(78)
  std::string line2 = std::string(78, ' ');  // TITLE-LINE-2 X(78)
};

// Builds both lines and centres each through LQCENTER (width "078"), unloading
// the module after each call; return_code takes each call's result.
TitleLines build_title_lines(const LoanNames& names, ModuleTable& modules,
                             std::int32_t& return_code);

}  // namespace velcorin
