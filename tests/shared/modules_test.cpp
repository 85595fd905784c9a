/*
 * Exercises the module table that register_shared_modules fills for one VirtualConsole. Modules
 * are called by name with a list of character buffers, fill those buffers or draw on the console,
 * and return an integer status. The first test runs a calculator's start-up in order and checks
 * what each call leaves behind. It also checks that modules never unloaded stay loaded. The second
 * test shows that every module throws std::logic_error on a wrong number of arguments.
 */
#include "shared/modules.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/virtual_console.hpp"
#include "shared/date_block.hpp"
#include "shared/mouse_event_block.hpp"

namespace velcorin {
namespace {

// A calculator's start-up through the module table: today's date, the mouse
// check, the centred title, the frame, then one click.
TEST(SharedModulesTest, StartUpByProgramName) {
  VirtualConsole console;
  ModuleTable table;
  register_shared_modules(table, console);

  DateBlock date_block;
  EXPECT_EQ(table.call("DATER2", {date_block.span()}), 0);
  // The six characters at kTodayMm hold the console's default date written month first.
  EXPECT_EQ(date_block.field(DateBlock::kTodayMm, 6), "061526");

  MouseEventBlock mouse = MouseEventBlock::calculator_initial();
  EXPECT_EQ(table.call("LQMOUSEW", {mouse.span()}), 25);
  table.unload("LQMOUSEW");
  EXPECT_EQ(mouse.mouse_flag(), 'Y');
  mouse.init_only_flag() = 'N';

  // The title has 27 characters, so 13 of its 40 places are spare. LQCENTER centres it in place
  // with 7 before and 6 after, which is why the text starts at column 21 + 7 = 28.
  std::string width = "040", title = pad_to("Amortization Schedule V2.00", 40);
  EXPECT_EQ(table.call("LQCENTER", {width, title}), 0);
  table.unload("LQCENTER");

  std::string tag = "TvlAmort", name = "Screen1", label(30, ' ');
  EXPECT_EQ(table.call("STDBORDR", {date_block.span(), tag, name, title, label}), 0);
  EXPECT_EQ(console.text(2, 21, 40), title);
  EXPECT_EQ(console.text(2, 28, 27), "Amortization Schedule V2.00");
  // The time comes from the date block that DATER2 filled, not from a fresh clock read.
  EXPECT_EQ(console.text(3, 71, 8), "09:15:37");

  console.push_click(24, 74, console.now() + 100);
  EXPECT_EQ(table.call("LQMOUSEW", {mouse.span()}), 25);
  table.unload("LQMOUSEW");
  EXPECT_EQ(mouse.click_row(), "24");
  EXPECT_EQ(mouse.click_col(), "74");
  EXPECT_TRUE(table.is_loaded("DATER2"));
  EXPECT_TRUE(table.is_loaded("STDBORDR"));
}

// The first test shows the counts each module accepts: DATER2 one, LQCENTER two, STDBORDR five and
// LQMOUSEW one.
TEST(SharedModulesTest, WrongArgumentCountIsAProgrammingError) {
  VirtualConsole console;
  ModuleTable table;
  register_shared_modules(table, console);
  DateBlock date_block;
  std::string extra(3, '0');
  EXPECT_THROW(table.call("DATER2", {date_block.span(), extra}), std::logic_error);
  EXPECT_THROW(table.call("STDBORDR", {date_block.span()}), std::logic_error);
  EXPECT_THROW(table.call("LQCENTER", {extra}), std::logic_error);
  EXPECT_THROW(table.call("LQMOUSEW", {}), std::logic_error);
}

}  // namespace
}  // namespace velcorin
