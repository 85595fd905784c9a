#pragma once
// Placing texts in the fixed-width lines of headings and printouts. Positions
// count from 1, as the columns of the screens do, so that a figure's place on
// paper and on screen read alike.

#include <string>
#include <string_view>

namespace velcorin {

// Writes text over line from the 1-based position pos on; never grows the line.
inline void put_at(std::string& line, int pos, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::size_t at = static_cast<std::size_t>(pos - 1) + i;
    if (at < line.size()) line[at] = text[i];
  }
}

}  // namespace velcorin
