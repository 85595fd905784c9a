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

namespace velcorin {

// value_units is the value in units of 10^-value_decimals (e.g. cents with 2).
// Digits beyond the picture's integer places are dropped (high) or cut (low).
std::string edit_number(std::int64_t value_units, int value_decimals, std::string_view picture);

// The exact value typed (sign applied); the caller stores it by the storing rule.
Decimal de_edit_number(std::string_view text);

// Number of integer and decimal digit places in a picture ("ZZ,ZZZ,ZZZ.99" -> 8, 2).
int picture_int_digits(std::string_view picture);
int picture_dec_digits(std::string_view picture);

}  // namespace velcorin
