// Bytes from the terminal as keys and mouse events: tables of {bytes,
// expected input}, with the end of a burst ("nothing more came in time")
// passed in rather than waited for.

#include "platform/key_decoder.hpp"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/console.hpp"

namespace velcorin {

// Failures show the input, not its bytes.
static void PrintTo(const DecodedInput& in, std::ostream* os) {
  // gtest finds this PrintTo by argument-dependent lookup for DecodedInput. Codes 0x20 to 0x7E
  // print as quoted characters and anything else prints in hex, with std::dec restored afterwards.
  if (in.kind == DecodedInput::Kind::Mouse)
    *os << "mouse(" << in.mouse_type << " at " << in.row0 << "," << in.col0 << ")";
  else if (in.key >= 0x20 && in.key < 0x7F)
    *os << "'" << static_cast<char>(in.key) << "'";
  else
    *os << "key 0x" << std::hex << in.key << std::dec;
}

namespace {

using In = DecodedInput;

// In::make_key and In::make_mouse build expected values with zero-based row0 and col0. A release
// is expected as mouse_event::kIdle.
In k(int code) { return In::make_key(code); }
In press(int row0, int col0) { return In::make_mouse(mouse_event::kPressed, row0, col0); }
In release(int row0, int col0) { return In::make_mouse(mouse_event::kIdle, row0, col0); }

// One burst: the bytes arrive together, then nothing more comes in time.
std::vector<In> burst(KeyDecoder& d, std::string_view bytes) {
  // feed passes every complete input to out. expire then ends whatever is still pending as if the
  // wait had run out, so a lone ESC becomes kEsc instead of staying held.
  std::vector<In> out;
  d.feed(bytes, out);
  d.expire(out);
  return out;
}

struct Case {
  const char* name;
  std::string bytes;
  std::vector<In> want;
};

TEST(KeyDecoder, BytesAsKeys) {
  const Case cases[] = {
      {"printable", "a9 ;", {k('a'), k('9'), k(' '), k(';')}},
      {"CR and LF are Enter", "\r\n", {k(key::kEnter), k(key::kEnter)}},
      {"Tab", "\t", {k(key::kTab)}},
      {"DEL and BS are Backspace", "\x7f\x08", {k(key::kBackspace), k(key::kBackspace)}},
      {"Ctrl-L repaints", "\x0c", {k(key::kRedraw)}},
      {"Ctrl-S and Ctrl-Q are refused keys", "\x13\x11", {k(key::kOther), k(key::kOther)}},
      {"a lone ESC is Esc", "\x1b", {k(key::kEsc)}},
      {"arrows, normal and application mode",
       "\x1b[A\x1bOB\x1b[C\x1bOD",
       {k(key::kUp), k(key::kDown), k(key::kRight), k(key::kLeft)}},
      {"Home and End in their forms",
       "\x1b[H\x1bOF\x1b[1~\x1b[4~",
       {k(key::kHome), k(key::kEnd), k(key::kHome), k(key::kEnd)}},
      {"Delete, PgUp, PgDn, Shift-Tab",
       "\x1b[3~\x1b[5~\x1b[6~\x1b[Z",
       {k(key::kDelete), k(key::kPageUp), k(key::kPageDown), k(key::kBackTab)}},
      {"function keys", "\x1bOP\x1b[24~\x1b[[E", {k(key::kF1), k(key::kF1 + 11), k(key::kF1 + 4)}},
      {"keypad Enter", "\x1bOM", {k(key::kEnter)}},
      {"application keypad types its characters",
       "\x1bOp\x1bOq\x1bOr\x1bOs\x1bOt\x1bOu\x1bOv\x1bOw\x1bOx\x1bOy"
       "\x1bOn\x1bOl\x1bOm\x1bOk\x1bOj\x1bOo\x1bOX",
       {k('0'), k('1'), k('2'), k('3'), k('4'), k('5'), k('6'), k('7'), k('8'), k('9'), k('.'),
        k(','), k('-'), k('+'), k('*'), k('/'), k('=')}},
      {"Alt with a letter is one refused key", "\x1bx", {k(key::kOther)}},
      {"Alt with an arrow", "\x1b\x1b[A", {k(key::kOther)}},
      {"Alt-Esc", "\x1b\x1b", {k(key::kOther)}},
      {"unknown control sequence", "\x1b[99~5", {k(key::kOther), k('5')}},
      {"modified keys are one refused key each, CSI and SS3 alike",
       "\x1b[1;5D\x1b[3;2~\x1bO2P\x1bO1;2P\x1bO5A\x1bO5p"
       "7",
       {k(key::kOther), k(key::kOther), k(key::kOther), k(key::kOther), k(key::kOther),
        k(key::kOther), k('7')}},
      {"overlong SS3 sequence", "\x1bO" + std::string(200, '1') + "A7", {k(key::kOther), k('7')}},
      {"focus reports", "\x1b[I\x1b[O", {k(key::kOther), k(key::kOther)}},
      {"OSC ended by BEL",
       "\x1b]0;x\x07"
       "7",
       {k(key::kOther), k('7')}},
      {"OSC ended by ST", "\x1b]2;title\x1b\\7", {k(key::kOther), k('7')}},
      {"DCS string", "\x1bP1$r\x1b\\", {k(key::kOther)}},
      {"unfinished sequence", "\x1b[12", {k(key::kOther)}},
      {"a sequence broken by a control byte", "\x1b[1\r", {k(key::kOther), k(key::kEnter)}},
      {"an unfinished Linux console key before Up", "\x1b[[\x1b[A", {k(key::kOther), k(key::kUp)}},
      {"an unfinished Linux console key before Enter",
       "\x1b[[\r",
       {k(key::kOther), k(key::kEnter)}},
      {"an unfinished OSC before Enter", "\x1b]0;ti\r", {k(key::kOther), k(key::kEnter)}},
      {"overlong sequence", "\x1b[" + std::string(200, '1') + "A", {k(key::kOther)}},
  };
  // Each case gets a new decoder so that a sequence left pending by one case cannot join the next.
  // waiting() false confirms that expire left nothing held.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyDecoder d(true);
    EXPECT_EQ(burst(d, c.bytes), c.want);
    EXPECT_FALSE(d.waiting());
  }
}

TEST(KeyDecoder, HighBytesByLocale) {
  KeyDecoder utf8(true);
  // One refused key per character, the keys around it intact.
  EXPECT_EQ(burst(utf8,
                  "1\xc3\xa9"
                  "2\xe2\x82\xac"
                  "3"),
            (std::vector<In>{k('1'), k(key::kOther), k('2'), k(key::kOther), k('3')}));
  // A broken character is one refused key and takes nothing after it.
  EXPECT_EQ(burst(utf8,
                  "\xc3"
                  "4\xff"
                  "5"),
            (std::vector<In>{k(key::kOther), k('4'), k(key::kOther), k('5')}));
  // Constructed with false, each high byte is its own refused key. The two-byte character gives
  // two kOther, where the true decoder above gives one.
  KeyDecoder bytes(false);
  EXPECT_EQ(burst(bytes,
                  "\xc3\xa9"
                  "6"),
            (std::vector<In>{k(key::kOther), k(key::kOther), k('6')}));
}

TEST(KeyDecoder, TheTerminalsOwnKeyStringsCount) {
  // These strings are checked before the built-in decoding, so the sequence of the "arrows" case
  // comes out as kDown here. The single-byte entry listed as kF1 still decodes as kBackspace.
  KeyDecoder d(true, {{"\x1b[1;2P", key::kF1 + 12},
                      {"\x1bO2Q", key::kF1 + 13},
                      {"\x1b[A", key::kDown},
                      {"\x7f", key::kF1}});
  EXPECT_EQ(
      burst(d, "\x1b[1;2P\x1bO2Q\x1b[A\x7f"),
      (std::vector<In>{k(key::kF1 + 12), k(key::kF1 + 13), k(key::kDown), k(key::kBackspace)}));
}

TEST(KeyDecoder, TheTerminalsKeyStringsCannotTakeTheKeypad) {
  // A description may list a keypad key's string as some other key; typed on
  // the keypad it is still its character.
  KeyDecoder d(true, {{"\x1bOp", key::kF1}, {"\x1bOm", key::kDown}, {"\x1bOX", key::kOther}});
  // Keypad strings keep their characters even when the table lists them as F1, Down or kOther.
  EXPECT_EQ(burst(d, "\x1bOp\x1bOm\x1bOX"), (std::vector<In>{k('0'), k('-'), k('=')}));
}

TEST(KeyDecoder, SequencesSplitAcrossReadsWaitForTheirRest) {
  KeyDecoder d(true);
  std::vector<In> out;
  // Without a timestamp, feed holds a trailing ESC and reports waiting() until more bytes or
  // expire() settle it. A sequence split over two later feeds still yields one kPageDown.
  d.feed("7\x1b", out);
  EXPECT_EQ(out, std::vector<In>{k('7')});
  EXPECT_TRUE(d.waiting());
  d.feed("[", out);
  d.feed("6~", out);
  EXPECT_EQ(out, (std::vector<In>{k('7'), k(key::kPageDown)}));
  // An incomplete UTF-8 character is also held, and its last byte completes it as one kOther.
  d.feed("\xe2\x82", out);
  EXPECT_TRUE(d.waiting());
  d.feed("\xac", out);
  EXPECT_EQ(out.back(), k(key::kOther));
  EXPECT_FALSE(d.waiting());
  // Esc typed on its own, then a key later: two keys.
  out.clear();
  d.feed("\x1b", out);
  d.expire(out);
  // After expire has turned the held ESC into kEsc, the 'x' is a new key rather than an Alt
  // combination.
  d.feed("x", out);
  EXPECT_EQ(out, (std::vector<In>{k(key::kEsc), k('x')}));
}

// The wait for the rest of a sequence, on the caller's clock: an ESC is the
// Esc key only once kSequenceMs passed with nothing after it.
TEST(KeyDecoder, TheRestOfASequenceMayTakeUpTo25ms) {
  constexpr std::int64_t t = 1'000'000;  // any monotonic clock
  struct Step {
    std::int64_t at;
    std::string bytes;
  };
  const struct {
    const char* name;
    std::vector<Step> steps;
    std::vector<In> want;
  } cases[] = {
      {"Up whose rest comes 24 ms later", {{t, "\x1b"}, {t + 24, "[A"}}, {k(key::kUp)}},
      {"at 25 ms the ESC was Esc, and what follows is new",
       {{t, "\x1b"}, {t + 25, "[A"}},
       {k(key::kEsc), k('['), k('A')}},
      {"the wait counts from the last byte",
       {{t, "\x1b"}, {t + 20, "["}, {t + 40, "A"}},
       {k(key::kUp)}},
      {"an unfinished sequence cut off at 25 ms",
       {{t, "\x1bO"}, {t + 25, "p"}},
       {k(key::kOther), k('p')}},
      {"keypad digit whose final byte comes 24 ms later", {{t, "\x1bO"}, {t + 24, "p"}}, {k('0')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeyDecoder d(true);
    std::vector<In> out;
    // The three-argument feed takes a caller's timestamp in milliseconds. A byte arriving 25 ms or
    // more after the previous one first ends what was pending. For example, ESC at t and "[A" at
    // t+25 give kEsc, then '[' and 'A', while t+24 gives kUp. Steps at t, t+20 and t+40 are each
    // under 25 ms apart, so they still make kUp.
    for (const Step& s : c.steps) d.feed(s.bytes, s.at, out);
    EXPECT_EQ(out, c.want);
  }

  // The caller waits until the deadline and then ends what waits.
  KeyDecoder d(true);
  std::vector<In> out;
  d.feed("\x1b", t, out);
  // deadline() is the last byte's time plus 25. The caller sleeps until then and calls
  // expire_if_due.
  EXPECT_EQ(d.deadline(), t + 25);
  // Before the deadline, expire_if_due leaves the ESC pending. At t+25 it emits kEsc and clears
  // waiting().
  d.expire_if_due(t + 24, out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(d.waiting());
  d.expire_if_due(t + 25, out);
  EXPECT_EQ(out, std::vector<In>{k(key::kEsc)});
  EXPECT_FALSE(d.waiting());
}

TEST(KeyDecoder, MouseReports) {
  // Builds a three-byte X10 report with each value offset by 32, the column before the row, both
  // one-based. For example, x10(0, 24, 74) gives bytes 32, 106 and 56 and decodes as press(23,
  // 73).
  auto x10 = [](int b, int row1, int col1) {
    return std::string("\x1b[M") + char(32 + b) + char(32 + col1) + char(32 + row1);
  };
  // Button values: 0 and 16 are a press, 3 a release, 32 a drag and 35 a move. Buttons 1 and 2 and
  // the wheel (64) produce nothing. SGR reports whose numbers do not fit a cell or button are
  // dropped. A report longer than 64 bytes is instead one kOther.
  const Case cases[] = {
      {"X10 click", x10(0, 24, 74) + x10(3, 24, 74), {press(23, 73), release(23, 73)}},
      {"X10 corner", x10(0, 1, 1) + x10(3, 1, 1), {press(0, 0), release(0, 0)}},
      {"X10 beyond line 100 keeps its row", x10(0, 124, 175), {press(123, 174)}},
      {"X10 Ctrl-click is a click", x10(16, 3, 3), {press(2, 2)}},
      {"X10 drag and move",
       x10(0, 5, 5) + x10(32, 5, 6) + x10(3, 5, 6) + x10(35, 6, 6),
       {press(4, 4), In::make_mouse(mouse_event::kDragged, 4, 5), release(4, 5),
        In::make_mouse(mouse_event::kMoved, 5, 5)}},
      {"X10 other buttons and the wheel are nothing",
       x10(1, 5, 5) + x10(3, 5, 5) + x10(2, 5, 5) + x10(64, 5, 5),
       {}},
      {"SGR click", "\x1b[<0;74;24M\x1b[<0;74;24m", {press(23, 73), release(23, 73)}},
      {"SGR far away", "\x1b[<0;300;250M", {press(249, 299)}},
      {"SGR button 2 is nothing", "\x1b[<1;5;5M\x1b[<1;5;5m", {}},
      {"SGR drag",
       "\x1b[<0;1;1M\x1b[<32;2;1M",
       {press(0, 0), In::make_mouse(mouse_event::kDragged, 0, 1)}},
      {"SGR malformed", "\x1b[<0;1M", {k(key::kOther)}},
      {"SGR numbers that are no cell or button give nothing",
       "\x1b[<0;1;-2147483648M\x1b[<0;-1;5M\x1b[<0;0;5M\x1b[<0;5;0M\x1b[<0;2147483648;5M"
       "\x1b[<0;5;99999999999999999999M\x1b[<-1;5;5M\x1b[<4294967296;5;5M"
       "\x1b[<0;2147483647;2147483647M",
       {press(2147483646, 2147483646)}},
      {"SGR numbers beyond a cell give nothing in a report of up to 64 bytes",
       "\x1b[<0;5;" + std::string(56, '9') + "M\x1b[<-2147483648;-2147483648;-2147483648M7",
       {k('7')}},
      {"a longer SGR report is an overlong sequence",
       "\x1b[<0;5;" + std::string(57, '9') + "M\x1b[<0;5;" + std::string(1000, '9') + "M7",
       {k(key::kOther), k(key::kOther), k('7')}},
      {"X10 bytes below the first cell or button give nothing",
       x10(0, 0, 5) + x10(0, 5, 0) + std::string("\x1b[M\0##", 6) + "7",
       {k('7')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyDecoder d(true);
    EXPECT_EQ(burst(d, c.bytes), c.want);
  }
  // X10 coordinates are raw bytes, whatever the locale makes of them.
  KeyDecoder bytes(false);
  // The 150 and 200 become bytes 182 and 232, above 127. With the byte-wise decoder they are still
  // taken as raw coordinates, not as a character.
  EXPECT_EQ(burst(bytes, x10(0, 150, 200)), std::vector<In>{press(149, 199)});
}

}  // namespace
}  // namespace velcorin
