/*
 * Tests picture editing both ways. edit_number lays integer units with a given decimal count into
 * a picture of Z, 9, comma, point and literal characters, and de_edit_number reads such text back
 * into a Decimal. picture_int_digits and picture_dec_digits count the digit places on each side of
 * the point. edit and store_edited apply the same pair to fixed fields, taking the decimal count
 * from the field type, and the last test requires that everything shown reads back unchanged.
 */
#include "decimal/picture.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace velcorin {
namespace {

struct EditCase {
  std::int64_t units;
  int decimals;
  const char* picture;
  const char* shown;
};

TEST(EditNumberTest, Pictures) {
  // Z blanks a leading zero, and a comma before the first shown digit blanks too, while 9 always
  // shows a digit. Digits beyond the picture's places are dropped from the top, so 10000000000 in
  // ten places shows as zero, and a negative value shows only its magnitude. A zero in an all-Z
  // picture is blank throughout, point included.
  const EditCase cases[] = {
      // Amounts
      {0, 2, "ZZ,ZZZ,ZZZ.99", "          .00"},
      {123456, 2, "ZZ,ZZZ,ZZZ.99", "     1,234.56"},
      {9999999999, 2, "ZZ,ZZZ,ZZZ.99", "99,999,999.99"},
      {5, 2, "ZZ,ZZZ,ZZZ.99", "          .05"},
      {100, 2, "ZZ,ZZZ,ZZZ.99", "         1.00"},
      {100000, 2, "ZZ,ZZZ,ZZZ.99", "     1,000.00"},
      {100000000, 2, "ZZ,ZZZ,ZZZ.99", " 1,000,000.00"},
      {12345678900, 2, "ZZ,ZZZ,ZZZ.99", "23,456,789.00"},  // high digit dropped
      {10000000000, 2, "ZZ,ZZZ,ZZZ.99", "          .00"},
      {-123456, 2, "ZZ,ZZZ,ZZZ.99", "     1,234.56"},  // no sign place
      {0, 2, "Z,ZZZ,ZZZ.99", "         .00"},
      {123456789, 2, "Z,ZZZ,ZZZ.99", "1,234,567.89"},
      {0, 2, "ZZ,ZZZ.99", "      .00"},
      {1234567, 2, "ZZ,ZZZ.99", "12,345.67"},
      {99900, 2, "ZZ,ZZZ.99", "   999.00"},
      {0, 2, "ZZ.99", "  .00"},
      {750, 2, "ZZ.99", " 7.50"},
      // Rates
      {75000, 4, "ZZ.9999", " 7.5000"},
      {0, 4, "ZZ.9999", "  .0000"},
      {750009, 5, "ZZ.9999", " 7.5000"},  // extra decimals cut, not rounded
      {75, 1, "ZZ.9999", " 7.5000"},      // fewer decimals filled with zeros
      {0, 4, "ZZ.ZZZZ", "       "},
      {8, 4, "ZZ.ZZZZ", "  .0008"},
      {686, 4, "ZZ.ZZZZ", "  .0686"},
      {123456, 4, "ZZ.ZZZZ", "12.3456"},
      {1, 5, "ZZ.ZZZZ", "       "},  // cut to zero shows as zero
      // Whole numbers
      {0, 0, "ZZ9", "  0"},
      {360, 0, "ZZ9", "360"},
      {7, 0, "ZZ9", "  7"},
      {1000, 0, "ZZ9", "  0"},
      {0, 0, "Z9", " 0"},
      {7, 0, "Z9", " 7"},
      {0, 0, "ZZ", "  "},
      {5, 0, "ZZ", " 5"},
      {10, 0, "ZZ", "10"},
      {7, 0, "99/", "07/"},
      {12, 0, "99/", "12/"},
      {0, 0, "99/", "00/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.picture) + " with " + std::to_string(c.units));
    std::string shown = edit_number(c.units, c.decimals, c.picture);
    EXPECT_EQ(shown, c.shown);
    // The shown text has the picture's width in every case listed, whatever the value.
    EXPECT_EQ(shown.size(), std::string(c.picture).size());
  }
}

TEST(PictureTest, DigitPlaces) {
  struct Case {
    const char* picture;
    int int_digits;
    int dec_digits;
  };
  // Only Z and 9 count as digit places; commas, the point and the slash do not, so ZZ,ZZZ,ZZZ.99
  // gives 8 and 2.
  const Case cases[] = {
      {"ZZ,ZZZ,ZZZ.99", 8, 2}, {"Z,ZZZ,ZZZ.99", 7, 2}, {"ZZ,ZZZ.99", 5, 2}, {"ZZ.9999", 2, 4},
      {"ZZ.ZZZZ", 2, 4},       {"ZZ9", 3, 0},          {"99/", 2, 0},       {"ZZ", 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    EXPECT_EQ(picture_int_digits(c.picture), c.int_digits);
    EXPECT_EQ(picture_dec_digits(c.picture), c.dec_digits);
  }
}

TEST(DeEditNumberTest, Entries) {
  struct Case {
    const char* text;
    const char* value;
  };
  // Reading is lenient: blanks and commas are skipped and only the first point counts. A leading
  // or trailing minus, or CR or DB in either case, makes the value negative, while a lone C or D
  // adds nothing. Decimals past the 20th are cut.
  const Case cases[] = {
      {"123456789", "123456789"},
      {"12.345", "12.345"},
      {"     1,234.56", "1234.56"},
      {"          .00", "0"},
      {"", "0"},
      {"       ", "0"},
      {" 7.5000", "7.5"},
      {"  .0008", "0.0008"},
      {"07/", "7"},
      {"-12.50", "-12.5"},
      {"12.50-", "-12.5"},
      {"12.50CR", "-12.5"},
      {"12.50 DB", "-12.5"},
      {"12.50cr", "-12.5"},
      {"1.2.3", "1.23"},
      {"1..5", "1.5"},
      {"5C", "5"},
      {"D", "0"},
      {"12,3,4", "1234"},
      {"0.123456789012345678901234", "0.12345678901234567890"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(de_edit_number(c.text), Decimal::parse(c.value));
  }
}

TEST(DeEditNumberTest, StoredIntoAFieldByTheStoringRule) {
  // The value read is kept whole and only cut at store, so 123456789 loses its high digit at 8,2
  // and the minus of -1,234.56 is dropped.
  EXPECT_EQ(de_edit_number("123456789").store(8, 2), 2345678900);
  EXPECT_EQ(de_edit_number("12.345").store(8, 2), 1234);
  EXPECT_EQ(de_edit_number("-1,234.56").store(8, 2), 123456);
  EXPECT_EQ(de_edit_number("12/").store(2, 0), 12);
}

TEST(EditFieldTest, DecimalsComeFromTheFieldType) {
  using PercentWithTwoDecimals = FixedField<2, 2>;
  // LoanRate and FixedField<2,2> both show 7.5 as 7.5000, so the units are scaled by the field's
  // decimals and not the picture's; with fewer picture decimals the extra ones are cut, and 75099
  // shows as 7.50.
  EXPECT_EQ(edit(LoanRate::of_units(75000), pictures::kPercent4), " 7.5000");
  EXPECT_EQ(edit(PercentWithTwoDecimals::of_units(750), pictures::kPercent4), " 7.5000");
  EXPECT_EQ(edit(LoanRate::of_units(75099), pictures::kPercent2), " 7.50");  // cut, not rounded
  EXPECT_EQ(edit(Amount::of_units(69921), pictures::kMoney8), "       699.21");
  EXPECT_EQ(edit(FixedField<3, 0>::of_units(360), pictures::kWhole3), "360");
}

TEST(EditFieldTest, StoreEditedKeepsWhatEditShows) {
  Amount a;
  // store_edited reads the text the way de_edit_number does and stores it by the field's storing
  // rule, so 123456789 keeps only its low ten digits.
  store_edited(a, "123456789");  // high digit dropped
  EXPECT_EQ(a.units(), 2345678900);
  // Editing the largest amount and storing it back gives the same units; the blank-zero rate
  // picture showing .0008 does the same.
  store_edited(a, edit(Amount::of_units(9999999999), pictures::kMoney8));
  EXPECT_EQ(a.units(), 9999999999);
  LoanRate r;
  store_edited(r, "-7.50009");  // sign dropped, fifth decimal cut
  EXPECT_EQ(r.units(), 75000);
  store_edited(r, edit(LoanRate::of_units(8), pictures::kPercent4BlankZero));
  EXPECT_EQ(r.units(), 8);
}

// Every value a picture can show must read back as itself, or an input screen
// shown and accepted without edits would change the figures.
TEST(DeEditNumberTest, ReadsBackWhatEditNumberShows) {
  struct Case {
    std::int64_t units;
    int decimals;
    const char* picture;
  };
  // The cases cover both ends of several pictures and the blank-zero pictures, whose all-blank
  // text must read back as zero.
  const Case cases[] = {
      {0, 2, "ZZ,ZZZ,ZZZ.99"},
      {123456, 2, "ZZ,ZZZ,ZZZ.99"},
      {9999999999, 2, "ZZ,ZZZ,ZZZ.99"},
      {1, 2, "ZZ,ZZZ,ZZZ.99"},
      {75000, 4, "ZZ.9999"},
      {8, 4, "ZZ.ZZZZ"},
      {0, 4, "ZZ.ZZZZ"},
      {360, 0, "ZZ9"},
      {0, 0, "ZZ"},
      {7, 0, "99/"},
      {1234567, 2, "ZZ,ZZZ.99"},
      {999999999, 2, "Z,ZZZ,ZZZ.99"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.picture) + " with " + std::to_string(c.units));
    EXPECT_EQ(de_edit_number(edit_number(c.units, c.decimals, c.picture)),
              Decimal::from_scaled(c.units, c.decimals));
  }
}

}  // namespace
}  // namespace velcorin
