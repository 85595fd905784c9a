#include "platform/key_decoder.hpp"

#include <limits>

#include "platform/console.hpp"

namespace velcorin {
namespace {

// The sequences of xterm, VT100 and the Linux console that most terminals
// send, whatever their description says.
const KeyString kCommonKeys[] = {
    {"\x1b[A", key::kUp},        {"\x1b[B", key::kDown},     {"\x1b[C", key::kRight},
    {"\x1b[D", key::kLeft},      {"\x1bOA", key::kUp},       {"\x1bOB", key::kDown},
    {"\x1bOC", key::kRight},     {"\x1bOD", key::kLeft},     {"\x1b[H", key::kHome},
    {"\x1b[F", key::kEnd},       {"\x1bOH", key::kHome},     {"\x1bOF", key::kEnd},
    {"\x1b[1~", key::kHome},     {"\x1b[4~", key::kEnd},     {"\x1b[7~", key::kHome},
    {"\x1b[8~", key::kEnd},      {"\x1b[3~", key::kDelete},  {"\x1b[5~", key::kPageUp},
    {"\x1b[6~", key::kPageDown}, {"\x1b[Z", key::kBackTab},  {"\x1bOM", key::kEnter},
    {"\x1bOP", key::kF1},        {"\x1bOQ", key::kF1 + 1},   {"\x1bOR", key::kF1 + 2},
    {"\x1bOS", key::kF1 + 3},    {"\x1b[11~", key::kF1},     {"\x1b[12~", key::kF1 + 1},
    {"\x1b[13~", key::kF1 + 2},  {"\x1b[14~", key::kF1 + 3}, {"\x1b[15~", key::kF1 + 4},
    {"\x1b[17~", key::kF1 + 5},  {"\x1b[18~", key::kF1 + 6}, {"\x1b[19~", key::kF1 + 7},
    {"\x1b[20~", key::kF1 + 8},  {"\x1b[21~", key::kF1 + 9}, {"\x1b[23~", key::kF1 + 10},
    {"\x1b[24~", key::kF1 + 11}, {"\x1b[[A", key::kF1},      {"\x1b[[B", key::kF1 + 1},
    {"\x1b[[C", key::kF1 + 2},   {"\x1b[[D", key::kF1 + 3},  {"\x1b[[E", key::kF1 + 4},
};

// The numeric keypad in application mode: its keys type their characters
// (its Enter is ESC O M, among the keys above).
const KeyString kKeypad[] = {
    {"\x1bOp", '0'}, {"\x1bOq", '1'}, {"\x1bOr", '2'}, {"\x1bOs", '3'}, {"\x1bOt", '4'},
    {"\x1bOu", '5'}, {"\x1bOv", '6'}, {"\x1bOw", '7'}, {"\x1bOx", '8'}, {"\x1bOy", '9'},
    {"\x1bOn", '.'}, {"\x1bOl", ','}, {"\x1bOm", '-'}, {"\x1bOk", '+'}, {"\x1bOj", '*'},
    {"\x1bOo", '/'}, {"\x1bOX", '='},
};

constexpr std::size_t kLongestSequence = 32;
// An SGR mouse report is read whole up to this length, its final byte
// included: room for three numbers as long as an int's with a sign (39
// bytes) and for numbers far beyond an int, which give no event. Beyond it
// a flood of digits is an overlong sequence, kept no longer.
constexpr std::size_t kLongestMouseReport = 64;

int control_key(unsigned char b) {
  switch (b) {
    case '\r':
    case '\n':
      return key::kEnter;
    case '\t':
      return key::kTab;
    case 0x7F:
    case 0x08:
      return key::kBackspace;
    case 0x0C:  // Ctrl-L
      return key::kRedraw;
    default:
      break;
  }
  if (b >= 0x20 && b < 0x7F) return b;
  return key::kOther;
}

// The continuation bytes a UTF-8 lead byte announces; 0 for a byte that
// cannot begin a character.
int utf8_continuations(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return 1;
  if (b >= 0xE0 && b <= 0xEF) return 2;
  if (b >= 0xF0 && b <= 0xF4) return 3;
  return 0;
}

bool begins_string(unsigned char b) {
  // OSC, DCS, SOS, PM and APC: strings ended by BEL or ESC backslash.
  return b == ']' || b == 'P' || b == 'X' || b == '^' || b == '_';
}

}  // namespace

KeyDecoder::KeyDecoder(bool utf8, const std::vector<KeyString>& terminal_keys) : utf8_(utf8) {
  for (const KeyString& k : kCommonKeys) keys_[k.bytes] = k.key;
  for (const KeyString& k : terminal_keys)
    if (k.bytes.size() > 1 && k.bytes[0] == '\x1b') keys_[k.bytes] = k.key;
  // Last, so that no description turns a keypad digit or operator into
  // another key: whoever types on the keypad means the character.
  for (const KeyString& k : kKeypad) keys_[k.bytes] = k.key;
}

void KeyDecoder::reset() {
  state_ = State::Ground;
  seq_.clear();
  alt_ = false;
  overlong_ = false;
  utf8_left_ = 0;
}

void KeyDecoder::emit_key(int k, std::vector<DecodedInput>& out) {
  // Alt with a key, or with a whole sequence, is no key of ours: refused.
  out.push_back(DecodedInput::make_key(alt_ ? key::kOther : k));
  reset();
}

// A byte that cannot belong to the sequence under way ends it: what came is
// one refused key, and the byte starts afresh, so that a key typed after an
// unfinished sequence (Enter, or the next key's own sequence) is never lost
// in it.
void KeyDecoder::break_off(unsigned char b, std::vector<DecodedInput>& out) {
  emit_key(key::kOther, out);
  ground(b, out);
}

void KeyDecoder::ground(unsigned char b, std::vector<DecodedInput>& out) {
  if (b == 0x1B) {
    state_ = State::Esc;
    seq_ = "\x1b";
    return;
  }
  if (b >= 0x80) {
    utf8_left_ = utf8_ ? utf8_continuations(b) : 0;
    if (utf8_left_ > 0) {
      state_ = State::Utf8;
      return;
    }
    emit_key(key::kOther, out);
    return;
  }
  emit_key(control_key(b), out);
}

void KeyDecoder::feed(std::string_view bytes, std::int64_t now_ms, std::vector<DecodedInput>& out) {
  // Bytes that come after the deadline are no part of what waited: a person
  // pressed Esc and then typed "[A", and those are three keys.
  expire_if_due(now_ms, out);
  if (!bytes.empty()) last_bytes_ms_ = now_ms;
  feed(bytes, out);
}

void KeyDecoder::expire_if_due(std::int64_t now_ms, std::vector<DecodedInput>& out) {
  if (waiting() && now_ms >= deadline()) expire(out);
}

void KeyDecoder::feed(std::string_view bytes, std::vector<DecodedInput>& out) {
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    switch (state_) {
      case State::Ground:
        ground(b, out);
        break;
      case State::Esc:
        if (b == '[') {
          state_ = State::Csi;
          seq_ += '[';
        } else if (b == 'O') {
          state_ = State::Ss3;
          seq_ += 'O';
        } else if (begins_string(b)) {
          state_ = State::Text;
        } else if (b == 0x1B) {
          if (alt_) {
            // ESC ESC ESC: the first two were Alt-Esc, the third starts anew.
            emit_key(key::kOther, out);
            state_ = State::Esc;
            seq_ = "\x1b";
          } else {
            alt_ = true;  // Alt-Esc, or Alt with the sequence that follows
          }
        } else {
          // ESC then a key at once: Alt with that key.
          alt_ = true;
          state_ = State::Ground;
          seq_.clear();
          ground(b, out);
        }
        break;
      case State::Csi:
        if (seq_ == "\x1b[" && b == '[') {
          state_ = State::Linux;  // ESC [ [ A: the Linux console's F1
          seq_ += '[';
        } else if (b >= 0x20 && b <= 0x3F) {
          add_parameter(b);
        } else if (b >= 0x40 && b <= 0x7E) {
          seq_ += static_cast<char>(b);
          if (seq_ == "\x1b[M") {
            state_ = State::X10;
          } else if (seq_.size() > 3 && seq_[2] == '<' && (b == 'M' || b == 'm') && !overlong_) {
            finish_sgr(out);
          } else {
            finish_sequence(out);
          }
        } else {
          break_off(b, out);
        }
        break;
      case State::Ss3:
        // Usually one final byte; a modified key puts parameters before it
        // ("ESC O 5 A", "ESC O 1 ; 2 P"), and those end only at the final byte.
        if (b >= 0x20 && b <= 0x3F) {
          add_parameter(b);
        } else if (b >= 0x40 && b <= 0x7E) {
          seq_ += static_cast<char>(b);
          finish_sequence(out);
        } else {
          break_off(b, out);
        }
        break;
      case State::Linux:
        // The console sends exactly one letter here (A to E: F1 to F5), so
        // any byte that may stand in a control sequence is taken as the last
        // one: the sequence keeps its real length and none of it is typed.
        // A control byte, DEL or a high byte cannot stand in one - the same
        // test as in CSI and SS3 - so it is a key typed after a sequence
        // that never ended, and is not taken.
        if (b >= 0x20 && b <= 0x7E) {
          seq_ += static_cast<char>(b);
          finish_sequence(out);
        } else {
          break_off(b, out);
        }
        break;
      case State::X10:
        seq_ += static_cast<char>(b);
        if (seq_.size() == 6) finish_x10(out);
        break;
      case State::Text:
        // The string's bytes are not kept: only its end is looked for. The
        // strings a terminal sends (a title, a colour or status report) are
        // text, ASCII or UTF-8, ended by BEL or ST: any other control byte
        // or DEL is no part of one but a key typed after a string that never
        // ended (Alt-] then Enter), and is not taken.
        if (b == 0x07)
          emit_key(key::kOther, out);
        else if (b == 0x1B)
          state_ = State::TextEsc;
        else if (b < 0x20 || b == 0x7F)
          break_off(b, out);
        break;
      case State::TextEsc:
        emit_key(key::kOther, out);  // the string ends here, by ST or by a new sequence
        if (b != '\\') {
          state_ = State::Esc;
          seq_ = "\x1b";
          feed(std::string_view(&c, 1), out);
        }
        break;
      case State::Utf8:
        if ((b & 0xC0) == 0x80) {
          if (--utf8_left_ == 0) emit_key(key::kOther, out);
        } else {
          break_off(b, out);  // a broken character is one refused key too
        }
        break;
    }
  }
}

void KeyDecoder::expire(std::vector<DecodedInput>& out) {
  switch (state_) {
    case State::Ground:
      return;
    case State::Esc:
      emit_key(key::kEsc, out);  // a lone ESC; after another ESC, Alt-Esc (refused)
      return;
    default:
      emit_key(key::kOther, out);
      return;
  }
}

void KeyDecoder::add_parameter(unsigned char b) {
  // Beyond any key's length (a mouse report's, for ESC [ <) the bytes are
  // still taken (the sequence stays one key) but no longer kept.
  const bool mouse_report = seq_.size() > 2 && seq_[1] == '[' && seq_[2] == '<';
  if (seq_.size() < (mouse_report ? kLongestMouseReport - 1 : kLongestSequence))
    seq_ += static_cast<char>(b);
  else
    overlong_ = true;
}

// A key with a modifier - Ctrl-Up "ESC [ 1 ; 5 A", Shift-F1 "ESC O 2 P",
// Ctrl-Delete "ESC [ 3 ; 5 ~" - is the key the terminal's description names
// for that very string, and otherwise ONE refused key, as Alt with a key is:
// the modifier is never dropped to make it the plain key. Beyond the function
// keys a description lists (Shift-F1 as F13 ...), the programs offer nothing
// on Ctrl or Shift with a key, and someone pressing Ctrl-Left to jump a word
// should not find the cursor moved by one place as if that were meant.
void KeyDecoder::finish_sequence(std::vector<DecodedInput>& out) {
  auto it = overlong_ ? keys_.end() : keys_.find(seq_);
  emit_key(it == keys_.end() ? key::kOther : it->second, out);
}

// A report whose numbers cannot be a button and a cell - a cell 0 or
// negative, a number larger than an int holds - is no event: it is dropped
// as the wheel is, and none of its bytes become keys. (An SGR report longer
// than kLongestMouseReport never gets here: it is one refused key.)

void KeyDecoder::finish_x10(std::vector<DecodedInput>& out) {
  // ESC [ M b x y, each byte offset by 32, the cell 1-based.
  const int b = static_cast<unsigned char>(seq_[3]) - 32;
  const int col1 = static_cast<unsigned char>(seq_[4]) - 32;
  const int row1 = static_cast<unsigned char>(seq_[5]) - 32;
  if (b < 0 || col1 < 1 || row1 < 1) {
    reset();
    return;
  }
  const bool motion = b & 32;
  mouse(b & (3 | 64), motion, (b & 3) == 3 && !(b & 64), row1 - 1, col1 - 1, out);
}

void KeyDecoder::finish_sgr(std::vector<DecodedInput>& out) {
  // ESC [ < b ; x ; y M (press or motion) or m (release), the cell 1-based.
  // Each number is digits, perhaps after a minus sign (the sequence's
  // grammar allows one); it is read without overflow, however long.
  int v[3] = {0, 0, 0};
  bool usable = true;
  const char* p = seq_.data() + 3;
  const char* end = seq_.data() + seq_.size() - 1;
  for (int i = 0; i < 3; ++i) {
    const bool negative = p != end && *p == '-';
    if (negative) ++p;
    const char* digits = p;
    bool too_big = false;
    for (; p != end && *p >= '0' && *p <= '9'; ++p) {
      const int d = *p - '0';
      if (v[i] > (std::numeric_limits<int>::max() - d) / 10)
        too_big = true;
      else if (!too_big)
        v[i] = v[i] * 10 + d;
    }
    if (p == digits || (i < 2 && (p == end || *p != ';')) || (i == 2 && p != end)) {
      emit_key(key::kOther, out);  // not a mouse report at all
      return;
    }
    usable = usable && !negative && !too_big;
    ++p;
  }
  if (!usable || v[1] < 1 || v[2] < 1) {
    reset();
    return;
  }
  const bool release = seq_.back() == 'm';
  mouse(v[0] & (3 | 64), v[0] & 32, release, v[2] - 1, v[1] - 1, out);
}

// Only button 1 and movement make events, as the click reader asks for:
// presses of other buttons and the wheel are dropped, and so is a release
// when button 1 is not down.
void KeyDecoder::mouse(int button_bits, bool motion, bool release, int row0, int col0,
                       std::vector<DecodedInput>& out) {
  reset();
  if (button_bits & 64) return;  // the wheel
  if (motion) {
    out.push_back(DecodedInput::make_mouse(
        button1_down_ ? mouse_event::kDragged : mouse_event::kMoved, row0, col0));
    return;
  }
  if (release) {
    // X10 does not say which button went up; SGR does (0 is button 1).
    if (!button1_down_ || (button_bits & 3) == 1 || (button_bits & 3) == 2) return;
    button1_down_ = false;
    out.push_back(DecodedInput::make_mouse(mouse_event::kIdle, row0, col0));
    return;
  }
  if ((button_bits & 3) != 0) return;
  button1_down_ = true;
  out.push_back(DecodedInput::make_mouse(mouse_event::kPressed, row0, col0));
}

}  // namespace velcorin
