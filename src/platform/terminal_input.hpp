#pragma once
// The terminal's input as the console reads it, and the program's one wait.
// Raw bytes come from the input descriptor in blocks, only when the console
// needs more, and are decoded into keys and mouse events. Every wait of the
// program goes through wait(): for keys, for the rest of a key sequence, for
// a printer to take more, for a deadline of the click reader. It blocks in
// the kernel and returns for input, for its deadline, for the printer, or for
// any of the terminal's signals that came before or during it. Those
// signals can reach the program only there (they are blocked everywhere
// else, see terminal_signals.hpp); they are taken there and handed over by
// take_signals().
//
// Once the wait has said there is input, nothing can make the read wait,
// although the terminal throws typed-ahead input away when it sends a
// Ctrl-Z's SIGTSTP, which may come between the two: the program's terminal
// modes make every read return at once (program_input_modes), with what is
// there or with nothing.

#include <termios.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/key_decoder.hpp"
#include "platform/terminal_signals.hpp"

namespace velcorin {

// The terminal modes the program reads its terminal in, made from the modes
// curses set: Ctrl-S and Ctrl-Q are keys, not flow control that would freeze
// the screen; and a read returns at once with the bytes there are, or with
// none (MIN 0, TIME 0), never waiting for one. The modes are the terminal's
// own, given back with the shell's when the program leaves the screen; the
// descriptor that the shell shares with the program keeps its flags, and no
// descriptor of the program's own is needed for it.
void program_input_modes(termios& modes);

class TerminalInput {
 public:
  // fd: the input; a terminal there is in program_input_modes.
  TerminalInput(int fd, bool utf8, const std::vector<KeyString>& terminal_keys,
                TerminalSignalWatch& signals);
  TerminalInput(const TerminalInput&) = delete;
  TerminalInput& operator=(const TerminalInput&) = delete;

  static constexpr std::int64_t kNoDeadline = -1;
  struct WaitFor {
    // CLOCK_MONOTONIC nanoseconds; kNoDeadline waits without one. A deadline
    // already past makes the wait a look at what is there.
    std::int64_t deadline_ns = kNoDeadline;
    // Whether the terminal's input is read (while false, what comes waits in
    // the kernel). A sequence under way is then not ended either.
    bool input = true;
    // A descriptor to return for once it can take more output; -1: none.
    int writable = -1;
    // Whether the terminal's signals end the wait (while false, they wait in
    // the kernel for the next wait that lets them in).
    bool signals = true;
  };
  enum class Woke { Input, Writable, Signal, Deadline, Ended };

  // Waits as `w` says and decodes what input came into out. The rest of a
  // key sequence is waited for no longer than it takes to arrive: then what
  // waited ends (a lone ESC is the Esc key) and is returned as input.
  // Ended: the input is over (end of file, hang-up) and nothing else can end
  // the wait.
  Woke wait(const WaitFor& w, std::vector<DecodedInput>& out);
  // What the terminal's signals asked since the last call: those the waits
  // saw and any that came since. Each is handed over once.
  TerminalSignals take_signals();
  // Bytes of an unfinished key sequence wait for the rest.
  bool sequence_waiting() const { return decoder_.waiting(); }

  static std::int64_t now_ns();

  // For tests: runs where the wait has found input and the read has not yet
  // taken it, the moment in which the terminal may throw the input away.
  void set_before_read(std::function<void()> hook) { before_read_ = std::move(hook); }

 private:
  void end_input(std::vector<DecodedInput>& out);
  void read_input(bool hung_up, std::vector<DecodedInput>& out);

  int fd_;
  bool tty_;
  KeyDecoder decoder_;
  TerminalSignalWatch& signals_;
  TerminalSignals taken_;
  bool closed_ = false;
  // Another job has the terminal: its input is not looked at until then.
  std::int64_t input_paused_until_ns_ = 0;
  std::function<void()> before_read_;
};

}  // namespace velcorin
