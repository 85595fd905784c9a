#include "investment/investment_input.hpp"

namespace velcorin {

InvestmentInput InvestmentInput::defaults(std::string_view today_yy) {
  InvestmentInput in;
  YearCount yy;
  yy.set_digits(today_yy);
  // Two-digit years up to 50 are taken as this century, the rest as the last:
  // the text comparison equals the numeric one on digits.
  const bool this_century = today_yy.substr(0, 2) <= std::string_view("50");
  in.start_year = CalendarYear::of_units(yy.units() + (this_century ? 2000 : 1900)).digits();
  return in;
}

int InvestmentInput::year_count() const {
  YearCount n;
  n.set_digits(years);
  return static_cast<int>(n.units());
}

int InvestmentInput::first_calendar_year() const {
  CalendarYear y;
  y.set_digits(start_year);
  return static_cast<int>(y.units());
}

std::string InvestmentInput::digits(const InvestmentVariant& variant) const {
  std::string s(1, method);
  s += balance.digits();
  s += contribution.digits();
  s += rate.digits();
  if (variant.taxable) s += tax_bracket.digits();
  s += years;
  s += start_year;
  return s;
}

char upper_case_method(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

std::optional<std::string> validate_investment(const InvestmentInput& input,
                                               const InvestmentVariant& variant) {
  if (std::string_view("DWMQSA").find(input.method) == std::string_view::npos) {
    return std::string(message::kMethodInvalid);
  }
  if (input.rate.is_zero()) return std::string(message::kRateZero);
  if (variant.taxable && input.tax_bracket.is_zero()) return std::string(message::kTaxRateZero);
  // The years are compared as text with "00"; a count that still reads as
  // zero (an entry without digits) is refused too, since the projection
  // would otherwise run on past year 99.
  if (input.years <= std::string("00") || input.year_count() == 0) {
    return std::string(message::kYearsZero);
  }
  return std::nullopt;
}

}  // namespace velcorin
