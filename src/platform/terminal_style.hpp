#pragma once
// How a cell looks on a real terminal: the eight colours as the terminal's
// colour numbers, one colour pair per foreground/background combination, and
// the code page 437 frame bytes as characters the locale can show. Pure
// functions, so that tests check them without a terminal.

#include "platform/screen.hpp"

namespace velcorin {

// The terminal's colour number (0 black, 1 red, 2 green, 3 yellow, 4 blue,
// 5 magenta, 6 cyan, 7 white): brown shows as yellow, grey as white.
int terminal_color(Color c);

// The colour pair of a foreground on a background. Grey on black is pair 0,
// the terminal's default, and the 64 combinations fit the 64 pairs of an
// eight-colour terminal.
int color_pair(Color fg, Color bg);

// Whether a cell is drawn in high intensity: the display attribute brightens
// the foreground, except where the foreground is the background's colour. Such
// a cell is a hidden entry (as the About box's), meant to stay unseen; a bright
// red on red would show what is typed there.
bool shown_bright(Color fg, Color bg, bool display_attr);

// The character shown for one byte of an item's value: the double-line frame
// bytes as the Unicode double-line box characters in a UTF-8 locale and as
// '+', '=' and '|' otherwise; printable ASCII as itself; other control bytes
// as a blank and other high bytes as '?'.
wchar_t glyph(unsigned char byte, bool utf8);

}  // namespace velcorin
