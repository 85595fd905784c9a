#pragma once
// Bytes from the terminal as keys and mouse events. Pure: the caller feeds
// the bytes as they arrive with the time they came, on its own clock, and
// asks for the deadline of an unfinished sequence to wait for it, so tests
// run tables of {bytes, times, expected input} without a terminal or a clock.
//
// - Printable ASCII is itself; CR and LF are Enter, Tab is Tab, DEL and BS
//   are Backspace, Ctrl-L asks for a repaint; other control bytes are
//   key::kOther.
// - A byte that begins a UTF-8 character (in a UTF-8 locale) takes the whole
//   character as one key::kOther; outside UTF-8 every high byte is one.
// - ESC alone (nothing after it within kSequenceMs) is the Esc key. ESC
//   followed at once by anything starts a sequence: a known key's sequence is
//   that key (the numeric keypad in application mode types its digits and
//   operators); a mouse report (X10 "ESC [ M b x y" or SGR
//   "ESC [ < b ; x ; y M/m") is a mouse event, or nothing at all for other
//   buttons, the wheel and numbers that are no cell (0, negative, beyond an
//   int); everything else (Alt with a key, an unknown or unfinished control
//   sequence, a focus report, an OSC, DCS, APC, PM or SOS string) is ONE
//   key::kOther, so that none of its bytes reach a field as typed text.
// - A sequence longer than any key is read to its end but not kept, and is
//   one key::kOther. For an SGR mouse report that length is 64 bytes (three
//   ints with their signs take 39): up to it, numbers beyond an int give no
//   event and no key; beyond it, the report is one key::kOther.
// - A byte that cannot belong to the sequence under way (a control byte, DEL
//   or a high byte in a control sequence; a control byte other than BEL and
//   ESC, or DEL, in a string; anything but a continuation byte in a UTF-8
//   character) ends it there as one key::kOther and is decoded afresh: a
//   sequence left unfinished never takes the Enter or the key sequence typed
//   after it. Only an X10 mouse report takes its three bytes whatever they
//   are.
// - A key with Ctrl or Shift comes as a CSI or SS3 sequence with parameters
//   ("ESC [ 1 ; 5 A", "ESC O 2 P"), read to its final byte however it is
//   split: it is the key the terminal's description names for that string,
//   and otherwise one key::kOther; the modifier is never dropped to make it
//   the plain key.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velcorin {

struct DecodedInput {
  enum class Kind { Key, Mouse };
  Kind kind = Kind::Key;
  int key = 0;                   // Key: key:: code or printable ASCII
  std::uint16_t mouse_type = 0;  // Mouse: a mouse_event:: type
  int row0 = 0, col0 = 0;        // Mouse: 0-based cell, may lie beyond the screen

  static DecodedInput make_key(int k) { return {Kind::Key, k, 0, 0, 0}; }
  static DecodedInput make_mouse(std::uint16_t type, int row0, int col0) {
    return {Kind::Mouse, 0, type, row0, col0};
  }
  bool operator==(const DecodedInput&) const = default;
};

// A key's byte string as the terminal's description gives it.
struct KeyString {
  std::string bytes;
  int key;
};

class KeyDecoder {
 public:
  // How long the bytes of one sequence may take to arrive: an unfinished
  // sequence with no byte after its last one for this long ends there (an
  // ESC alone is the Esc key).
  static constexpr int kSequenceMs = 25;

  // terminal_keys: the terminal's own key strings (arrows, function keys with
  // Shift and Ctrl ...); they add to and take precedence over the common
  // xterm and VT100 ones, though not over the keypad's characters.
  explicit KeyDecoder(bool utf8, const std::vector<KeyString>& terminal_keys = {});

  // Decodes bytes that arrived at now_ms (milliseconds of a monotonic clock);
  // what is complete is appended to out, an unfinished sequence at the end
  // waits for the next bytes. If what waited is due by now_ms, it ends
  // first (as expire_if_due) and the bytes are decoded afresh.
  void feed(std::string_view bytes, std::int64_t now_ms, std::vector<DecodedInput>& out);
  // Decodes bytes that came together with the ones before: nothing ends for
  // lack of time.
  void feed(std::string_view bytes, std::vector<DecodedInput>& out);
  // While waiting(): the time at which what waits ends unless more comes,
  // kSequenceMs after the last bytes fed with a time.
  std::int64_t deadline() const { return last_bytes_ms_ + kSequenceMs; }
  // At now_ms: ends what waits if its deadline has come.
  void expire_if_due(std::int64_t now_ms, std::vector<DecodedInput>& out);
  // Nothing more came in time: what waits ends (a lone ESC is the Esc key;
  // anything longer one key::kOther).
  void expire(std::vector<DecodedInput>& out);
  // Bytes of an unfinished sequence are waiting.
  bool waiting() const { return state_ != State::Ground; }

 private:
  enum class State { Ground, Esc, Csi, Ss3, Linux, X10, Text, TextEsc, Utf8 };
  void ground(unsigned char b, std::vector<DecodedInput>& out);
  void break_off(unsigned char b, std::vector<DecodedInput>& out);
  void add_parameter(unsigned char b);
  void finish_sequence(std::vector<DecodedInput>& out);
  void finish_x10(std::vector<DecodedInput>& out);
  void finish_sgr(std::vector<DecodedInput>& out);
  void mouse(int button_bits, bool motion, bool release, int row0, int col0,
             std::vector<DecodedInput>& out);
  void emit_key(int k, std::vector<DecodedInput>& out);
  void reset();

  bool utf8_;
  std::map<std::string, int, std::less<>> keys_;
  State state_ = State::Ground;
  std::string seq_;        // the bytes of the sequence under way (CSI, SS3, X10)
  bool alt_ = false;       // an ESC came before this key or sequence
  bool overlong_ = false;  // the sequence grew beyond any key's length
  int utf8_left_ = 0;      // continuation bytes still expected
  bool button1_down_ = false;
  std::int64_t last_bytes_ms_ = 0;  // when the last bytes came, on the caller's clock
};

}  // namespace velcorin
