#include "platform/terminal_program.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/run.hpp"
#include "platform/terminal_check.hpp"
#include "platform/terminal_guard.hpp"

namespace velcorin {

int run_terminal_program(const char* name, const std::function<std::optional<int>()>& prepare,
                         const std::function<int(Console&)>& run,
                         const ConsoleMaker& make_console) {
  set_program_name(name);
  std::optional<std::string> refusal = output_refusal(STDOUT_FILENO);
  if (!refusal) refusal = terminal_refusal(std::getenv("TERM"));
  if (refusal) {
    std::fprintf(stderr, "%s: %s\n", name, refusal->c_str());
    return kTerminalRefusedStatus;
  }
  install_signal_guard();
  return run_guarded([&] {
    if (std::optional<int> refused = prepare()) return *refused;
    std::unique_ptr<Console> console = make_console();
    int status = run(*console);
    restore_terminal();
    return status;
  });
}

}  // namespace velcorin
