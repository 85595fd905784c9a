#pragma once
// COMPUTE-RESULTS of the investment calculators: SET-COMPOUNDING (periods per
// year, the method's word and the heading lines) and PROJECT-YEARS (one
// PROJECTION-RECORD per year).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "decimal/decimal.hpp"
#include "investment/investment_input.hpp"
#include "investment/investment_variant.hpp"

namespace velcorin {

using Interest = FixedField<7, 2>;  // 9(7)V99

// PROJECTION-RECORD: 51 characters with PR-INTEREST-LESS-TAX, 42 without.
struct ProjectionRecord {
  YearCount year_number;       // PR-YEAR-NUMBER     99
  CalendarYear calendar_year;  // PR-CALENDAR-YEAR   9999
  Amount principal;            // PR-PRINCIPAL       9(8)V99
  Contribution contribution;   // PR-CONTRIBUTION    9(5)V99
  Interest interest;           // PR-INTEREST        9(7)V99
  Interest interest_less_tax;  // PR-INTEREST-LESS-TAX (taxable only)
  Amount total;                // PR-TOTAL           9(8)V99

  std::string text(const InvestmentVariant& variant) const;
  static ProjectionRecord parse(std::string_view text, const InvestmentVariant& variant);
};

struct Compounding {
  int periods_per_year = 0;  // PERIODS-PER-YEAR
  std::string method_word;   // METHOD-WORD, 14 characters
};

// The compounding table; none for a letter outside D W M Q S A.
std::optional<Compounding> compounding_of(char method);

// HEADING-LINE-1 to HEADING-LINE-4 and COLUMN-HEADING: printed on every page
// and, lines 2 to 4, shown above the result pages.
struct HeadingLines {
  std::string line1, line2, line3, line4;  // 80, 80, 80 and 64 / 48 characters
  std::string column_heading;              // 78 characters

  // The constant texts with the amounts blank.
  explicit HeadingLines(const InvestmentVariant& variant);
  // SET-COMPOUNDING's part: the input amounts and the method word edited in.
  void fill(const InvestmentInput& input, const Compounding& compounding,
            const InvestmentVariant& variant);
};

struct Projection {
  Compounding compounding;
  std::vector<ProjectionRecord> years;  // record n holds year n
};

enum class ProjectResult {
  Ok,
  // A year's interest needs more than the 7 integer digits of PR-INTEREST or
  // its total more than the 8 of PR-TOTAL. Storing it would keep only the low
  // digits and show a wrong figure, so no projection is given at all.
  TooLarge,
};

// The year's arithmetic in decimal working values. The growth factor less
// one: q = rate / 100 / periods, then (1 + q)^periods by binary powering.
Decimal growth_less_one(const PercentRate& rate, int periods);
// The interest on the base amount: base x gain cut to 20 decimals, half a
// cent added, cut to the cent.
Decimal year_interest(const Decimal& base, const Decimal& gain);

// SET-COMPOUNDING and PROJECT-YEARS for a checked input (a valid method, at
// least one year). Every year is computed before anything is handed on, so
// that a result too large leaves no partial projection behind.
ProjectResult project_years(const InvestmentInput& input, const InvestmentVariant& variant,
                            Projection& out);

}  // namespace velcorin
