#pragma once
// The lines of the printed schedule: the seven heading lines of every page,
// one line per payment, the year block and the schedule totals.

#include <string>

#include "amortization/loan_input.hpp"
#include "amortization/loan_totals.hpp"
#include "amortization/schedule.hpp"
#include "amortization/title_lines.hpp"
#include "shell/calculator.hpp"

namespace velcorin {

// PRINT-HEADINGS: title lines, the loan's figures, the additional amounts and
// the column heading, with their advances.
void print_schedule_headings(PrintSink& out, const TitleLines& titles, const LoanInput& input,
                             const Amount& kept_payment);
// The payment line of one record, built into the blank 80-character line.
void build_payment_print_line(std::string& line80, const ScheduleRecord& record);
// PRINT-YEAR-TOTALS' two lines: a blank line and "Annual Totals".
void print_year_block(PrintSink& out, const YearTotals& year);
// PRINT-TOTALS: a blank line and "Schedule Totals".
void print_schedule_totals(PrintSink& out, const ScheduleTotals& totals);

}  // namespace velcorin
