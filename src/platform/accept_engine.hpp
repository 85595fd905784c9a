#pragma once
// ACCEPT-SCREEN, one engine for every console, so that every screen types the
// same way in the terminal and in the tests. The console supplies the keys,
// the beep and the drawing; the engine owns the editing rules.

#include <string>

#include "platform/screen.hpp"

namespace velcorin {

class AcceptIo {
 public:
  virtual ~AcceptIo() = default;
  // The next key (key:: codes or printable ASCII); blocks, and throws
  // InputClosed when no more input can come.
  virtual int next_key() = 0;
  virtual void beep() = 0;
  // Draws one entry item (value already the text to show) with the screen's
  // colour rules.
  virtual void draw_entry(const Screen& screen, const Item& item) = 0;
  // Puts the text cursor at the 1-based line and column.
  virtual void place_cursor(int line, int col) = 0;
};

// Lets the user edit the entries of a shown screen until Enter, Esc or F1..F12
// and returns the key status: "000" after Enter, "100" after Esc, "1nn" after
// Fnn ("101" .. "112"). The entries' values are updated in place.
std::string accept_screen(Screen& screen, AcceptIo& io);

}  // namespace velcorin
