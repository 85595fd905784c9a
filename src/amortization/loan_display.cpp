/*
 * Builds the Screen values of the schedule display: the loan summary with its figures and kept
 * payment, the additional principal amounts, one payment row with the annual and schedule totals
 * lines, and the year ordinal items of the page bar. Each function returns a new Screen of text
 * items placed by line and column. Record amounts go through their edit pictures. Totals go
 * through edit_total, which can move a large total one column left, so a caller can reuse these
 * screens for every page without state between calls.
 */
#include "amortization/loan_display.hpp"

#include "amortization/schedule_headings.hpp"
#include "decimal/picture.hpp"
#include "platform/char_record.hpp"

namespace velcorin {

namespace {

// The column comes back from edit_total rather than staying at col: 12,345,678,900 cents
// (123,456,789.00) is past the eight-place limit, so it is edited with nine integer places and
// starts at col - 1.
Item total_item(int line, std::int64_t cents, int col, Color fg, Color bg) {
  EditedTotal t = edit_total(cents, col);
  return text_item(line, t.col, t.text, fg, bg);
}

}  // namespace

Screen headings_screen(const LoanInput& input, const Amount& kept_payment) {
  Screen s;
  s.fg = Color::Brown;
  s.bg = Color::Black;
  const Color brown = Color::Brown, black = Color::Black;
  s.items.push_back(text_item(5, 2, pad_to(kSummaryHeading, 78), Color::Cyan, black));
  s.items.push_back(text_item(6, 6, edit(input.loan_amount, pictures::kMoney8), brown, black));
  s.items.push_back(text_item(6, 26, edit(input.rate, pictures::kPercent4), brown, black));
  s.items.push_back(text_item(6, 33, "%", Color::Grey, black));
  s.items.push_back(text_item(6, 43, edit(input.payment_count, pictures::kWhole3), brown, black));
  s.items.push_back(text_item(6, 60, edit(kept_payment, pictures::kMoney8), brown, black));
  return s;
}

Screen extra_principal_screen(const LoanInput& input) {
  Screen s;
  const Color brown = Color::Brown, black = Color::Black;
  s.items.push_back(text_item(7, 2, pad_to(kExtraPrincipalHeading, 78), Color::Cyan, black));
  s.items.push_back(
      text_item(8, 12, edit(input.additional_monthly, pictures::kMoney8), brown, black));
  s.items.push_back(
      text_item(8, 49, edit(input.additional_annual, pictures::kMoney8), brown, black));
  return s;
}

Screen detail_screen(const ScheduleRecord& record, int row, const YearTotals& year,
                     const ScheduleTotals& schedule) {
  Screen s;
  s.fg = Color::Green;
  s.bg = Color::Black;
  auto& v = s.items;
  const Color green = Color::Green, black = Color::Black, grey = Color::Grey, brown = Color::Brown,
              red = Color::Red, cyan = Color::Cyan;
  v.push_back(text_item(9, 2, pad_to(kColumnHeading, 78), grey, black));
  v.push_back(text_item(row, 2, edit(record.number, pictures::kWhole3), brown, black));
  v.push_back(text_item(row, 5, ".)", grey, black));
  v.push_back(text_item(row, 12, pad_to(record.date, 5), green, black));
  v.push_back(text_item(row, 19, edit(record.payment, pictures::kMoney8), green, black));
  v.push_back(text_item(row, 34, edit(record.interest, pictures::kMoney8), green, black));
  v.push_back(text_item(row, 48, edit(record.principal, pictures::kMoney8), green, black));
  v.push_back(text_item(row, 64, edit(record.balance, pictures::kMoney8), green, black));

  // The 78 blanks give the whole totals line its red background wherever the label and the three
  // totals leave gaps.
  v.push_back(text_item(22, 2, std::string(78, ' '), grey, red));
  v.push_back(text_item(22, 2, "Annual Totals", cyan, red));
  v.push_back(total_item(22, year.payment, 19, brown, red));
  v.push_back(total_item(22, year.interest, 34, brown, red));
  v.push_back(total_item(22, year.principal, 48, brown, red));

  v.push_back(text_item(23, 2, std::string(78, ' '), grey, cyan));
  v.push_back(text_item(23, 2, "Schedule Totals", brown, cyan));
  v.push_back(total_item(23, schedule.payment.units(), 19, grey, cyan));
  v.push_back(total_item(23, schedule.interest.units(), 34, grey, cyan));
  v.push_back(total_item(23, schedule.principal.units(), 48, grey, cyan));
  return s;
}

// The tens digit decides the teen cases: 22 has units 2 and tens 2, giving "nd"; 112 has tens 1,
// giving "th" for 12. Only year_number % 100 is edited, so 101 shows as " 1st".
std::string year_ordinal(int year_number) {
  const int units = year_number % 10;
  const int tens = (year_number / 10) % 10;
  const char* suffix = "th";
  if (tens != 1) {
    if (units == 1) suffix = "st";
    if (units == 2) suffix = "nd";
    if (units == 3) suffix = "rd";
  }
  return edit_number(year_number % 100, 0, pictures::kWhole2BlankZero) + suffix;
}

std::vector<Item> year_bar_fields(int year_number) {
  return {text_item(24, 38, year_ordinal(year_number), Color::Brown, Color::Black),
          text_item(24, 43, "Year Of Amortization", Color::Brown, Color::Black)};
}

}  // namespace velcorin
