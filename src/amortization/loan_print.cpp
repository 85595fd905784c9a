#include "amortization/loan_print.hpp"

#include "amortization/schedule_headings.hpp"
#include "decimal/picture.hpp"
#include "platform/char_record.hpp"

namespace velcorin {

namespace {

constexpr const char* kAmountPicture = "ZZ,ZZZ,ZZZ.99";

std::string amount(const Amount& a) { return edit_number(a.units(), 2, kAmountPicture); }
std::string blank_line() { return std::string(80, ' '); }

void put_total(std::string& line, std::int64_t cents, int pos) {
  EditedTotal t = edit_total(cents, pos);
  put_at(line, t.col, t.text);
}

// The totals lines: the label in 1-16, then the three sums under Payment,
// Interest and Principal.
void print_totals_line(PrintSink& out, std::string_view label16, std::int64_t payment,
                       std::int64_t interest, std::int64_t principal) {
  out.advance_lines(blank_line(), 1);
  std::string line = blank_line();
  put_at(line, 1, label16);
  put_total(line, payment, 18);
  put_total(line, interest, 33);
  put_total(line, principal, 47);
  out.advance_lines(line, 2);
}

}  // namespace

void print_schedule_headings(PrintSink& out, const TitleLines& titles, const LoanInput& input,
                             const Amount& kept_payment) {
  out.advance_lines(pad_to(titles.line1, 80), 1);
  out.advance_lines(pad_to(titles.line2, 80), 2);
  out.advance_lines(pad_to(kSummaryHeading, 80), 1);

  std::string figures = blank_line();
  put_at(figures, 6, amount(input.loan_amount));
  put_at(figures, 22, edit_number(input.rate.units(), 4, "ZZ.ZZZZ"));  // zero prints blank
  put_at(figures, 30, "%");
  put_at(figures, 44, edit_number(input.payment_count.units(), 0, "ZZ9"));
  put_at(figures, 61, amount(kept_payment));
  out.advance_lines(figures, 2);

  out.advance_lines(pad_to(kExtraPrincipalHeading, 80), 1);
  std::string extra = blank_line();
  put_at(extra, 12, amount(input.additional_monthly));
  put_at(extra, 49, amount(input.additional_annual));
  out.advance_lines(extra, 2);

  out.advance_lines(pad_to(kColumnHeading, 80), 2);
}

void build_payment_print_line(std::string& line80, const ScheduleRecord& record) {
  put_at(line80, 2, edit_number(record.number.units(), 0, "ZZ9"));
  put_at(line80, 5, ".)");
  put_at(line80, 11, pad_to(record.date, 5));
  put_at(line80, 18, amount(record.payment));
  put_at(line80, 33, amount(record.interest));
  put_at(line80, 47, amount(record.principal));
  put_at(line80, 63, amount(record.balance));
}

void print_year_block(PrintSink& out, const YearTotals& year) {
  print_totals_line(out, "Annual Totals   ", year.payment, year.interest, year.principal);
}

void print_schedule_totals(PrintSink& out, const ScheduleTotals& totals) {
  print_totals_line(out, "Schedule Totals ", totals.payment.units(), totals.interest.units(),
                    totals.principal.units());
}

}  // namespace velcorin
