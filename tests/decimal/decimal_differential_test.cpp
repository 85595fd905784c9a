// The decimal arithmetic against its plain GMP formulation, to the last of the
// 20 decimals, over seeded random values of every size: well inside the
// 128-bit range the fast operations work in, at its edge, and beyond it.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>

#include "decimal/decimal.hpp"
#include "decimal/reference_arithmetic.hpp"

namespace velcorin {
namespace {

using reference::Dec;

const mpz_class kEdge = mpz_class(1) << 127;  // the first magnitude held in GMP

class Values {
 public:
  explicit Values(std::uint64_t seed) : rng_(seed) {}

  std::uint64_t below(std::uint64_t n) { return rng_() % n; }

  // A magnitude of exactly `bits` random bits (0 gives 0).
  mpz_class bits(unsigned bits) {
    const std::uint64_t limbs[4] = {rng_(), rng_(), rng_(), rng_()};
    mpz_class v;
    mpz_import(v.get_mpz_t(), 4, -1, sizeof(std::uint64_t), 0, 0, limbs);
    v >>= 256 - bits;
    if (bits > 0) mpz_setbit(v.get_mpz_t(), bits - 1);
    return v;
  }

  mpz_class signed_value(mpz_class v) { return below(2) ? mpz_class(-v) : v; }

  // Units of 10^-20 of many kinds: any size up to 200 bits, just around the
  // 2^127 edge, money with a tail of decimals, values near 1, values with few
  // digits, whose products and quotients are often exact (a remainder of zero
  // is a case of its own in a division), and values next to a power of two,
  // whose bits are almost all ones or almost all zeros (the rare corrections
  // of a division with a precomputed reciprocal).
  mpz_class next() {
    switch (below(8)) {
      case 7:
        return signed_value((mpz_class(1) << static_cast<unsigned>(60 + below(70))) +
                            static_cast<long>(below(9)) - 4);
      case 6:
        return signed_value(bits(static_cast<unsigned>(below(40))) *
                            reference::pow10(static_cast<int>(below(21))));
      case 0:
        return signed_value(kEdge + static_cast<long>(below(7)) - 3);
      case 1:
        return signed_value(bits(static_cast<unsigned>(below(30))) * reference::pow10(12) +
                            bits(static_cast<unsigned>(below(67))));
      case 2:
        return reference::pow10(20) + signed_value(bits(static_cast<unsigned>(below(64))));
      default:
        return signed_value(bits(static_cast<unsigned>(below(201))));
    }
  }

 private:
  std::mt19937_64 rng_;
};

// What an operation was given, shown only when a check fails (building the
// text for every one of the many operations would cost more than them all).
struct Given {
  const mpz_class& a;
  const mpz_class& b;
};

std::ostream& operator<<(std::ostream& out, const Given& g) {
  return out << " given " << g.a << " and " << g.b << " (units of 10^-20)";
}

// The same value held the same way: raw units, and equal to the value made
// from them (a value in GMP that would fit 128 bits would compare unequal).
void expect_same(const Decimal& got, const Dec& want, const char* what, const Given& given) {
  ASSERT_EQ(got.raw(), want.u) << what << given;
  ASSERT_EQ(got, Decimal::from_raw(want.u)) << what << given;
}

TEST(DecimalDifferentialTest, OperationsOnRandomValues) {
  Values values(20260615);
  for (int k = 0; k < 20000; ++k) {
    const Dec ra{values.next()}, rb{values.next()};
    const Decimal a = Decimal::from_raw(ra.u), b = Decimal::from_raw(rb.u);
    const Given given{ra.u, rb.u};

    expect_same(a + b, ra + rb, "sum", given);
    expect_same(a - b, ra - rb, "difference", given);
    expect_same(-a, Dec{-ra.u}, "negation", given);
    expect_same(a.abs(), Dec{abs(ra.u)}, "magnitude", given);
    expect_same(a * b, ra * rb, "product", given);
    if (rb.u != 0) expect_same(a / b, ra / rb, "quotient", given);
    ASSERT_EQ(a.sign(), sgn(ra.u)) << given;
    ASSERT_EQ(a == b, ra.u == rb.u) << given;
    ASSERT_EQ(a < b, ra.u < rb.u) << given;
    ASSERT_EQ(a > b, ra.u > rb.u) << given;

    const int places = static_cast<int>(values.below(21));
    expect_same(a.rounded(places), ra.rounded(places), "rounded", given);
    expect_same(a.truncated(places), ra.truncated(places), "truncated", given);

    const int dec = static_cast<int>(values.below(19));
    const int whole = static_cast<int>(values.below(static_cast<std::uint64_t>(19 - dec)));
    ASSERT_EQ(a.store(whole, dec), ra.store(whole, dec)) << whole << "," << dec << given;
    ASSERT_EQ(a.overflows(whole, dec), ra.overflows(whole, dec)) << whole << "," << dec << given;
  }
}

// Operands chosen so that the product or the quotient lands a unit or two
// either side of 2^127, where the result must change how it is held.
TEST(DecimalDifferentialTest, ResultsAtTheEdgeOfTheFastRange) {
  Values values(7);
  const mpz_class one = reference::pow10(20);
  for (int k = 0; k < 10000; ++k) {
    const Dec rb{values.bits(40 + static_cast<unsigned>(values.below(88)))};
    const mpz_class target = kEdge + static_cast<long>(values.below(5)) - 2;
    const Dec ra_mul{target * one / rb.u + static_cast<long>(values.below(3)) - 1};
    const Dec ra_div{target * rb.u / one + static_cast<long>(values.below(3)) - 1};
    const Decimal b = Decimal::from_raw(rb.u);
    expect_same(Decimal::from_raw(ra_mul.u) * b, ra_mul * rb, "product", {ra_mul.u, rb.u});
    expect_same(Decimal::from_raw(ra_div.u) / b, ra_div / rb, "quotient", {ra_div.u, rb.u});
  }
}

TEST(DecimalDifferentialTest, PowersOnRandomBases) {
  Values values(99);
  for (int k = 0; k < 3000; ++k) {
    // Near 1 any exponent of the calculators; far from 1 only small ones, so
    // that the reference does not have to build numbers of thousands of digits.
    const bool near_one = values.below(4) != 0;
    const Dec rx{near_one
                     ? reference::pow10(20) +
                           values.signed_value(values.bits(static_cast<unsigned>(values.below(64))))
                     : values.next()};
    const long n = near_one ? static_cast<long>(values.below(1001)) - 500
                            : static_cast<long>(values.below(11)) - 5;
    if (n < 0 && rx.u == 0) continue;
    expect_same(Decimal::from_raw(rx.u).pow(n), rx.pow(n), "power", {rx.u, mpz_class(n)});
  }
}

TEST(DecimalDifferentialTest, ScaledWholeNumbers) {
  Values values(3);
  const std::int64_t edges[] = {0,
                                1,
                                -1,
                                std::numeric_limits<std::int64_t>::min(),
                                std::numeric_limits<std::int64_t>::max(),
                                std::int64_t(1) << 60,
                                -(std::int64_t(1) << 60),
                                (std::int64_t(1) << 60) - 1};
  for (int k = 0; k < 20000; ++k) {
    const std::int64_t units =
        k < 8 * 21 ? edges[k / 21]
                   : static_cast<std::int64_t>(values.below(UINT64_MAX)) >> values.below(64);
    const int decimals = k % 21;
    expect_same(Decimal::from_scaled(units, decimals), Dec::scaled(units, decimals), "scaled",
                {mpz_class(std::to_string(units)), mpz_class(decimals)});
  }
}

}  // namespace
}  // namespace velcorin
