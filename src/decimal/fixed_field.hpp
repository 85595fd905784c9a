#pragma once
// Unsigned fixed-point record fields such as 9(8)V99: a whole count of the
// field's smallest unit. Every store goes through the storing rule once, here:
// magnitude kept, decimals cut, high integer digits dropped.

#include <cstdint>
#include <string>
#include <string_view>

#include "decimal/decimal.hpp"

namespace velcorin {

constexpr std::int64_t pow10_i64(int n) {
  std::int64_t r = 1;
  for (int i = 0; i < n; ++i) r *= 10;
  return r;
}

template <int IntDigits, int DecDigits>
class FixedField {
  static_assert(IntDigits + DecDigits <= 18, "field too wide for 64-bit units");

 public:
  static constexpr int kIntDigits = IntDigits;
  static constexpr int kDecDigits = DecDigits;
  static constexpr int kWidth = IntDigits + DecDigits;
  static constexpr std::int64_t kModulus = pow10_i64(IntDigits + DecDigits);
  static constexpr std::int64_t kScale = pow10_i64(DecDigits);

  FixedField() = default;
  // From a count of smallest units, by the storing rule.
  static FixedField of_units(std::int64_t units) {
    FixedField f;
    f.store_units(units);
    return f;
  }

  std::int64_t units() const { return units_; }
  bool is_zero() const { return units_ == 0; }
  Decimal value() const { return Decimal::from_scaled(units_, DecDigits); }

  void store(const Decimal& d) { units_ = d.store(IntDigits, DecDigits); }
  void store_units(std::int64_t units) {
    if (units < 0) units = -units;
    units_ = units % kModulus;
  }
  // Would a value of this many smallest units be cut when stored?
  static bool fits_units(std::int64_t units) {
    if (units < 0) units = -units;
    return units < kModulus;
  }

  // The field as digit text, kWidth characters, leading zeros kept.
  std::string digits() const {
    std::string s(kWidth, '0');
    std::int64_t v = units_;
    for (int i = kWidth - 1; i >= 0 && v > 0; --i, v /= 10) s[i] = char('0' + v % 10);
    return s;
  }
  // Reads kWidth digit characters; non-digits count as zero.
  void set_digits(std::string_view text) {
    std::int64_t v = 0;
    for (int i = 0; i < kWidth; ++i) {
      char c = i < int(text.size()) ? text[i] : '0';
      v = v * 10 + ((c >= '0' && c <= '9') ? c - '0' : 0);
    }
    units_ = v;
  }

  friend bool operator==(const FixedField&, const FixedField&) = default;
  friend auto operator<=>(const FixedField&, const FixedField&) = default;

 private:
  std::int64_t units_ = 0;
};

using Amount = FixedField<8, 2>;     // 9(8)V99
using BigAmount = FixedField<9, 2>;  // 9(9)V99
using LoanRate = FixedField<2, 4>;   // 99V9(4)

}  // namespace velcorin
