/*
 * Paints items into the 80 x 25 cell grid and marks each painted cell as changed, so the terminal
 * can redraw only those cells until take_changes clears the marks. A clear item instead fills
 * every cell, becomes the backdrop and sets the cleared flag, which asks for a full redraw.
 */
#include "platform/cell_grid.hpp"

#include <algorithm>

namespace velcorin {

void CellGrid::paint(const Item& item, int line, int col, std::optional<Color> screen_fg,
                     std::optional<Color> screen_bg) {
  const Color fg = item.fg ? *item.fg : screen_fg.value_or(Color::Grey);
  const std::optional<Color> bg = item.bg ? item.bg : screen_bg;
  if (item.kind == ItemKind::Clear) {
    backdrop_ = Cell{' ', fg, bg.value_or(Color::Black), item.display_attr};
    std::fill(cells_.begin(), cells_.end(), backdrop_);
    cleared_ = true;
    return;
  }
  // A value shorter than the width is padded with blanks: width 5 with "ab" paints "ab   ".
  const int width = item.width > 0 ? item.width : static_cast<int>(item.value.size());
  const int row0 = line - 1;
  if (row0 < 0 || row0 >= kLines) return;
  for (int i = 0; i < width; ++i) {
    const int col0 = col - 1 + i;
    if (col0 < 0 || col0 >= kCols) continue;
    Cell& cell = cells_[index(row0, col0)];
    cell.ch = i < static_cast<int>(item.value.size()) ? item.value[i] : ' ';
    cell.fg = fg;
    // With no background from either the item or the screen, the cell keeps the background it
    // already had.
    if (bg) cell.bg = *bg;
    cell.bold = item.display_attr;
    changed_[index(row0, col0)] = true;
  }
}

void CellGrid::take_changes() {
  std::fill(changed_.begin(), changed_.end(), false);
  cleared_ = false;
}

}  // namespace velcorin
