#pragma once
// A bar of command labels: the menu bar and the page bar. One table gives
// each label's place, text, colours and keys, and drives the drawing, the
// click test and the keys alike, so that they can never disagree.

#include <optional>
#include <string>
#include <vector>

#include "platform/screen.hpp"

namespace velcorin {

struct BarLabel {
  int line;  // 1-based
  int col;   // first column; the click area is the label's span
  std::string text;
  std::optional<Color> fg, bg;  // unset: the bar's colours
  int command;                  // what the label chooses, in the caller's numbering
  // A key that chooses it besides the first letter of its text (either
  // case): Esc, PgDn or PgUp; 0 for none.
  int other_key = 0;

  int last_col() const { return col + static_cast<int>(text.size()) - 1; }
  // The first letter of the text, upper case.
  char letter() const;
};

struct CommandBar {
  std::optional<Color> fg, bg;   // the colours of labels without their own
  std::vector<Item> under;       // drawn before the labels (blank line, other fields)
  std::vector<BarLabel> labels;  // in the order clicks are tested

  // The bar as one screen: what lies under the labels, then the labels.
  Screen screen() const;
  // The first label whose span holds the 1-based row and column.
  const BarLabel* at(int row, int col) const;
  // The label a key chooses, if any.
  const BarLabel* by_key(int key) const;
  // Every key that chooses a label, both cases of each letter.
  std::vector<int> keys() const;
};

}  // namespace velcorin
