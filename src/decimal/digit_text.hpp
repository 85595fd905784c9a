#pragma once
// Fixed records are built by writing each field's digit text straight into
// the record, rather than as one small string per field joined together.

#include <cstdint>

namespace velcorin {

namespace digit_text_detail {
// "00", "01", ... "99" one after the other: two digits per division by 100.
inline constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";
}  // namespace digit_text_detail

// Writes the field's kWidth digits, leading zeros kept, at out; returns the
// position after them.
template <class Field>
char* put_digits(char* out, const Field& field) {
  // A field holds a magnitude; unsigned division by 100 is the cheaper one.
  auto v = static_cast<std::uint64_t>(field.units());
  int k = Field::kWidth;
  for (; k >= 2; k -= 2, v /= 100) {
    const char* pair = digit_text_detail::kPairs + 2 * (v % 100);
    out[k - 2] = pair[0];
    out[k - 1] = pair[1];
  }
  if (k == 1) out[0] = static_cast<char>('0' + v % 10);
  return out + Field::kWidth;
}

}  // namespace velcorin
