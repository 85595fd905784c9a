/*
 * Maps the program's eight colours, colour pairs, brightness and frame bytes onto what a terminal
 * can show, as plain functions that keep no terminal state.
 */
#include "platform/terminal_style.hpp"

namespace velcorin {

int terminal_color(Color c) {
  switch (c) {
    case Color::Black:
      return 0;
    case Color::Red:
      return 1;
    case Color::Green:
      return 2;
    case Color::Brown:
      return 3;
    case Color::Blue:
      return 4;
    case Color::Magenta:
      return 5;
    case Color::Cyan:
      return 6;
    case Color::Grey:
      return 7;
  }
  // Reached only for a value outside the eight enumerators, which then shows as white.
  return 7;
}

// The background picks a block of eight pairs and the foreground counts down from 7, so grey on
// black gives 0*8+0 = 0 and red on blue gives 4*8+(7-1) = 38; results run 0..63.
int color_pair(Color fg, Color bg) { return terminal_color(bg) * 8 + (7 - terminal_color(fg)); }

bool shown_bright(Color fg, Color bg, bool display_attr) { return display_attr && fg != bg; }

wchar_t glyph(unsigned char byte, bool utf8) {
  switch (byte) {
    case 0xC9:
      return utf8 ? L'\u2554' : L'+';  // top-left
    case 0xBB:
      return utf8 ? L'\u2557' : L'+';  // top-right
    case 0xC8:
      return utf8 ? L'\u255A' : L'+';  // bottom-left
    case 0xBC:
      return utf8 ? L'\u255D' : L'+';  // bottom-right
    case 0xCC:
      return utf8 ? L'\u2560' : L'+';  // left T
    case 0xB9:
      return utf8 ? L'\u2563' : L'+';  // right T
    case 0xCD:
      return utf8 ? L'\u2550' : L'=';  // horizontal
    case 0xBA:
      return utf8 ? L'\u2551' : L'|';  // vertical
    default:
      break;
  }
  if (byte >= 0x20 && byte < 0x7F) return static_cast<wchar_t>(byte);
  if (byte < 0x20) return L' ';
  return L'?';
}

}  // namespace velcorin
