#pragma once
// The terminal's signals, which ask something of a running program rather
// than end it:
// - SIGWINCH: the terminal's size changed;
// - SIGTSTP (Ctrl-Z): the user asks the program to stop; it gives the
//   terminal back as the shell had it, then stops itself;
// - SIGCONT: the program runs again after any stop (also SIGSTOP, SIGTTIN and
//   SIGTTOU, which stop it before it can do anything): the shell has had the
//   terminal meanwhile, and its size may have changed without a word to a
//   stopped program.
// Their handlers only record what came and write one byte to a pipe that the
// program's one wait watches, so that a wait that began just before a signal
// still wakes. The wait takes every recorded signal in one place, all at
// once: it empties the pipe first and reads every flag afterwards, so a
// signal that comes in between leaves its byte behind and wakes the next wait
// instead of being lost.

namespace velcorin {

// What the terminal's signals asked since they were last taken.
struct TerminalSignals {
  bool resized = false;
  bool stop = false;
  bool continued = false;

  bool any() const { return resized || stop || continued; }
  TerminalSignals& operator|=(const TerminalSignals& o) {
    resized |= o.resized;
    stop |= o.stop;
    continued |= o.continued;
    return *this;
  }
};

// Installs the handlers for the life of the object (one at a time in a
// process), putting the previous ones back at the end. A SIGTSTP that was
// ignored when the program started (a shell without job control) stays
// ignored: nobody could continue a program that stopped there.
class TerminalSignalWatch {
 public:
  TerminalSignalWatch();
  ~TerminalSignalWatch();
  TerminalSignalWatch(const TerminalSignalWatch&) = delete;
  TerminalSignalWatch& operator=(const TerminalSignalWatch&) = delete;

  // Readable while a signal came that take() has not seen; -1 when no pipe
  // could be made (then only a wait's EINTR tells).
  int wake_descriptor() const;
  // Empties the pipe, then takes every flag.
  TerminalSignals take();
  // Stops the program as Ctrl-Z does, with the default action of SIGTSTP so
  // that the shell sees a job stopped from the keyboard; the caller has given
  // the terminal back first. Returns once the program runs again. A process
  // group that no shell can continue (an orphaned one) has the stop
  // discarded by the system: then this returns at once.
  static void stop_now();
};

}  // namespace velcorin
