#pragma once
// The fixed heading texts of the schedule, shared by its screen pages and its
// printout, and the placing of a text at a 1-based position of a line.

#include <string>
#include <string_view>

namespace velcorin {

// SUMMARY-HEADING, 75 characters.
inline constexpr std::string_view kSummaryHeading =
    "       Loan Amount  Interest Rate  Number Of Payments     Payment Per Month";
// EXTRA-PRINCIPAL-HEADING, 78 characters (trailing blanks implied).
inline constexpr std::string_view kExtraPrincipalHeading =
    "        Additional Monthly Principal       Additional Annual Principal";
// COLUMN-HEADING, 78 characters (trailing blanks implied).
inline constexpr std::string_view kColumnHeading =
    "Pay No.    Date        Payment       Interest     Principal         Balance";

// Writes text over line from the 1-based position pos on; never grows the line.
inline void put_at(std::string& line, int pos, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::size_t at = static_cast<std::size_t>(pos - 1) + i;
    if (at < line.size()) line[at] = text[i];
  }
}

}  // namespace velcorin
