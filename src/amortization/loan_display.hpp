#pragma once
// The screens of the schedule display: the loan's summary above the pages,
// one payment row with the running year totals and the schedule totals, and
// the year ordinal on the page bar.

#include <string>
#include <vector>

#include "amortization/loan_input.hpp"
#include "amortization/loan_totals.hpp"
#include "amortization/schedule.hpp"
#include "platform/screen.hpp"

namespace velcorin {

// HEADINGS-SCREEN: the summary heading and the loan's four figures.
Screen headings_screen(const LoanInput& input, const Amount& kept_payment);
// EXTRA-PRINCIPAL-SCREEN: the additional amounts.
Screen extra_principal_screen(const LoanInput& input);
// DETAIL-SCREEN for one record on line row (10..21), with lines 9, 22 and 23.
Screen detail_screen(const ScheduleRecord& record, int row, const YearTotals& year,
                     const ScheduleTotals& schedule);

// YEAR-ORDINAL: the two-digit year number edited ZZ and its suffix ("1st",
// "11th", "22nd"), four characters.
std::string year_ordinal(int year_number);
// The loan's items of the page bar: the ordinal and "Year Of Amortization".
std::vector<Item> year_bar_fields(int year_number);

}  // namespace velcorin
