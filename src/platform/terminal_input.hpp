#pragma once
// The terminal's input as the console reads it: raw bytes from standard
// input, read in blocks only when the console needs more, decoded into keys
// and mouse events, and the terminal's size changes (SIGWINCH, whose handler
// only sets a flag and wakes the wait). Waits block in the kernel.

#include <string>
#include <vector>

#include "platform/key_decoder.hpp"

namespace velcorin {

class TerminalInput {
 public:
  TerminalInput(int fd, bool utf8, const std::vector<KeyString>& terminal_keys);
  ~TerminalInput();
  TerminalInput(const TerminalInput&) = delete;
  TerminalInput& operator=(const TerminalInput&) = delete;

  // Decodes what input there is into out, waiting up to timeout_ms (-1: until
  // something comes) for it to arrive. Returns early when the terminal's size
  // changed. Returns false once the input has ended (end of file, hang-up)
  // and nothing is left to give.
  bool read(int timeout_ms, std::vector<DecodedInput>& out);
  // Whether the size changed since the last call.
  bool take_resize();

 private:
  int fd_;
  KeyDecoder decoder_;
  bool closed_ = false;
};

}  // namespace velcorin
