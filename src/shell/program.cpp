#include "shell/program.hpp"

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "platform/curses_console.hpp"
#include "platform/printer.hpp"
#include "platform/record_file.hpp"
#include "platform/run.hpp"
#include "platform/terminal_program.hpp"
#include "shell/shell.hpp"

namespace velcorin {

int run_program(Calculator& calc, const char* program_name) {
  return run_program(calc, program_name, make_curses_console);
}

int run_program(Calculator& calc, const char* program_name, const ConsoleMaker& make_console) {
  RelativeFile scratch("VELCORIN.DAT", calc.record_length());
  LinePrinter printer("LPT1");
  auto take_scratch_file = [&]() -> std::optional<int> {
    switch (scratch.acquire()) {
      case RelativeFile::Acquire::Ok:
        break;
      case RelativeFile::Acquire::Busy:
        // Two calculators in one directory would empty and delete each
        // other's results: the second one stops before touching the file or
        // the screen.
        std::fprintf(stderr, "%s: another calculator is using \"VELCORIN.DAT\" in this directory\n",
                     program_name);
        return 1;
      case RelativeFile::Acquire::Failed:
        std::fprintf(stderr, "%s: cannot open \"VELCORIN.DAT\" in this directory: %s\n",
                     program_name, scratch.failure_reason().c_str());
        return -1;
    }
    // A closed terminal, Ctrl-C or a kill ends the run as Esc does.
    scratch.remove_on_signal();
    return std::nullopt;
  };
  // curses can still fail to start on a terminal found fit (a screen too
  // large to hold, no memory left): the run then ends as for a terminal that
  // cannot be driven, leaving nothing behind.
  auto take_terminal = [&]() -> std::unique_ptr<Console> {
    try {
      return make_console();
    } catch (...) {
      scratch.delete_held();
      throw;
    }
  };
  return run_terminal_program(
      program_name, take_scratch_file,
      [&](Console& console) {
        Shell shell(calc, console, scratch, printer);
        const int status = shell.run();
        if (int err = shell.scratch_left_error()) {
          // The terminal is given back first: a line written while curses
          // shows its alternate screen would vanish with that screen.
          restore_terminal();
          std::fprintf(stderr, "%s: cannot remove \"%s\": %s\n", program_name,
                       scratch.name().c_str(), std::strerror(err));
          std::fflush(stderr);
        }
        return status;
      },
      take_terminal);
}

}  // namespace velcorin
