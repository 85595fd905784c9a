#include "platform/terminal_check.hpp"

#include <unistd.h>

#include <string>

// terminfo's own header defines capability names as macros ("lines",
// "columns"): it comes last, after every standard header.
#if __has_include(<ncursesw/term.h>)
#include <ncursesw/term.h>
#else
#include <term.h>
#endif

namespace velcorin {
namespace {

constexpr const char* kNeeded = "this program needs a terminal that can move the cursor";

// TERM as it may be shown on the user's terminal: bytes that are not
// printable ASCII are shown as '?', so a hostile value cannot send controls.
std::string shown(const char* term) {
  std::string out;
  for (const char* p = term; *p; ++p) out += (*p >= 0x20 && *p < 0x7F) ? *p : '?';
  return out;
}

}  // namespace

std::optional<std::string> output_refusal(int fd) {
  if (isatty(fd)) return std::nullopt;
  return std::string(
      "standard output is not a terminal; this program draws its screens on a "
      "terminal");
}

std::optional<std::string> terminal_refusal(const char* term) {
  if (term == nullptr || *term == '\0') return std::string("TERM is not set; ") + kNeeded;
  const std::string name = "TERM=" + shown(term);
  int found = 0;
  if (setupterm(term, STDOUT_FILENO, &found) != 0) {
    if (found == -1) return name + ": no terminal descriptions are installed; " + kNeeded;
    return name + " is not a terminal type known here; " + kNeeded;
  }
  char* move = tigetstr(const_cast<char*>("cup"));
  bool can_move = move != nullptr && move != reinterpret_cast<char*>(-1);
  // The description was read for this question alone; curses reads its own.
  del_curterm(cur_term);
  if (!can_move) return name + " cannot move the cursor; " + kNeeded;
  return std::nullopt;
}

}  // namespace velcorin
