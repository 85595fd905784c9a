/*
 * Writes the printed schedule's lines to a PrintSink. Each line is an 80-character string of
 * blanks filled with put_at, then handed to advance_lines with the number of lines to advance.
 * Headings, payment lines, year totals and schedule totals each build their own lines. Totals go
 * through edit_total, so a large total starts one column left.
 */
#include "amortization/loan_print.hpp"

#include "amortization/schedule_headings.hpp"
#include "decimal/picture.hpp"
#include "platform/char_record.hpp"
#include "shared/line_text.hpp"

namespace velcorin {

namespace {

std::string blank_line() { return std::string(80, ' '); }

// Places the total at the column edit_total returns, which is pos - 1 once the total reaches
// 100,000,000.00.
void put_total(std::string& line, std::int64_t cents, int pos) {
  EditedTotal t = edit_total(cents, pos);
  put_at(line, t.col, t.text);
}

// The totals lines: the label in 1-16, then the three sums under Payment,
// Interest and Principal.
void print_totals_line(PrintSink& out, std::string_view label16, std::int64_t payment,
                       std::int64_t interest, std::int64_t principal) {
  // The blank line advances one line and the totals line two, so each totals block takes a blank
  // line before its text.
  out.advance_lines(blank_line(), 1);
  std::string line = blank_line();
  put_at(line, 1, label16);
  put_total(line, payment, 18);
  put_total(line, interest, 33);
  put_total(line, principal, 47);
  out.advance_lines(line, 2);
}

}  // namespace

// The title lines and the headings are padded to the full 80 characters. Only the figures line and
// the extra principal line are built field by field.
void print_schedule_headings(PrintSink& out, const TitleLines& titles, const LoanInput& input,
                             const Amount& kept_payment) {
  out.advance_lines(pad_to(titles.line1, 80), 1);
  out.advance_lines(pad_to(titles.line2, 80), 2);
  out.advance_lines(pad_to(kSummaryHeading, 80), 1);

  std::string figures = blank_line();
  put_at(figures, 6, edit(input.loan_amount, pictures::kMoney8));
  put_at(figures, 22, edit(input.rate, pictures::kPercent4BlankZero));  // zero prints blank
  put_at(figures, 30, "%");
  put_at(figures, 44, edit(input.payment_count, pictures::kWhole3));
  put_at(figures, 61, edit(kept_payment, pictures::kMoney8));
  out.advance_lines(figures, 2);

  out.advance_lines(pad_to(kExtraPrincipalHeading, 80), 1);
  std::string extra = blank_line();
  put_at(extra, 12, edit(input.additional_monthly, pictures::kMoney8));
  put_at(extra, 49, edit(input.additional_annual, pictures::kMoney8));
  out.advance_lines(extra, 2);

  out.advance_lines(pad_to(kColumnHeading, 80), 2);
}

// Only writes the fields. The caller must pass a line already blanked to 80 characters, since no
// other position is cleared.
void build_payment_print_line(std::string& line80, const ScheduleRecord& record) {
  put_at(line80, 2, edit(record.number, pictures::kWhole3));
  put_at(line80, 5, ".)");
  put_at(line80, 11, pad_to(record.date, 5));
  put_at(line80, 18, edit(record.payment, pictures::kMoney8));
  put_at(line80, 33, edit(record.interest, pictures::kMoney8));
  put_at(line80, 47, edit(record.principal, pictures::kMoney8));
  put_at(line80, 63, edit(record.balance, pictures::kMoney8));
}

// The label is exactly 16 characters, trailing blanks included, to fill columns 1 to 16.
void print_year_block(PrintSink& out, const YearTotals& year) {
  print_totals_line(out, "Annual Totals   ", year.payment, year.interest, year.principal);
}

void print_schedule_totals(PrintSink& out, const ScheduleTotals& totals) {
  print_totals_line(out, "Schedule Totals ", totals.payment.units(), totals.interest.units(),
                    totals.principal.units());
}

}  // namespace velcorin
