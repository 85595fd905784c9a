#pragma once
// The loan calculator's slots with just enough of a shell around them: the
// shared modules on a virtual console, a date block for today and a
// RETURN-CODE, so that single slots can be tried without a whole session.

#include <cstdint>

#include "amortization/loan_calculator.hpp"
#include "platform/virtual_console.hpp"
#include "shared/date_block.hpp"
#include "shared/modules.hpp"
#include "shell/calculator.hpp"

namespace velcorin::testing {

struct LoanSlots {
  VirtualConsole console;
  ModuleTable modules;
  DateBlock date_block;
  std::int32_t return_code = -7;
  ShellContext ctx{console, modules, date_block, return_code};
  LoanCalculator calc;

  LoanSlots() {
    register_shared_modules(modules, console);
    date_block.set(DateBlock::kTodayMm, 6, "061526");  // June 15th, '26
    calc.attach(ctx);
    calc.new_input();
  }
};

}  // namespace velcorin::testing
