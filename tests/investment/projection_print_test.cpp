// The printout of a projection, byte for byte against golden files: headings
// on every page, 49 detail lines a page, the total of the contributions.
//
// tools/update_golden.sh writes the golden files afresh after a deliberate
// change.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "decimal/picture.hpp"
#include "investment/investment_session.hpp"
#include "test_support/golden.hpp"

namespace velcorin::testing {
namespace {

// Both calculator variants, shared by every case below; only the taxable one takes the tax bracket
// field on its input screen.
const InvestmentVariant& kTax = InvestmentVariant::taxable_investment();
const InvestmentVariant& kNoTax = InvestmentVariant::non_taxable_investment();

// One run: the input typed, Print, Exit; returns what reached LPT1.
std::string print_run(const InvestmentVariant& v, const std::string& contribution, int years) {
  // The fields go in as method, balance, contribution, rate, tax, years and start year; for the
  // non-taxable variant the session skips the tax field, so its 33 is never typed.
  InvestmentSession p(v);
  p.type({"m", "12345.67", contribution, "4.5", "33", std::to_string(years), "2001"});
  // Clicks on the bottom row; the session spaces each one by its pause so that the click reader
  // does not throw it away.
  p.click(24, 2);   // Print Projection
  p.click(24, 74);  // Exit
  EXPECT_EQ(p.run(), 25);
  // Everything the run sent to the printer, as one string of bytes with its carriage returns and
  // form feeds.
  return p.s.lpt1();
}

// Splits a printout into its pages and counts what each holds.
std::vector<std::string> pages_of(const std::string& out) {
  std::vector<std::string> pages;
  // Each page keeps its closing form feed; bytes after the last one make no page, and the check
  // below reports them.
  std::size_t start = 0, ff;
  while ((ff = out.find('\f', start)) != std::string::npos) {
    pages.push_back(out.substr(start, ff + 1 - start));
    start = ff + 1;
  }
  EXPECT_EQ(start, out.size()) << "the printout ends with a page eject";
  return pages;
}

// Counts every occurrence, overlapping ones included, because each search resumes one character
// past the last match.
int count_of(const std::string& page, const std::string& what) {
  int n = 0;
  for (std::size_t at = page.find(what); at != std::string::npos; at = page.find(what, at + 1)) ++n;
  return n;
}

TEST(ProjectionPrintTest, GoldenPrintouts) {
  struct Case {
    const char* file;
    const InvestmentVariant& variant;
    const char* contribution;
    int years;
    // At 49 detail lines a page, 49 years fill the first page and the totals then open a second
    // page that holds no detail line, as in the 49 and 98 year cases.
    std::vector<int> details_per_page;  // the closing lines stand on the last page
  };
  const Case cases[] = {
      {"lqvtax_01_years.lpt", kTax, "1000", 1, {1}},
      {"lqvtax_48_years.lpt", kTax, "1000", 48, {48}},
      {"lqvtax_49_years.lpt", kTax, "1000", 49, {49, 0}},
      {"lqvtax_50_years.lpt", kTax, "1000", 50, {49, 1}},
      {"lqvtax_98_years.lpt", kTax, "1000", 98, {49, 49, 0}},
      {"lqvtax_99_years.lpt", kTax, "1000", 99, {49, 49, 1}},
      {"lqvtax_no_contribution.lpt", kTax, "0", 10, {10}},
      {"lqvnotax_10_years.lpt", kNoTax, "1000", 10, {10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string out = print_run(c.variant, c.contribution, c.years);
    expect_golden(c.file, out);

    // The page rule, independently of the golden bytes.
    const auto pages = pages_of(out);
    ASSERT_EQ(pages.size(), c.details_per_page.size());
    const std::string title(c.variant.heading_1_text);
    for (std::size_t i = 0; i < pages.size(); ++i) {
      // heading_1_pos counts from 1, so the title starts at byte heading_1_pos - 1 of every page,
      // each page break putting the headings back at its top.
      EXPECT_EQ(pages[i].find(title), static_cast<std::size_t>(c.variant.heading_1_pos - 1));
      // Detail lines are counted by their year column, which reads like ' 1-2001', so each one
      // holds a '-20' or a '-21' from a calendar year in the 2000s or the 2100s.
      EXPECT_EQ(count_of(pages[i], "-20") + count_of(pages[i], "-21"), c.details_per_page[i]);
      EXPECT_EQ(count_of(pages[i], "Total Contribution"), i + 1 == pages.size() ? 1 : 0);
    }
  }
}

TEST(ProjectionPrintTest, LinesOfOnePage) {
  const std::string out = print_run(kTax, "1000", 1);
  std::string want;
  auto put = [&](std::string text, const char* end) {
    // Every line is padded to 80 columns before its ending; '\r\n\n' adds a blank line and '\r\f'
    // ejects the page.
    text.resize(80, ' ');
    want += text + end;
  };
  put(std::string(27, ' ') + "Taxable Investment Projection", "\r\n");
  put("            12,345.67 Invested with an annual contribution of  1,000.00", "\r\n");
  put("              Invested at  4.50% interest compounded monthly", "\r\n");
  put(std::string(24, ' ') + "For  1 years using 33% Tax Bracket", "\r\n\n");
  put(std::string(kTax.column_heading), "\r\n\n");
  // The detail line by its positions.
  std::string detail(80, ' ');
  auto at = [&](std::size_t pos, std::string_view text) { detail.replace(pos, text.size(), text); };
  // 12,345.67 of balance plus 1,000.00 of contribution earns 613.10 at 4.50 % compounded monthly;
  // 67 % of that, left after the 33 % bracket, is 410.777, rounded to 410.78, and 12,345.67 +
  // 1,000.00 + 410.78 gives the total 13,756.45.
  at(0, " 1-2001");
  at(9, "    12,345.67");
  at(22, "    1,000.00");
  at(37, "      613.10");
  at(51, "      410.78");
  at(65, "    13,756.45");
  put(detail, "\r\n");
  put("", "\r\n");
  put("   Total Contribution " + std::string("    1,000.00"), "\r\n\n");
  put("", "\r\f");
  EXPECT_EQ(out, want);
}

TEST(ProjectionPrintTest, TotalContributionIsContributionTimesYears) {
  struct Case {
    const char* contribution;
    int years;
    const char* total;  // positions 22-33
  };
  // 99,999.99 times 99 is 9,899,999.01, which fills all twelve positions; a zero total prints only
  // '.00', its integer digits left blank.
  for (auto c : {Case{"1000", 10, "   10,000.00"}, Case{"0", 3, "         .00"},
                 Case{"99999.99", 99, "9,899,999.01"}}) {
    SCOPED_TRACE(c.contribution);
    InvestmentCalculator calc(kNoTax);
    // The contribution text becomes stored units with two decimals, the way the input screen holds
    // it.
    calc.input().contribution =
        Contribution::of_units(de_edit_number(c.contribution).store(Contribution::kIntDigits, 2));
    calc.input().years = YearCount::of_units(c.years).digits();
    // Keeps every line handed to the printer, whatever line advance comes with it.
    struct Sink : PrintSink {
      std::vector<std::string> lines;
      void advance_lines(std::string_view l, int) override { lines.emplace_back(l); }
      void advance_page(std::string_view l) override { lines.emplace_back(l); }
    } sink;
    calc.print_totals(sink);
    // print_totals gives a blank line, then the total line.
    ASSERT_EQ(sink.lines.size(), 2u);
    EXPECT_EQ(sink.lines[0], std::string(80, ' '));
    EXPECT_EQ(sink.lines[1].substr(0, 22), "   Total Contribution ");
    EXPECT_EQ(sink.lines[1].substr(22, 12), c.total);
    EXPECT_EQ(sink.lines[1].substr(34), std::string(46, ' '));
  }
}

}  // namespace
}  // namespace velcorin::testing
