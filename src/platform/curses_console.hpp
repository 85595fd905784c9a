#pragma once
// The real terminal, on ncursesw. Only src/platform includes <curses.h>.

#include <memory>

#include "platform/console.hpp"

namespace velcorin {

// Starts curses (UTF-8 double-line frame or ASCII by the locale, xterm mouse
// reporting; the input bytes are read and decoded by our own decoder, never by
// curses) and arms the terminal restore and the signal handlers of
// terminal_guard.hpp.
std::unique_ptr<Console> make_curses_console();

}  // namespace velcorin
