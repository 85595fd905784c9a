#pragma once
// One picture engine for every screen and print line.
//
// EDIT-NUMBER: 9 a digit always shown; Z a digit shown as a blank while it and
// every digit before it are zero (suppression stops at the decimal point unless
// the whole value is zero); a comma shown only when a digit before it is shown;
// a point the decimal point; a slash inserted as it stands. A picture of Z's
// only shows zero as all blanks. The result is exactly the picture's width.
//
// DE-EDIT-NUMBER: digits before the first point are the integer part, digits
// after it the decimals; other characters are passed over; a minus sign, CR or
// DB anywhere makes the value negative.

#include <cstdint>
#include <string>
#include <string_view>

#include "decimal/decimal.hpp"
#include "decimal/fixed_field.hpp"

namespace velcorin {

// value_units is the value in units of 10^-value_decimals (e.g. cents with 2).
// Digits beyond the picture's integer places are dropped (high) or cut (low).
std::string edit_number(std::int64_t value_units, int value_decimals, std::string_view picture);

// The exact value typed (sign applied); the caller stores it by the storing rule.
Decimal de_edit_number(std::string_view text);

// A record field through a picture: the field's decimals come from its type,
// so that no caller repeats them by hand.
template <int IntDigits, int DecDigits>
std::string edit(const FixedField<IntDigits, DecDigits>& field, std::string_view picture) {
  return edit_number(field.units(), DecDigits, picture);
}

// An edited entry's text stored into a record field by the storing rule: sign
// dropped, decimals beyond the field cut, high digits dropped.
template <int IntDigits, int DecDigits>
void store_edited(FixedField<IntDigits, DecDigits>& field, std::string_view text) {
  field.store(de_edit_number(text));
}

// The pictures the calculators edit their figures with, named by what they
// show. Each number is the count of integer places.
namespace pictures {
// Money, cents always shown.
inline constexpr std::string_view kMoney9 = "ZZZ,ZZZ,ZZZ.99";
inline constexpr std::string_view kMoney8 = "ZZ,ZZZ,ZZZ.99";
inline constexpr std::string_view kMoney7 = "Z,ZZZ,ZZZ.99";
inline constexpr std::string_view kMoney5 = "ZZ,ZZZ.99";
// Percentages with four or two decimals.
inline constexpr std::string_view kPercent4 = "ZZ.9999";
inline constexpr std::string_view kPercent4BlankZero = "ZZ.ZZZZ";  // zero shows as blanks
inline constexpr std::string_view kPercent2 = "ZZ.99";
// Whole numbers.
inline constexpr std::string_view kWhole3 = "ZZ9";
inline constexpr std::string_view kWhole2 = "Z9";
inline constexpr std::string_view kWhole2BlankZero = "ZZ";  // zero shows as blanks
// A month number followed by the slash of a month/year entry.
inline constexpr std::string_view kMonthSlash = "99/";
}  // namespace pictures

// Number of integer and decimal digit places in a picture ("ZZ,ZZZ,ZZZ.99" -> 8, 2).
int picture_int_digits(std::string_view picture);
int picture_dec_digits(std::string_view picture);

}  // namespace velcorin
