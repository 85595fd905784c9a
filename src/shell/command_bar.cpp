/*
 * Implements the bar's lookups over its one label table. Drawing puts the under items first and
 * the labels after, so labels show on top. Click and key lookups scan the labels in table order,
 * so the first match wins.
 */
#include "shell/command_bar.hpp"

#include <cctype>

namespace velcorin {

char BarLabel::letter() const {
  for (char c : text)
    if (std::isalpha(static_cast<unsigned char>(c)))
      return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return '\0';
}

Screen CommandBar::screen() const {
  Screen s;
  s.fg = fg;
  s.bg = bg;
  s.items = under;
  for (const BarLabel& l : labels) s.items.push_back(text_item(l.line, l.col, l.text, l.fg, l.bg));
  return s;
}

const BarLabel* CommandBar::at(int row, int col) const {
  for (const BarLabel& l : labels)
    if (row == l.line && col >= l.col && col <= l.last_col()) return &l;
  return nullptr;
}

const BarLabel* CommandBar::by_key(int key) const {
  for (const BarLabel& l : labels) {
    // A label's own key is tested before its letter, and key 0 never matches because 0 means none.
    // Letters are tested only in the ASCII range.
    if (key > 0 && key == l.other_key) return &l;
    if (key >= 0 && key < 0x80 && std::isalpha(key) && std::toupper(key) == l.letter()) return &l;
  }
  return nullptr;
}

std::vector<int> CommandBar::keys() const {
  std::vector<int> out;
  for (const BarLabel& l : labels) {
    // A text with no letter gives '\0', so such a label adds only its other key.
    if (char c = l.letter()) {
      out.push_back(c);
      out.push_back(std::tolower(static_cast<unsigned char>(c)));
    }
    if (l.other_key) out.push_back(l.other_key);
  }
  return out;
}

}  // namespace velcorin
