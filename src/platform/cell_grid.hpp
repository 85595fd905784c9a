#pragma once
// The program's screen: 80 x 25 cells, each a character (the item's byte,
// frame bytes in code page 437), a foreground, a background and the display
// attribute. Every item is painted here by one set of colour rules; the
// terminal shows a copy of it, so that it can always be drawn again.

#include <optional>
#include <vector>

#include "platform/screen.hpp"

namespace velcorin {

struct Cell {
  char ch = ' ';
  Color fg = Color::Grey;
  Color bg = Color::Black;
  bool bold = false;
  bool operator==(const Cell&) const = default;
};

class CellGrid {
 public:
  static constexpr int kLines = 25;
  static constexpr int kCols = 80;

  // Paints one item with its top-left at the 1-based line and column.
  // Colours: the item's own, else the screen's; without either the text is
  // grey and the cell keeps the background it had. A clear item blanks every
  // cell in its colours (and becomes the backdrop shown around the grid on a
  // larger terminal). Cells beyond the grid are cut.
  void paint(const Item& item, int line, int col, std::optional<Color> screen_fg,
             std::optional<Color> screen_bg);

  const Cell& at(int row0, int col0) const { return cells_[index(row0, col0)]; }
  // What a terminal shows beyond the grid: a blank in the last clear's colours.
  const Cell& backdrop() const { return backdrop_; }

  // Changes since the last take: cells painted, and whether everything was
  // (a clear).
  bool changed(int row0, int col0) const { return changed_[index(row0, col0)]; }
  bool cleared() const { return cleared_; }
  void take_changes();

 private:
  static std::size_t index(int row0, int col0) {
    return static_cast<std::size_t>(row0 * kCols + col0);
  }
  std::vector<Cell> cells_ = std::vector<Cell>(kLines * kCols);
  std::vector<bool> changed_ = std::vector<bool>(kLines * kCols, false);
  bool cleared_ = false;
  Cell backdrop_;
};

}  // namespace velcorin
