#pragma once
// What a signal that ends the program puts right before it dies, with
// async-signal-safe calls only, all of whose data is prepared beforehand:
//
// - SIGINT, SIGTERM, SIGHUP and SIGQUIT, and every other signal whose default
//   is to end the program without a crash (SIGUSR1, SIGALRM, the real-time
//   signals ...), end the run as Esc does: the scratch file is removed, when
//   its name still leads to the file the run holds, and the terminal is
//   restored (the reset bytes written: mouse reporting off, normal screen,
//   cursor shown; the saved modes put back with tcsetattr). Output stopped by
//   XOFF is started again for the reset; a terminal that takes nothing for a
//   second is given up on, so that no terminal can keep the program from
//   ending.
// - SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS (a crash) and
//   SIGXCPU (the CPU limit reached) restore the terminal the same way and leave
//   the scratch file, as any other failure does.
//
// Then the program dies of the same signal with its default action, so the
// parent sees the real cause and a crash can still leave a core. A signal the
// caller chose to ignore (nohup) stays ignored. SIGPIPE and SIGXFSZ are
// ignored for the run: a write to a reader that went away, or past the file
// size limit, fails with EPIPE or EFBIG, which the caller reports, instead of
// killing the program with the terminal left raw.

#include <termios.h>

#include <string>

namespace velcorin {

// Installs the handlers (once; later calls do nothing).
void install_signal_guard();

// tty_fd: the terminal whose modes are saved in `saved`; out_fd: where the
// reset bytes go. Arms the terminal restore and installs the handlers.
void install_terminal_guard(int tty_fd, const termios& saved, int out_fd, std::string reset_bytes);

// The terminal was restored the normal way: a later signal leaves it alone.
void disarm_terminal_guard();

// The scratch file that a signal ending the run removes: its name (kept as
// given, so a relative name is taken from the current directory) and the
// descriptor of the file the run holds. A later call replaces both, as when
// the run moves to a new file under the same name.
void guard_scratch_file(const char* path, int fd);
void unguard_scratch_file();

}  // namespace velcorin
