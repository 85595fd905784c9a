/*
 * Defines the two fixed variant tables. Each is a function-local static built on first call and
 * returned by reference, so a calculator holding the reference sees the same object for the life
 * of the program.
 */
#include "investment/investment_variant.hpp"

namespace velcorin {

const InvestmentVariant& InvestmentVariant::taxable_investment() {
  static const InvestmentVariant v{
      .program_tag = "TvlTax  ",
      .title = "Taxable Investment V2.00",
      .taxable = true,
      .input_length = 30,
      .record_length = 51,
      .description = {{5, 5,
                       "This program will calculate the value of a taxable investment based on "},
                      {6, 5,
                       "the beginning balance, annual contributions, interest rate, and the tax "},
                      {7, 5, "bracket provided."}},
      .description_lines = 3,
      .years_line = 18,
      .start_year_line = 19,
      .heading_1_text = "Taxable Investment Projection",
      .heading_1_pos = 28,
      .heading_4_length = 64,
      .heading_4_shown = 58,
      .heading_4_texts = {{25, "For"}, {32, "years using"}, {46, "% Tax Bracket"}},
      .heading_4_years_pos = 29,
      .column_heading =
          " Year        Principal  Contribution     Interest  Int Less Tax          Total",
      .total_screen_col = 67,
      .total_print_pos = 66,
  };
  return v;
}

const InvestmentVariant& InvestmentVariant::non_taxable_investment() {
  // Only two description lines and two heading-4 texts are used: description_lines stops the
  // screen at two, and shown 47 ends at "years", 43 to 47. Its record has no interest less tax.
  static const InvestmentVariant v{
      .program_tag = "TvlNoTax",
      .title = "Non Taxable Investment V2.00",
      .taxable = false,
      .input_length = 28,
      .record_length = 42,
      .description =
          {{5, 3, "This program will calculate the value of a non taxable investment based on "},
           {6, 3, "the beginning balance, annual contributions, and the interest rate provided."},
           {0, 0, ""}},
      .description_lines = 2,
      .years_line = 16,
      .start_year_line = 17,
      .heading_1_text = "Non Taxable Investment Projection",
      .heading_1_pos = 26,
      .heading_4_length = 48,
      .heading_4_shown = 47,
      .heading_4_texts = {{36, "For"}, {43, "years"}, {0, ""}},
      .heading_4_years_pos = 40,
      .column_heading =
          " Year        Principal  Contribution     Interest          Total              ",
      .total_screen_col = 53,
      .total_print_pos = 52,
  };
  return v;
}

}  // namespace velcorin
