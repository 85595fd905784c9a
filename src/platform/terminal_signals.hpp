#pragma once
// The terminal's signals, which ask something of a running program rather
// than end it:
// - SIGWINCH: the terminal's size changed;
// - SIGTSTP (Ctrl-Z): the user asks the program to stop; it gives the
//   terminal back as the shell had it, then stops;
// - SIGCONT: the program runs again after any stop (also SIGSTOP, SIGTTIN and
//   SIGTTOU, which stop it before it can do anything): the shell has had the
//   terminal meanwhile, and its size may have changed without a word to a
//   stopped program.
//
// How they reach the program: SIGWINCH and SIGCONT are blocked for the whole
// run, except inside the program's one wait, whose ppoll lets them through
// with its mask (wait_mask()). So one that comes while the program computes
// or draws stays pending in the kernel and ends the next wait the moment it
// starts: no wake-up can be lost. Their handlers only note what came.
//
// SIGTSTP is never caught: it is blocked for the whole run, and stays pending
// in the kernel until the program has left the screen and lets it through
// with its default action, which stops the program. The wait learns of it
// through a descriptor that is readable while it is pending (a signalfd that
// is never read). So the order of a stop and a continue is the kernel's own,
// exactly as under the default actions: the generation of SIGCONT throws away
// a pending stop signal (kill -TSTP then kill -CONT: the program runs on,
// also when the continue comes while it is leaving the screen), and the
// generation of a stop signal throws away a pending SIGCONT (the other way
// round: stopped). A Ctrl-Z that comes after a continue is pending again, for
// the next wait.
//
// SIGTTIN is blocked outside the wait too, so that a read of a terminal that
// another job has taken fails with EIO instead of stopping the program in the
// middle of its input (see terminal_input.cpp); inside the wait it is as the
// program found it.

#include <signal.h>

#include <cstdint>
#include <functional>

namespace velcorin {

// What the terminal's signals asked since they were last taken.
struct TerminalSignals {
  bool resized = false;
  bool stop = false;  // a stop request is pending: no continue came after it
  bool continued = false;
  // Another job took the terminal after the program came back (see
  // TerminalSignalWatch::foreground_check_at).
  bool taken_away = false;

  bool any() const { return resized || stop || continued || taken_away; }
  TerminalSignals& operator|=(const TerminalSignals& o) {
    resized |= o.resized;
    stop |= o.stop;
    continued |= o.continued;
    taken_away |= o.taken_away;
    return *this;
  }
};

// Installs the handlers and blocks the signals in the calling thread for the
// life of the object (one at a time in a process); at the end, what came and
// was not acted on is dropped and the previous handlers and mask come back.
// Throws std::runtime_error, before it changes anything, when the descriptor
// that tells of a Ctrl-Z cannot be made (a descriptor limit): the program
// then refuses to start.
// A SIGTSTP that was ignored when the program started (a shell without job
// control) stays ignored: nobody could continue a program that stopped there.
// Signals that the parent blocked are let through in the wait all the same:
// the program relies on them.
class TerminalSignalWatch {
 public:
  TerminalSignalWatch();
  ~TerminalSignalWatch();
  TerminalSignalWatch(const TerminalSignalWatch&) = delete;
  TerminalSignalWatch& operator=(const TerminalSignalWatch&) = delete;

  // The signal mask for the one wait's ppoll: SIGWINCH and SIGCONT let
  // through.
  const sigset_t* wait_mask() const { return &wait_mask_; }
  // Readable while a stop request is pending, for the wait to watch; -1 when
  // SIGTSTP is ignored.
  int stop_descriptor() const { return stop_fd_; }
  // A handler ran since the last take(): a wait must not sleep.
  bool noted() const;
  // Takes what came: the size change and the continue as noted by the
  // handlers, the stop as the kernel holds it (pending, or discarded by a
  // continue that came after it), and whether another job has taken the
  // terminal, when a look at that is due.
  TerminalSignals take();
  // When the wait must next look whose job has the terminal (CLOCK_MONOTONIC
  // nanoseconds), or -1. After the program has come back, its shell may
  // still take the terminal: a stop that a continue followed at once was
  // seen by the shell, which then takes the terminal a moment later, once
  // the program has already come back and waits. Nothing tells a program
  // that it lost the terminal, so for a while after coming back the wait
  // looks (every 20 ms for a second, then every 200 ms up to 10 s). Should
  // the terminal be gone, take() says so (taken_away) and the program leaves
  // again and waits, stopped, for fg, as after bg.
  std::int64_t foreground_check_at() const { return check_at_ns_; }
  // A stop request is pending.
  bool stop_pending() const;

  // Gives the terminal back and takes it again, as one path, after a stop
  // request or a continue:
  // 1. leave() gives the terminal back as the shell had it;
  // 2. a stop request still pending is let through with the default action
  //    of SIGTSTP, so that the shell sees a job stopped from the keyboard:
  //    the program stops there and returns once continued. A continue that
  //    came since the request has discarded it, and the program runs on; in
  //    an orphaned process group the system discards it too;
  // 3. continued in the background (bg), the program waits to be brought to
  //    the foreground, stopped as SIGTTOU's default action would stop it,
  //    instead of drawing over the shell;
  // 4. come_back() takes the terminal again.
  // leave() and come_back() cannot be stopped by SIGTTOU: under a parent that
  // does not exec the program (a wrapper script, `time`, `make`) the shell
  // takes the terminal as soon as the parent stops, while the program is
  // still leaving it. A stop that comes after the continue stays pending for
  // the next wait. tty_fd: the terminal, to ask whose job has it.
  void leave_and_come_back(int tty_fd, const std::function<void()>& leave,
                           const std::function<void()>& come_back);

 private:
  sigset_t blocked_;    // what the run blocks outside the wait
  sigset_t wait_mask_;  // the mask inside the wait
  sigset_t original_;   // the mask the program found
  bool tstp_handled_ = false;
  int stop_fd_ = -1;
  int checked_tty_ = -1;  // the terminal whose foreground is looked at
  std::int64_t came_back_ns_ = 0;
  std::int64_t check_at_ns_ = -1;
  struct sigaction previous_winch_ {};
  struct sigaction previous_tstp_ {};
  struct sigaction previous_cont_ {};
};

}  // namespace velcorin
