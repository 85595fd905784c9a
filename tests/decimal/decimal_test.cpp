/*
 * Exercises Decimal, a signed value carried to exactly 20 decimal places, by checking parsed,
 * computed and printed results against literal text. Text goes in through parse, via the helper D.
 * It comes out through to_string, which always shows 20 decimals, or through to_short_string,
 * which drops trailing zeros and a bare point. Sums and differences must be exact, while products,
 * quotients and powers cut toward zero at the 20th decimal, so pow's squaring order and its
 * reciprocal-first rule are pinned digit for digit. rounded, truncated, store and overflows fix
 * how a value is brought to a field's digit counts.
 */
#include "decimal/decimal.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace velcorin {
namespace {

// Shorthand so that cases read as literals; a malformed string makes parse throw
// std::invalid_argument, which the rejection test relies on.
Decimal D(const char* s) { return Decimal::parse(s); }

TEST(DecimalTest, ParseAndPrint) {
  struct Case {
    const char* text;
    const char* full;
    const char* shortened;
  };
  // Negative zero prints with no sign, and a leading or trailing point is accepted; the 24-digit
  // whole part shows that the integer side is not limited to what an int64 can hold.
  const Case cases[] = {
      {"0", "0.00000000000000000000", "0"},
      {"-0.0", "0.00000000000000000000", "0"},
      {"7", "7.00000000000000000000", "7"},
      {"-12.345", "-12.34500000000000000000", "-12.345"},
      {".5", "0.50000000000000000000", "0.5"},
      {"+3.", "3.00000000000000000000", "3"},
      {"0.00000000000000000001", "0.00000000000000000001", "0.00000000000000000001"},
      {"123456789012345678901234.5", "123456789012345678901234.50000000000000000000",
       "123456789012345678901234.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(D(c.text).to_string(), c.full);
    EXPECT_EQ(D(c.text).to_short_string(), c.shortened);
  }
}

TEST(DecimalTest, ParseRejectsMalformedText) {
  // Exponents, surrounding blanks, doubled signs and a 21st decimal place are all refused rather
  // than cut, so parse never drops digits silently.
  for (const char* bad :
       {"", ".", "-", "1.2.3", "abc", "1e5", " 1", "1 ", "--1", "0.000000000000000000001"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(D(bad), std::invalid_argument);
  }
}

TEST(DecimalTest, FromScaled) {
  EXPECT_EQ(Decimal::from_scaled(123456, 2), D("1234.56"));
  EXPECT_EQ(Decimal::from_scaled(-75000, 4), D("-7.5"));
  EXPECT_EQ(Decimal::from_int(42), D("42"));
  // The int64 minimum has no positive int64 counterpart for its magnitude, yet it must still print
  // exactly.
  EXPECT_EQ(Decimal::from_scaled(std::numeric_limits<std::int64_t>::min(), 0).to_short_string(),
            "-9223372036854775808");
  // Scales outside 0 to 20 are refused, because 21 places is more than a Decimal holds.
  EXPECT_THROW(Decimal::from_scaled(1, 21), std::invalid_argument);
  EXPECT_THROW(Decimal::from_scaled(1, -1), std::invalid_argument);
}

TEST(DecimalTest, SumsAndDifferencesAreExact) {
  // Adding 1e-20 to the value with twenty nines on each side carries through every place into
  // 10^20, so all 40 digits are kept with nothing cut.
  EXPECT_EQ(D("0.00000000000000000001") + D("99999999999999999999.99999999999999999999"),
            D("100000000000000000000"));
  EXPECT_EQ(D("1.1") - D("2.25"), D("-1.15"));
  EXPECT_EQ(-D("3.5"), D("-3.5"));
}

TEST(DecimalTest, ProductsAndQuotientsAreCutTowardZero) {
  struct Case {
    const char* a;
    char op;
    const char* b;
    const char* result;
  };
  // Each result is the exact value cut toward zero at the 20th decimal, so 2/3 ends in 6, not 7,
  // whatever the signs. A product that cuts to zero prints as zero with no minus sign, as -1e-20 *
  // 0.99 shows.
  const Case cases[] = {
      {"1", '/', "3", "0.33333333333333333333"},
      {"2", '/', "3", "0.66666666666666666666"},
      {"-2", '/', "3", "-0.66666666666666666666"},
      {"2", '/', "-3", "-0.66666666666666666666"},
      {"-2", '/', "-3", "0.66666666666666666666"},
      {"7.5", '/', "1200", "0.00625000000000000000"},
      {"0.00000000000000000001", '*', "0.5", "0.00000000000000000000"},
      {"-0.00000000000000000001", '*', "0.99", "0.00000000000000000000"},
      {"0.33333333333333333333", '*', "3", "0.99999999999999999999"},
      {"-0.66666666666666666666", '*', "0.5", "-0.33333333333333333333"},
      {"1.5", '*', "-2.5", "-3.75000000000000000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + c.op + c.b);
    Decimal r = c.op == '*' ? D(c.a) * D(c.b) : D(c.a) / D(c.b);
    EXPECT_EQ(r.to_string(), c.result);
  }
}

TEST(DecimalTest, DivisionByZeroThrows) {
  EXPECT_THROW(D("1") / D("0"), DivisionByZero);
  // Decimal() is the zero value, so a default-constructed divisor throws; pow(-1) of zero throws
  // the same way because it takes the reciprocal first.
  EXPECT_THROW(D("0") / Decimal(), DivisionByZero);
  EXPECT_THROW(Decimal().pow(-1), DivisionByZero);
}

TEST(DecimalTest, PowerFollowsTheBinaryOrder) {
  // r = 1/1.00625 is itself cut at 20 decimals, so each later power depends on which products are
  // formed and in what order.
  const Decimal r = D("1") / D("1.00625");
  // n = 12 is binary 1100: r2 = r*r, r4 = r2*r2, r8 = r4*r4, result r4*r8,
  // each product cut as it is formed.
  const Decimal r2 = r * r, r4 = r2 * r2, r8 = r4 * r4;
  EXPECT_EQ(r.pow(12), r4 * r8);
  // n = 13 (1101): r * r4 * r8 in that order.
  EXPECT_EQ(r.pow(13), (r * r4) * r8);
  EXPECT_EQ(r.pow(1), r);
  EXPECT_EQ(r.pow(2), r2);
  EXPECT_EQ(D("123.45").pow(0), D("1"));
  // Zero to the power zero gives one, like any other base.
  EXPECT_EQ(Decimal().pow(0), D("1"));
  EXPECT_EQ(D("-2").pow(3), D("-8"));
  // 10^25 exceeds the int64 range yet comes out exact, so whole parts past 64 bits survive
  // repeated multiplication.
  EXPECT_EQ(D("10").pow(25).to_short_string(), "10000000000000000000000000");
}

TEST(DecimalTest, NegativePowerTakesTheCutReciprocalFirst) {
  const Decimal x = D("1.00625");
  const Decimal r = D("1") / x;
  // x.pow(-12) equals the 12th power of the already cut reciprocal, so a negative exponent is
  // turned into its reciprocal first and then raised by the binary order.
  EXPECT_EQ(x.pow(-12), r.pow(12));
  EXPECT_EQ(x.pow(-1), r);
  // Cutting the reciprocal first gives other last digits than taking the
  // reciprocal of the power, which is exactly why the order is fixed.
  EXPECT_NE(x.pow(-360), D("1") / x.pow(360));
  EXPECT_EQ(D("2").pow(-3), D("0.125"));
  EXPECT_EQ(D("3").pow(-1).to_string(), "0.33333333333333333333");
}

// Level payments L / ((1 - (1 + i)^-n) / i) rounded to the cent, i = rate / 1200:
// the figures the loan calculator must reproduce, through this arithmetic alone.
TEST(DecimalTest, LevelPaymentFigures) {
  struct Case {
    const char* loan;
    const char* rate;
    long n;
    const char* payment;
  };
  const Case cases[] = {
      {"100000", "7.5", 360, "699.21"},
      {"1000", "12", 3, "340.02"},
      {"1200", "12", 12, "106.62"},
      {"10000", "12", 70, "199.33"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.loan);
    // For the first case, i = 7.5/1200 = 0.00625 exactly, v is 1.00625^-360 taken through the cut
    // reciprocal, and a = (1 - v)/i; 100000/a must then round to 699.21.
    const Decimal i = D(c.rate) / D("1200");
    const Decimal v = (D("1") + i).pow(-c.n);
    const Decimal a = (D("1") - v) / i;
    EXPECT_EQ((D(c.loan) / a).rounded(2), D(c.payment));
  }
}

TEST(DecimalTest, RoundedHalvesGoAwayFromZero) {
  struct Case {
    const char* value;
    int places;
    const char* result;
  };
  // Half of the last kept place goes away from zero for both signs, so 2.345 gives 2.35 and -2.345
  // gives -2.35. 99999999.995 carries into a new whole digit, places = 20 leaves the value as it
  // is, and the 19-place case rounds the trailing 6 up to 7.
  const Case cases[] = {
      {"2.345", 2, "2.35"},
      {"-2.345", 2, "-2.35"},
      {"2.3449999", 2, "2.34"},
      {"0.005", 2, "0.01"},
      {"-0.005", 2, "-0.01"},
      {"0.0049", 2, "0"},
      {"2.5", 0, "3"},
      {"-2.5", 0, "-3"},
      {"99999999.995", 2, "100000000"},
      {"0.33333333333333333333", 20, "0.33333333333333333333"},
      {"0.66666666666666666666", 19, "0.6666666666666666667"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(D(c.value).rounded(c.places), D(c.result));
  }
  // 21 places is beyond what a Decimal holds, so the call throws.
  EXPECT_THROW(D("1").rounded(21), std::invalid_argument);
}

TEST(DecimalTest, TruncatedCutsTowardZero) {
  EXPECT_EQ(D("2.349").truncated(2), D("2.34"));
  EXPECT_EQ(D("-2.349").truncated(2), D("-2.34"));
  // Truncation moves toward zero, so -0.9 becomes zero, not -1.
  EXPECT_EQ(D("-0.9").truncated(0), D("0"));
}

TEST(DecimalTest, StoringRule) {
  struct Case {
    const char* value;
    int int_digits;
    int dec_digits;
    std::int64_t stored;
    bool overflows;
  };
  // store cuts past dec_digits decimals, drops the sign and keeps the low int_digits + dec_digits
  // digits, and overflows reports when top digits were lost. For example, 123456789.00 at 8,2
  // gives 12345678900 units, which keeps 2345678900 and overflows. 0.00999 cuts to 0 with no
  // overflow.
  const Case cases[] = {
      {"123456789.00", 8, 2, 2345678900, true},
      {"12.345", 8, 2, 1234, false},
      {"-12.345", 8, 2, 1234, false},  // unsigned field: magnitude kept
      {"99999999.999", 8, 2, 9999999999, false},
      {"100000000", 8, 2, 0, true},
      {"7.50009", 2, 4, 75000, false},
      {"360.9", 3, 0, 360, false},
      {"1000", 3, 0, 0, true},
      {"0.00999", 8, 2, 0, false},
      {"123456789012345678901.25", 16, 2, 678901234567890125, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(D(c.value).store(c.int_digits, c.dec_digits), c.stored);
    EXPECT_EQ(D(c.value).overflows(c.int_digits, c.dec_digits), c.overflows);
  }
  // A field of 17 + 2 = 19 digits is refused, since nineteen nines exceed the int64 maximum; 16 +
  // 2 = 18 digits, used above, still works.
  EXPECT_THROW(D("1").store(17, 2), std::invalid_argument);
}

TEST(DecimalTest, SignAndOrder) {
  // The smallest negative value still has sign -1, because sign() does no rounding.
  EXPECT_EQ(D("-0.00000000000000000001").sign(), -1);
  EXPECT_TRUE(D("0.000").is_zero());
  EXPECT_EQ(D("-4.5").abs(), D("4.5"));
  EXPECT_LT(D("-1"), D("0.5"));
  EXPECT_GT(D("699.21"), D("699.2"));
}

}  // namespace
}  // namespace velcorin
