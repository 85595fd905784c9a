/*
 * Turns a validated input into one ProjectionRecord per year and holds the heading texts for those
 * years. project_years compounds the rate once into a yearly gain, then carries each year's total
 * forward as the next principal. ProjectionRecord::text and parse write and read the records as
 * fixed-width digit text in one field order, with the interest less tax present only for the
 * taxable variant. HeadingLines keeps its constant texts from construction, and fill overwrites
 * its figures.
 */
#include "investment/projection.hpp"

#include <cstdint>

#include "decimal/decimal.hpp"
#include "decimal/digit_text.hpp"
#include "decimal/picture.hpp"
#include "shared/line_text.hpp"

namespace velcorin {

namespace {

// Clamping keeps substr from throwing when the text is shorter than the fields. pos still advances
// by the full width, so later fields get an empty text.
template <class Field>
void read_field(Field& f, std::string_view text, std::size_t& pos) {
  f.set_digits(text.substr(std::min(pos, text.size())));
  pos += Field::kWidth;
}

}  // namespace

// Field order must match parse. put_digits returns the place after each field, and the total is
// written last.
std::string ProjectionRecord::text(const InvestmentVariant& variant) const {
  constexpr std::size_t kShared = YearCount::kWidth + CalendarYear::kWidth + Amount::kWidth +
                                  Contribution::kWidth + Interest::kWidth + Amount::kWidth;
  std::string s(kShared + (variant.taxable ? Interest::kWidth : 0), '0');
  char* p = put_digits(s.data(), year_number);
  p = put_digits(p, calendar_year);
  p = put_digits(p, principal);
  p = put_digits(p, contribution);
  p = put_digits(p, interest);
  if (variant.taxable) p = put_digits(p, interest_less_tax);
  put_digits(p, total);
  return s;
}

ProjectionRecord ProjectionRecord::parse(std::string_view text, const InvestmentVariant& variant) {
  ProjectionRecord r;
  std::size_t pos = 0;
  read_field(r.year_number, text, pos);
  read_field(r.calendar_year, text, pos);
  read_field(r.principal, text, pos);
  read_field(r.contribution, text, pos);
  read_field(r.interest, text, pos);
  if (variant.taxable) read_field(r.interest_less_tax, text, pos);
  read_field(r.total, text, pos);
  return r;
}

// Each word is padded to 14 characters, so it fills the heading at 54 to 67 whatever the method.
std::optional<Compounding> compounding_of(char method) {
  switch (method) {
    case 'D':
      return Compounding{365, "daily         "};
    case 'W':
      return Compounding{52, "weekly        "};
    case 'M':
      return Compounding{12, "monthly       "};
    case 'Q':
      return Compounding{4, "quarterly     "};
    case 'S':
      return Compounding{2, "semi-annually "};
    case 'A':
      return Compounding{1, "annually      "};
    default:
      return std::nullopt;
  }
}

HeadingLines::HeadingLines(const InvestmentVariant& variant)
    : line1(80, ' '),
      line2(80, ' '),
      line3(80, ' '),
      line4(variant.heading_4_length, ' '),
      column_heading(variant.column_heading) {
  put_at(line1, variant.heading_1_pos, variant.heading_1_text);
  put_at(line2, 23, "Invested with an annual contribution of");
  put_at(line3, 15, "Invested at");
  put_at(line3, 32, "% interest compounded");
  for (const auto& text : variant.heading_4_texts) put_at(line4, text.pos, text.text);
}

// Every edit gives exactly its picture's width, so a second fill overwrites all of the first one's
// figures. The years use ZZ, so 5 shows as a blank and 5.
void HeadingLines::fill(const InvestmentInput& input, const Compounding& compounding,
                        const InvestmentVariant& variant) {
  put_at(line2, 9, edit(input.balance, pictures::kMoney8));
  put_at(line2, 63, edit(input.contribution, pictures::kMoney5));
  put_at(line3, 27, edit(input.rate, pictures::kPercent2));
  put_at(line3, 54, compounding.method_word);
  put_at(line4, variant.heading_4_years_pos,
         edit_number(input.year_count(), 0, pictures::kWhole2BlankZero));
  if (variant.taxable) put_at(line4, 44, edit(input.tax_bracket, pictures::kWhole2));
}

// The per-period rate is compounded over the year. Monthly at 10.50 % gives q = 0.00875 and a gain
// of about 0.1102; annually the gain is the rate itself, 0.1050.
Decimal growth_less_one(const PercentRate& rate, int periods) {
  // II-RATE's four digits read with four decimals: 10.50 % is 0.1050.
  const Decimal q = Decimal::from_scaled(rate.units(), 4) / Decimal::from_int(periods);
  return (Decimal::from_int(1) + q).pow(periods) - Decimal::from_int(1);
}

// Adding 0.005 before cutting to two decimals rounds half up: 12.345 becomes 12.350 and then
// 12.35, while 12.344 becomes 12.349 and then 12.34.
Decimal year_interest(const Decimal& base, const Decimal& gain) {
  // The product is cut to 20 decimals, then half a cent is added and the
  // sum cut to the cent: half-up rounding of the interest.
  return (base * gain + Decimal::from_scaled(5, 3)).truncated(2);
}

ProjectResult project_years(const InvestmentInput& input, const InvestmentVariant& variant,
                            Projection& out) {
  Projection p;
  // value() throws on a method compounding_of does not know, so validate_investment must pass
  // first.
  p.compounding = compounding_of(input.method).value();
  const int periods = p.compounding.periods_per_year;

  // The rate per period and the growth factor are the same every year.
  const Decimal gain = growth_less_one(input.rate, periods);
  // The share of interest kept after tax; it is used only for the taxable variant.
  const std::int64_t keep = 100 - input.tax_bracket.units();

  const int years = input.year_count();
  p.years.reserve(static_cast<std::size_t>(years));

  ProjectionRecord r;
  r.year_number = YearCount::of_units(1);
  r.calendar_year = CalendarYear::of_units(input.first_calendar_year());
  r.principal = input.balance;
  r.contribution = input.contribution;
  for (int year = 1; year <= years; ++year) {
    const Decimal base = r.principal.value() + r.contribution.value();
    const Decimal interest = year_interest(base, gain);
    // This is checked before store, since store would drop high digits and carry a wrong interest
    // into the total.
    if (interest.overflows(Interest::kIntDigits, Interest::kDecDigits)) {
      return ProjectResult::TooLarge;
    }
    r.interest.store(interest);

    // For a 28 % bracket, 105.00 of interest keeps 72: (10500 × 72 + 50) / 100 = 7560, so 75.60 is
    // added instead.
    std::int64_t added = r.interest.units();
    if (variant.taxable) {
      // Exact whole cents, rounded half up by adding 50 before the division.
      r.interest_less_tax = Interest::of_units((r.interest.units() * keep + 50) / 100);
      added = r.interest_less_tax.units();
    }
    const std::int64_t total = r.principal.units() + r.contribution.units() + added;
    if (!Amount::fits_units(total)) return ProjectResult::TooLarge;
    r.total = Amount::of_units(total);
    p.years.push_back(r);

    r.year_number = YearCount::of_units(r.year_number.units() + 1);
    r.calendar_year = CalendarYear::of_units(r.calendar_year.units() + 1);  // 9999 -> 0000
    r.principal = r.total;
  }
  // out is replaced only on success, so on TooLarge the caller's projection is left as it was.
  out = std::move(p);
  return ProjectResult::Ok;
}

}  // namespace velcorin
