/*
 * Registers the four shared modules by program name; each entry is a factory, and every one but
 * LQCENTER captures the console by reference, so the console must outlive the table.
 */
#include "shared/modules.hpp"

#include "shared/dater2.hpp"
#include "shared/lqcenter.hpp"
#include "shared/lqmousew.hpp"
#include "shared/stdbordr.hpp"

namespace velcorin {

void register_shared_modules(ModuleTable& table, Console& console) {
  table.add("DATER2", [&console] { return make_dater2_module(console); });
  table.add("STDBORDR", [&console] { return make_stdbordr_module(console); });
  table.add("LQCENTER", [] { return make_lqcenter_module(); });
  table.add("LQMOUSEW", [&console] { return make_lqmousew_module(console); });
}

}  // namespace velcorin
