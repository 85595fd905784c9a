#pragma once
// The terminal's input as the console reads it, and the program's one wait.
// Raw bytes come from the input descriptor in blocks, only when the console
// needs more, and are decoded into keys and mouse events. Every wait of the
// program goes through wait(): for keys, for the rest of a key sequence, for
// a printer to take more, for a deadline of the click reader. It blocks in
// the kernel and returns for input, for its deadline, for the printer, or for
// any of the terminal's signals that came before or during it; the signals
// it saw are taken there, all at once, and handed over by take_signals().

#include <cstdint>
#include <string>
#include <vector>

#include "platform/key_decoder.hpp"
#include "platform/terminal_signals.hpp"

namespace velcorin {

class TerminalInput {
 public:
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

 private:
  void end_input(std::vector<DecodedInput>& out);

  int fd_;
  KeyDecoder decoder_;
  TerminalSignalWatch& signals_;
  TerminalSignals taken_;
  bool closed_ = false;
};

}  // namespace velcorin
