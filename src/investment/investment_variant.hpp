#pragma once
// The two investment calculators are one program with a table of differences.
// InvestmentVariant is that table: every text, position and length in which
// lqvtax and lqvnotax differ lives here. The one difference in behaviour is the
// tax bracket, and the flag `taxable` stands for it: the code tests that flag
// where the taxable program has something the other has not (the tax bracket's
// entry, its check and its figure in the heading; the interest less tax in the
// record and in the detail lines). Nothing else tells the two programs apart.

#include <cstddef>
#include <string_view>

namespace velcorin {

struct InvestmentVariant {
  struct TextAt {
    int line;
    int col;
    std::string_view text;
  };
  struct TextAtPos {
    int pos;  // 1-based
    std::string_view text;
  };

  // Identity and frame.
  std::string_view program_tag;  // FRAME-PROGRAM-TAG, 8 characters
  std::string_view title;        // FRAME-TITLE before centring
  bool taxable;                  // a tax bracket, a tax check and PR-INTEREST-LESS-TAX
  std::size_t input_length;      // INVESTMENT-INPUT: 30 / 28
  std::size_t record_length;     // PROJECTION-RECORD: 51 / 42

  // INPUT-SCREEN: the description above the fields (up to three lines) and
  // the lines of the years and start-year rows.
  TextAt description[3];
  int description_lines;
  int years_line;
  int start_year_line;

  // Heading lines and column heading (1-based positions within the line).
  std::string_view heading_1_text;  // HEADING-LINE-1
  int heading_1_pos;                // the title's column on heading line 1
  std::size_t heading_4_length;     // HEADING-LINE-4 as held: 64 / 48
  std::size_t heading_4_shown;      // characters of it shown and printed: 58 / 47
  // HEADING-LINE-4's constant texts; a place not used holds an empty text.
  TextAtPos heading_4_texts[3];
  int heading_4_years_pos;          // II-YEARS edited ZZ
  std::string_view column_heading;  // COLUMN-HEADING, 78 characters

  // Where the year-end total stands on a detail row (screen column) and on a
  // printed detail line (1-based position).
  int total_screen_col;
  int total_print_pos;

  static const InvestmentVariant& taxable_investment();
  static const InvestmentVariant& non_taxable_investment();
};

}  // namespace velcorin
