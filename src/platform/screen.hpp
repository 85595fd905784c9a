#pragma once
// The described screen: a list of items in a fixed order, each at a 1-based
// line and column with a width, a kind, colours and the display attribute.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velcorin {

enum class Color : std::uint8_t { Black, Blue, Green, Cyan, Red, Magenta, Brown, Grey };

enum class ItemKind : std::uint8_t {
  Text,          // literal or output text
  NumericEntry,  // plain digits, width characters
  AlphaEntry,    // printable ASCII, width characters
  EditedEntry,   // numeric-edited entry with a picture (ZZ,ZZZ,ZZZ.99, ZZ.9999, ZZ9, 99/ ...)
  Clear,         // blanks the whole screen in its colours
};

struct Item {
  ItemKind kind = ItemKind::Text;
  int line = 0;  // 1-based
  int col = 0;   // 1-based
  int width = 0;
  // Text shown, or the entry's content (an edited entry in its edited form).
  // Drawn blank-padded or cut to width. Frame characters are code page 437
  // bytes (0xC9, 0xCD ...), which the console maps for the terminal.
  std::string value;
  std::string picture;       // EditedEntry only
  std::optional<Color> fg;   // unset: the screen's, else grey
  std::optional<Color> bg;   // unset: the screen's, else the cell keeps its background
  bool display_attr = true;  // shown in high intensity
  bool auto_skip = false;    // the cursor leaves the entry as soon as it is full

  bool is_entry() const {
    return kind == ItemKind::NumericEntry || kind == ItemKind::AlphaEntry ||
           kind == ItemKind::EditedEntry;
  }
};

struct Screen {
  std::optional<Color> fg;
  std::optional<Color> bg;
  std::vector<Item> items;
};

// Convenience builders.
inline Item text_item(int line, int col, std::string value, std::optional<Color> fg = {},
                      std::optional<Color> bg = {}) {
  Item it;
  it.kind = ItemKind::Text;
  it.line = line;
  it.col = col;
  it.width = static_cast<int>(value.size());
  it.value = std::move(value);
  it.fg = fg;
  it.bg = bg;
  return it;
}

// An entry the user types into, blank to its width.
inline Item entry_item(ItemKind kind, int line, int col, int width, std::optional<Color> fg = {},
                       std::optional<Color> bg = {}) {
  Item it;
  it.kind = kind;
  it.line = line;
  it.col = col;
  it.width = width;
  it.value = std::string(static_cast<std::size_t>(width), ' ');
  it.fg = fg;
  it.bg = bg;
  return it;
}

// An edited entry: as wide as its picture, which it is edited through.
inline Item edited_entry_item(int line, int col, std::string_view picture,
                              std::optional<Color> fg = {}, std::optional<Color> bg = {}) {
  Item it = entry_item(ItemKind::EditedEntry, line, col, static_cast<int>(picture.size()), fg, bg);
  it.picture = picture;
  return it;
}

}  // namespace velcorin
