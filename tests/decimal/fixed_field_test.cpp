/*
 * Checks the fixed fields Amount, LoanRate and BigAmount, which hold a value as unsigned integer
 * units under the storing rule of Decimal::store and show it as zero-padded digits that can also
 * be set back from text.
 */
#include "decimal/fixed_field.hpp"

#include <gtest/gtest.h>

namespace velcorin {
namespace {

TEST(FixedFieldTest, StoringRuleAndDigits) {
  Amount a;
  a.store(Decimal::parse("123456789.00"));
  EXPECT_EQ(a.units(), 2345678900);
  EXPECT_EQ(a.digits(), "2345678900");
  EXPECT_EQ(a.value(), Decimal::parse("23456789"));

  a.store(Decimal::parse("-12.349"));
  EXPECT_EQ(a.digits(), "0000001234");

  LoanRate r;
  r.store(Decimal::parse("7.5"));
  EXPECT_EQ(r.digits(), "075000");

  // of_units keeps the magnitude's low ten digits, so -12345678901 becomes 2345678901, and
  // fits_units rejects anything whose magnitude needs an eleventh digit.
  EXPECT_EQ(Amount::of_units(-12345678901).units(), 2345678901);
  EXPECT_TRUE(Amount::fits_units(9999999999));
  EXPECT_FALSE(Amount::fits_units(-10000000000));

  BigAmount b;
  b.set_digits("12345678 01");  // a blank reads as a zero digit
  EXPECT_EQ(b.units(), 12345678001);
  EXPECT_EQ(b.digits(), "12345678001");
}

}  // namespace
}  // namespace velcorin
