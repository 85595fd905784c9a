#pragma once
// The frame of a full-screen program's main: closed standard descriptors
// filled (see standard_descriptors.hpp), the terminal checked before anything
// is made, the signal guard, the work to do before the screen is taken, the
// curses console, the run, and the top level that nothing escapes (see
// run_guarded).

#include <functional>
#include <memory>
#include <optional>

#include "platform/console.hpp"

namespace velcorin {

// The exit status of a run refused because the terminal cannot be driven
// (see terminal_check.hpp). Distinct from every other ending: 0 (Esc), 1
// (another calculator holds the scratch file), 255 (a fatal error) and the
// screen's line count after Exit, which is at least 24 wherever the menu bar
// on line 24 can be seen and clicked; 2 is also the customary status of a
// program that cannot run as it was started.
inline constexpr int kTerminalRefusedStatus = 2;

// Makes the console the program runs on; throws when the terminal cannot be
// taken after all (curses fails to start, as for a screen too large to hold).
using ConsoleMaker = std::function<std::unique_ptr<Console>()>;

// name: the program's name for its reports. prepare: runs before the screen is
// touched; a status it returns ends the run with that status (after its own
// message on stderr). run: the program on the console; its result is the exit
// status. make_console: the terminal's console (make_curses_console), or a
// test's stand-in.
int run_terminal_program(const char* name, const std::function<std::optional<int>()>& prepare,
                         const std::function<int(Console&)>& run, const ConsoleMaker& make_console);

}  // namespace velcorin
