#pragma once
// INVESTMENT-INPUT: the input record of the investment calculators, its
// defaults and its checks.

#include <optional>
#include <string>
#include <string_view>

#include "decimal/fixed_field.hpp"
#include "investment/investment_variant.hpp"

namespace velcorin {

using Contribution = FixedField<5, 2>;  // 9(5)V99
using PercentRate = FixedField<2, 2>;   // 99V99, annual percent
using TaxBracket = FixedField<2, 0>;    // 99, whole percent
using YearCount = FixedField<2, 0>;     // 99
using CalendarYear = FixedField<4, 0>;  // 9999

struct InvestmentInput {
  char method = 'A';                // II-METHOD: D W M Q S A
  Amount balance;                   // II-BALANCE        9(8)V99
  Contribution contribution;        // II-CONTRIBUTION   9(5)V99
  PercentRate rate;                 // II-RATE           99V99
  TaxBracket tax_bracket;           // II-TAX-BRACKET    99 (taxable only)
  std::string years = "00";         // II-YEARS: the two characters as entered
  std::string start_year = "0000";  // II-START-YEAR: the four characters as entered

  // NEW-INPUT: every digit zero, method "A", and the start year from today's
  // two-digit year (00-50 -> 2000-2050, 51-99 -> 1951-1999).
  static InvestmentInput defaults(std::string_view today_yy);

  // The years and the start year as numbers (a non-digit counts as zero).
  int year_count() const;
  int first_calendar_year() const;

  // The record as its digit text: 30 characters with the tax bracket, 28 without.
  std::string digits(const InvestmentVariant& variant) const;
};

// UPPER-CASE-TEXT on the method letter: only a to z change.
char upper_case_method(char c);

// VALIDATE-INPUT: the first failing check's 58-character message, or none.
std::optional<std::string> validate_investment(const InvestmentInput& input,
                                               const InvestmentVariant& variant);

namespace message {
inline constexpr std::string_view kMethodInvalid =
    "The Compounding Method Is Invalid,       Enter To Continue";
inline constexpr std::string_view kRateZero =
    "The Interest Rate Cannot Be Zero,        Enter To Continue";
inline constexpr std::string_view kTaxRateZero =
    "The Tax Rate Cannot Be Zero,             Enter To Continue";
inline constexpr std::string_view kYearsZero =
    "Years To Invest Cannot Be Zero,          Enter To Continue";
}  // namespace message

}  // namespace velcorin
