// The projection against the plain GMP formulation of its year: to the last
// of the 20 decimals in the growth factor and the interest, and to the cent
// in every record. Every
// compounding method at the lowest and highest rates with the largest
// amounts over 99 years, and seeded random inputs.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "decimal/reference_arithmetic.hpp"
#include "investment/projection.hpp"

namespace velcorin {
namespace {

namespace ref = reference;

constexpr char kMethods[] = {'D', 'W', 'M', 'Q', 'S', 'A'};
constexpr std::int64_t kLargestBalance = 9'999'999'999;   // 99,999,999.99
constexpr std::int64_t kLargestContribution = 9'999'999;  // 99,999.99
constexpr std::int64_t kHighestRate = 9'999;              // 99.99 percent

TEST(ProjectionDifferentialTest, GrowthFactorAndInterest) {
  std::vector<std::int64_t> rates = {1, 2, 750, 1000, kHighestRate};
  std::mt19937_64 rng(365);
  for (int k = 0; k < 60; ++k) rates.push_back(1 + static_cast<std::int64_t>(rng() % kHighestRate));
  const std::int64_t bases[] = {1, 5'000, kLargestBalance + kLargestContribution};
  for (char method : kMethods) {
    const int periods = compounding_of(method)->periods_per_year;
    for (std::int64_t rate : rates) {
      SCOPED_TRACE(std::string(1, method) + " at " + std::to_string(rate));
      const Decimal gain = growth_less_one(PercentRate::of_units(rate), periods);
      const ref::Dec ref_q = ref::Dec::scaled(rate, 4) / ref::Dec::whole(periods);
      const ref::Dec ref_gain = (ref::Dec::whole(1) + ref_q).pow(periods) - ref::Dec::whole(1);
      ASSERT_EQ(gain.raw(), ref_gain.u);
      for (std::int64_t base : bases) {
        const ref::Dec ref_interest =
            (ref::Dec::scaled(base, 2) * ref_gain + ref::Dec::scaled(5, 3)).truncated(2);
        ASSERT_EQ(year_interest(Decimal::from_scaled(base, 2), gain).raw(), ref_interest.u) << base;
      }
    }
  }
}

struct Given {
  char method;
  std::int64_t balance, contribution, rate, bracket;
  int years;
};

InvestmentInput input(const Given& g) {
  InvestmentInput in;
  in.method = g.method;
  in.balance = Amount::of_units(g.balance);
  in.contribution = Contribution::of_units(g.contribution);
  in.rate = PercentRate::of_units(g.rate);
  in.tax_bracket = TaxBracket::of_units(g.bracket);
  in.years = YearCount::of_units(g.years).digits();
  in.start_year = "2026";
  return in;
}

TEST(ProjectionDifferentialTest, EveryYearOfEveryRecord) {
  std::vector<Given> given;
  for (char method : kMethods)
    for (std::int64_t balance : {std::int64_t(0), std::int64_t(1), kLargestBalance})
      for (std::int64_t contribution : {std::int64_t(0), kLargestContribution})
        for (std::int64_t rate : {std::int64_t(1), kHighestRate})
          for (std::int64_t bracket : {1, 99})
            given.push_back({method, balance, contribution, rate, bracket, 99});
  // The longest projections that fit: 99 years of the largest balance that
  // stays below 100,000,000.00, and of 10,000.00 + 1,000.00 at 7.50.
  for (char method : kMethods) {
    given.push_back({method, 9'000'000'000, 0, 1, 1, 99});
    given.push_back({method, 1'000'000, 100'000, 750, 28, 99});
  }
  std::mt19937_64 rng(2026);
  for (int k = 0; k < 300; ++k) {
    // Half of them at rates of at most 10.00, which mostly last their years.
    const std::int64_t highest = k % 2 ? kHighestRate : 1'000;
    given.push_back({kMethods[rng() % 6], static_cast<std::int64_t>(rng() % (kLargestBalance + 1)),
                     static_cast<std::int64_t>(rng() % (kLargestContribution + 1)),
                     1 + static_cast<std::int64_t>(rng() % highest),
                     1 + static_cast<std::int64_t>(rng() % 99), 1 + static_cast<int>(rng() % 99)});
  }
  for (const auto* variant :
       {&InvestmentVariant::taxable_investment(), &InvestmentVariant::non_taxable_investment()}) {
    for (const Given& g : given) {
      SCOPED_TRACE(std::string(1, g.method) + " " + std::to_string(g.balance) + " + " +
                   std::to_string(g.contribution) + " at " + std::to_string(g.rate) + ", bracket " +
                   std::to_string(g.bracket) + ", " + std::to_string(g.years) + " years" +
                   (variant->taxable ? ", taxed" : ""));
      const std::vector<ref::Year> want = ref::projection(
          g.balance, g.contribution, g.rate, compounding_of(g.method)->periods_per_year,
          static_cast<int>(g.bracket), g.years, variant->taxable);
      Projection p;
      const ProjectResult result = project_years(input(g), *variant, p);
      // The reference stops at the first year whose figures do not fit.
      if (want.size() < static_cast<std::size_t>(g.years)) {
        EXPECT_EQ(result, ProjectResult::TooLarge);
        continue;
      }
      ASSERT_EQ(result, ProjectResult::Ok);
      ASSERT_EQ(p.years.size(), want.size());
      for (std::size_t y = 0; y < want.size(); ++y) {
        const ProjectionRecord& r = p.years[y];
        const std::int64_t after_tax =
            variant->taxable ? r.interest_less_tax.units() : r.interest.units();
        ASSERT_EQ((ref::Year{r.interest.units(), after_tax, r.total.units()}), want[y])
            << "year " << y + 1;
      }
    }
  }
}

}  // namespace
}  // namespace velcorin
