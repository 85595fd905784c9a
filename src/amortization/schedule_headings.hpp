#pragma once
// The fixed heading texts of the schedule, shared by its screen pages and its
// printout.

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

}  // namespace velcorin
