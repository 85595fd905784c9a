#pragma once
// A calculator program's main: its two files, the terminal, the shell.

#include "platform/terminal_program.hpp"
#include "shell/calculator.hpp"

namespace velcorin {

// Runs the calculator as the program named program_name and returns the exit
// status. Refused before the screen is touched, with one line on stderr: a
// terminal that cannot be driven (status 2), "VELCORIN.DAT" held by another
// calculator (1), or not a regular file, or not to be opened (-1). When curses
// then fails to start all the same, the run ends with status -1 and its scratch
// file removed. A scratch file that cannot be removed at the end of the run is
// named on stderr, with the reason, once the terminal is given back; the
// status stays what the run gave.
int run_program(Calculator& calc, const char* program_name);

// The same on the console that make_console gives instead of the terminal's.
int run_program(Calculator& calc, const char* program_name, const ConsoleMaker& make_console);

}  // namespace velcorin
