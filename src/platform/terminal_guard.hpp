#pragma once
// Puts the terminal back when the program is killed by SIGINT, SIGTERM or
// SIGHUP. The handler uses async-signal-safe calls only: it writes bytes that
// were prepared beforehand (mouse reporting off, normal screen, cursor shown),
// restores the saved terminal modes with tcsetattr, and then dies of the same
// signal with the default action, so the parent sees the real cause.

#include <termios.h>

#include <string>

namespace velcorin {

// tty_fd: the terminal whose modes are saved in `saved`; out_fd: where the
// reset bytes go. Installs the handlers (replacing any installed before).
void install_terminal_guard(int tty_fd, const termios& saved, int out_fd, std::string reset_bytes);

// The terminal was restored the normal way: a later signal only ends the
// program.
void disarm_terminal_guard();

}  // namespace velcorin
