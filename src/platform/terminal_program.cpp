/*
 * Runs a full-screen program's main in a fixed order: fill closed standard descriptors, refuse an
 * output or TERM that cannot be driven, install the signal guard, then, inside run_guarded,
 * prepare, make the console, run and restore the terminal.
 */
#include "platform/terminal_program.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/run.hpp"
#include "platform/standard_descriptors.hpp"
#include "platform/terminal_check.hpp"
#include "platform/terminal_guard.hpp"

namespace velcorin {

int run_terminal_program(const char* name, const std::function<std::optional<int>()>& prepare,
                         const std::function<int(Console&)>& run,
                         const ConsoleMaker& make_console) {
  // First of all: until a closed standard descriptor holds /dev/null, any
  // file opened would take its place (see standard_descriptors.hpp).
  if (int err = fill_closed_standard_descriptors()) {
    std::fprintf(stderr, "%s: cannot open /dev/null for a closed standard descriptor: %s\n", name,
                 std::strerror(err));
    return -1;
  }
  set_program_name(name);
  std::optional<std::string> refusal = output_refusal(STDOUT_FILENO);
  // TERM is looked at only when the output passed, so the first refusal found is the one reported.
  if (!refusal) refusal = terminal_refusal(std::getenv("TERM"));
  if (refusal) {
    std::fprintf(stderr, "%s: %s\n", name, refusal->c_str());
    return kTerminalRefusedStatus;
  }
  install_signal_guard();
  return run_guarded([&] {
    // A status from prepare ends the run before any console exists, so the screen is never
    // touched.
    if (std::optional<int> refused = prepare()) return *refused;
    std::unique_ptr<Console> console = make_console();
    int status = run(*console);
    restore_terminal();
    return status;
  });
}

}  // namespace velcorin
