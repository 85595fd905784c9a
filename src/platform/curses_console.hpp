#pragma once
// The real terminal, on ncursesw. Only src/platform includes <curses.h>.

#include <memory>

#include "platform/console.hpp"

namespace velcorin {

// Starts curses (UTF-8 double-line frame or ASCII by the locale, short Esc
// delay, xterm mouse reporting), registers the terminal restore and the
// handlers of SIGINT, SIGTERM and SIGHUP.
std::unique_ptr<Console> make_curses_console();

}  // namespace velcorin
