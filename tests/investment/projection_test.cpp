// SET-COMPOUNDING and PROJECT-YEARS against the worked examples, the record
// layouts, and the results too large for their fields.

#include "investment/projection.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decimal/picture.hpp"

namespace velcorin {
namespace {

// Only the taxable variant produces the after-tax interest, and only for it does expect_years
// compare that figure.
const InvestmentVariant& kTax = InvestmentVariant::taxable_investment();
const InvestmentVariant& kNoTax = InvestmentVariant::non_taxable_investment();

// Builds an input from raw units: balance and contribution in cents, rate in hundredths of a
// percent and bracket in whole percent; years goes in as YearCount digits and the start year as
// text.
InvestmentInput make(char method, std::int64_t balance_cents, std::int64_t contribution_cents,
                     std::int64_t rate_hundredths, int bracket, int years,
                     const char* start = "1999") {
  InvestmentInput in;
  in.method = method;
  in.balance = Amount::of_units(balance_cents);
  in.contribution = Contribution::of_units(contribution_cents);
  in.rate = PercentRate::of_units(rate_hundredths);
  in.tax_bracket = TaxBracket::of_units(bracket);
  in.years = YearCount::of_units(years).digits();
  in.start_year = start;
  return in;
}

// One year as the figures a reader checks: amounts in cents.
struct Year {
  int number;
  int calendar;
  std::int64_t principal, contribution, interest, after_tax, total;
};

void expect_years(const Projection& p, const std::vector<Year>& want, bool taxable) {
  // Only the listed years are compared; the projection may hold more records than want lists.
  ASSERT_GE(p.years.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("year " + std::to_string(want[i].number));
    const auto& r = p.years[i];
    EXPECT_EQ(r.year_number.units(), want[i].number);
    EXPECT_EQ(r.calendar_year.units(), want[i].calendar);
    EXPECT_EQ(r.principal.units(), want[i].principal);
    EXPECT_EQ(r.contribution.units(), want[i].contribution);
    EXPECT_EQ(r.interest.units(), want[i].interest);
    if (taxable) {
      EXPECT_EQ(r.interest_less_tax.units(), want[i].after_tax);
    }
    EXPECT_EQ(r.total.units(), want[i].total);
  }
}

TEST(ProjectionTest, AnnualTaxableThreeYearsWithHeadings) {
  Projection p;
  auto in = make('A', 1000000, 100000, 1000, 28, 3, "1999");
  ASSERT_EQ(project_years(in, kTax, p), ProjectResult::Ok);
  ASSERT_EQ(p.years.size(), 3u);
  // 10,000.00 plus 1,000.00 at 10.00 % annually earns 1,100.00; 72 % of it, after the 28 %
  // bracket, is 792.00, so the total is 11,792.00. Year 2 starts there: 12,792.00 earns 1,279.20,
  // which is 921.024 after tax, rounded to 921.02, for a total of 13,713.02.
  expect_years(p,
               {{1, 1999, 1000000, 100000, 110000, 79200, 1179200},
                {2, 2000, 1179200, 100000, 127920, 92102, 1371302},
                {3, 2001, 1371302, 100000, 147130, 105934, 1577236}},
               true);
  EXPECT_EQ(p.compounding.periods_per_year, 1);

  // The heading lines are built from the same input and from the compounding that the projection
  // chose.
  HeadingLines h(kTax);
  h.fill(in, p.compounding, kTax);
  // The balance takes a 13-character edited picture at offset 8, the wording follows, then the
  // contribution fills 9 characters at offset 62.
  EXPECT_EQ(h.line2.substr(8, 13), "    10,000.00");
  EXPECT_EQ(h.line2.substr(22, 39), "Invested with an annual contribution of");
  EXPECT_EQ(h.line2.substr(62, 9), " 1,000.00");
  EXPECT_EQ(h.line3.substr(14, 53), "Invested at 10.00% interest compounded annually      ");
  // The year count takes two characters, so 3 prints as ' 3'.
  EXPECT_EQ(h.line4, std::string(24, ' ') + "For  3 years using 28% Tax Bracket      ");
}

TEST(ProjectionTest, WorkedExamples) {
  struct Case {
    const char* name;
    const InvestmentVariant& variant;
    InvestmentInput input;
    std::vector<Year> years;
  };
  // The contribution joins the balance before interest, and a taxed total adds only the after-tax
  // interest. Daily 1,000.00 at 10.00 % earns 105.156, rounded to 105.16, and 72 % of it, 75.715,
  // rounds to 75.72, for 1,075.72. Weekly, 1,100.00 earns 56.37.
  const Case cases[] = {
      {"daily 1,000.00 at 10.00, bracket 28",
       kTax,
       make('D', 100000, 0, 1000, 28, 1),
       {{1, 1999, 100000, 0, 10516, 7572, 107572}}},
      {"semi-annual 1,234.56 at 10.00, bracket 15",
       kTax,
       make('S', 123456, 0, 1000, 15, 2),
       {{1, 1999, 123456, 0, 12654, 10756, 134212}, {2, 2000, 134212, 0, 13757, 11693, 145905}}},
      {"weekly 1,000.00 + 100.00 at 5.00 from 2024",
       kNoTax,
       make('W', 100000, 10000, 500, 0, 2, "2024"),
       {{1, 2024, 100000, 10000, 5637, 0, 115637}, {2, 2025, 115637, 10000, 6438, 0, 132075}}},
      {"monthly 5,000.00 at 6.00",
       kNoTax,
       make('M', 500000, 0, 600, 0, 1),
       {{1, 1999, 500000, 0, 30839, 0, 530839}}},
      {"half a cent rounds up: 50.00 at 0.01",
       kNoTax,
       make('A', 5000, 0, 1, 0, 1),
       {{1, 1999, 5000, 0, 1, 0, 5001}}},
      {"below half a cent: 49.99 at 0.01",
       kNoTax,
       make('A', 4999, 0, 1, 0, 1),
       {{1, 1999, 4999, 0, 0, 0, 4999}}},
      {"a cent after tax at bracket 50",
       kTax,
       make('A', 5000, 0, 1, 50, 1),
       {{1, 1999, 5000, 0, 1, 1, 5001}}},
      {"nothing after tax at bracket 51",
       kTax,
       make('A', 5000, 0, 1, 51, 1),
       {{1, 1999, 5000, 0, 1, 0, 5000}}},
      {"zeros stay zero",
       kTax,
       make('Q', 0, 0, 9999, 99, 3),
       {{1, 1999, 0, 0, 0, 0, 0}, {2, 2000, 0, 0, 0, 0, 0}, {3, 2001, 0, 0, 0, 0, 0}}},
      {"start year 9999 wraps to 0000",
       kNoTax,
       make('A', 0, 0, 100, 0, 2, "9999"),
       {{1, 9999, 0, 0, 0, 0, 0}, {2, 0, 0, 0, 0, 0, 0}}},
  };
  // 50.00 at 0.01 % earns exactly half a cent, which rounds up to 0.01, while 49.99 earns 0.004999
  // and rounds to 0; taxed, that cent keeps 0.005 at bracket 50, rounded to 0.01, but 0.0049 at
  // bracket 51, rounded to nothing. The calendar year holds four digits, so 9999 plus one shows as
  // 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Projection p;
    ASSERT_EQ(project_years(c.input, c.variant, p), ProjectResult::Ok);
    EXPECT_EQ(p.years.size(), c.years.size());
    expect_years(p, c.years, c.variant.taxable);
  }
}

// Each method letter maps to its periods a year and a 14-character word for the heading; only the
// six uppercase letters are known, so a lowercase 'd' gets no compounding.
TEST(ProjectionTest, CompoundingTable) {
  struct Case {
    char method;
    int periods;
    const char* word;
  };
  for (auto c : {Case{'D', 365, "daily         "}, Case{'W', 52, "weekly        "},
                 Case{'M', 12, "monthly       "}, Case{'Q', 4, "quarterly     "},
                 Case{'S', 2, "semi-annually "}, Case{'A', 1, "annually      "}}) {
    auto k = compounding_of(c.method);
    ASSERT_TRUE(k.has_value()) << c.method;
    EXPECT_EQ(k->periods_per_year, c.periods);
    EXPECT_EQ(k->method_word, c.word);
  }
  EXPECT_FALSE(compounding_of('d').has_value());
  EXPECT_FALSE(compounding_of('X').has_value());
}

TEST(ProjectionTest, OneAndNinetyNineYears) {
  Projection p;
  ASSERT_EQ(project_years(make('M', 100000, 50000, 350, 0, 1), kNoTax, p), ProjectResult::Ok);
  EXPECT_EQ(p.years.size(), 1u);

  // p is reused: after the second call it holds only the 99 new records, and year 99 from 2026 is
  // 2026 + 98 = 2124.
  ASSERT_EQ(project_years(make('D', 100000, 100000, 500, 30, 99, "2026"), kTax, p),
            ProjectResult::Ok);
  ASSERT_EQ(p.years.size(), 99u);
  EXPECT_EQ(p.years.back().year_number.units(), 99);
  EXPECT_EQ(p.years.back().calendar_year.units(), 2124);
  // Each year starts from the year before's total.
  for (std::size_t i = 1; i < p.years.size(); ++i) {
    EXPECT_EQ(p.years[i].principal, p.years[i - 1].total);
  }
}

// In each case some figure overflows its record field in one of its years.
TEST(ProjectionTest, ResultsTooLargeForTheirFieldsGiveNoProjection) {
  struct Case {
    const char* name;
    const InvestmentVariant& variant;
    InvestmentInput input;
  };
  const Case cases[] = {
      // An interest of 12,000,000.00 does not fit PR-INTEREST.
      {"60,000,000.00 at 20.00", kNoTax, make('A', 6000000000, 0, 2000, 0, 1)},
      // Year 1's total is 104,500,000.00, beyond PR-TOTAL.
      {"95,000,000.00 at 10.00 for 2 years", kNoTax, make('A', 9500000000, 0, 1000, 0, 2)},
      {"the largest inputs", kTax, make('D', 9999999999, 9999999, 9999, 99, 99)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Projection p;
    p.years.resize(1);  // left as it was
    EXPECT_EQ(project_years(c.input, c.variant, p), ProjectResult::TooLarge);
    EXPECT_EQ(p.years.size(), 1u);
  }
}

TEST(ProjectionTest, LargestFiguresThatStillFit) {
  Projection p;
  // 50,000,000.00 at 20.00 % earns 10,000,000.00: one digit too many for the
  // interest, though the total would fit. Three cents less earns 9,999,999.994.
  EXPECT_EQ(project_years(make('A', 5000000000, 0, 2000, 0, 1), kNoTax, p),
            ProjectResult::TooLarge);
  // 49,999,999.97 times 0.20 is 9,999,999.994, which rounds down to 9,999,999.99, the largest
  // interest that fits; the total is then 59,999,999.96.
  ASSERT_EQ(project_years(make('A', 4999999997, 0, 2000, 0, 1), kNoTax, p), ProjectResult::Ok);
  EXPECT_EQ(p.years[0].interest.units(), 999999999);
  EXPECT_EQ(p.years[0].total.units(), 5999999996);
  // 99,990,000.99 at 0.01 % earns 9,999.00: the total is 99,999,999.99 and
  // fits; a cent more makes it 100,000,000.00.
  ASSERT_EQ(project_years(make('A', 9999000099, 0, 1, 0, 1), kNoTax, p), ProjectResult::Ok);
  // 9,999.0000099 of interest rounds to 9,999.00, so the total is exactly ten digits of cents.
  EXPECT_EQ(p.years[0].total.units(), 9999999999);
  EXPECT_EQ(project_years(make('A', 9999000100, 0, 1, 0, 1), kNoTax, p), ProjectResult::TooLarge);
}

// The record text is every field as zero-padded digits, with no sign or point: year number 2,
// calendar year 4, principal 10, contribution 7, interest 9, after-tax interest 9 and total 10,
// which makes 51; the non-taxable form drops the after-tax field, which leaves 42.
TEST(ProjectionRecordTest, LayoutsOf51And42Characters) {
  ProjectionRecord r;
  r.year_number = YearCount::of_units(3);
  r.calendar_year = CalendarYear::of_units(2001);
  r.principal = Amount::of_units(1371302);
  r.contribution = Contribution::of_units(100000);
  r.interest = Interest::of_units(147130);
  r.interest_less_tax = Interest::of_units(105934);
  r.total = Amount::of_units(1577236);
  const std::string tax = r.text(kTax);
  EXPECT_EQ(tax,
            "03"
            "2001"
            "0001371302"
            "0100000"
            "000147130"
            "000105934"
            "0001577236");
  EXPECT_EQ(tax.size(), 51u);
  const std::string notax = r.text(kNoTax);
  EXPECT_EQ(notax,
            "03"
            "2001"
            "0001371302"
            "0100000"
            "000147130"
            "0001577236");
  EXPECT_EQ(notax.size(), 42u);

  // Parsing a record and writing it back gives the same text.
  EXPECT_EQ(ProjectionRecord::parse(tax, kTax).text(kTax), tax);
  auto back = ProjectionRecord::parse(notax, kNoTax);
  EXPECT_EQ(back.total, r.total);
  // The 42-character form has no after-tax field, so parsing it leaves that field zero.
  EXPECT_TRUE(back.interest_less_tax.is_zero());
}

}  // namespace
}  // namespace velcorin
