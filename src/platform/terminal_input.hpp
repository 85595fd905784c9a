#pragma once
// The terminal's input as the console reads it: raw bytes from standard
// input, read in blocks only when the console needs more, decoded into keys
// and mouse events, and the terminal's signals: a size change, Ctrl-Z and a
// continue after any stop (their handlers only set a flag and wake the wait).
// Waits block in the kernel.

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
  // something comes) for it to arrive. Returns early when one of the
  // terminal's signals came. Returns false once the input has ended (end of file, hang-up)
  // and nothing is left to give.
  bool read(int timeout_ms, std::vector<DecodedInput>& out);
  // Bytes of an unfinished key sequence wait for the rest.
  bool sequence_waiting() const { return decoder_.waiting(); }
  // Whether the size changed since the last call.
  bool take_resize();
  // Whether Ctrl-Z asked the program to stop since the last call.
  bool take_stop_request();
  // Whether the program was continued after a stop since the last call.
  bool take_continued();
  // Stops the program as Ctrl-Z does (the caller has given the terminal back
  // first); returns once it is continued, with take_continued() true.
  static void stop_now();

 private:
  int fd_;
  KeyDecoder decoder_;
  bool closed_ = false;
};

}  // namespace velcorin
