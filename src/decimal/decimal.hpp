#pragma once
// Exact decimal working values: signed, 20 decimals, held as an integer count
// of 10^-20 units. Sums and differences are exact; every product and quotient
// is cut toward zero to 20 decimals as it is formed. Money never passes
// through floating point.
//
// Every value the calculators form stays far below 2^127 units (an amount
// below 100,000,000.00 is below 2^93), so a value is held in a 128-bit
// integer and its operations run in registers, without allocating. Products
// and quotients are formed in 256 bits and cut there. A value beyond that
// range is still exact: it is held as a GMP integer instead, and any
// operation that meets one, or would leave the range, is done in GMP.

#include <gmpxx.h>

#include <compare>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velcorin {

class DivisionByZero : public std::domain_error {
 public:
  DivisionByZero() : std::domain_error("decimal division by zero") {}
};

class Decimal {
 public:
  static constexpr int kScale = 20;  // decimals kept

  Decimal() = default;  // zero

  // value = units * 10^-decimals, exact (decimals 0..20).
  static Decimal from_scaled(std::int64_t units, int decimals);
  static Decimal from_int(std::int64_t value) { return from_scaled(value, 0); }
  // Plain text such as "-12.345" or "7"; at most 20 decimals. Throws std::invalid_argument.
  static Decimal parse(std::string_view text);
  static Decimal from_raw(const mpz_class& units20);

  // The count of 10^-20 units.
  mpz_class raw() const;

  Decimal operator+(const Decimal& o) const;
  Decimal operator-(const Decimal& o) const;
  Decimal operator-() const;
  // Product cut toward zero to 20 decimals.
  Decimal operator*(const Decimal& o) const;
  // Quotient cut toward zero to 20 decimals; throws DivisionByZero.
  Decimal operator/(const Decimal& o) const;

  // Whole-exponent power by binary powering from the lowest bit: result := 1,
  // base := x; for each bit from the lowest: if set, result := result*base;
  // stop after the highest set bit; otherwise base := base*base. Every product
  // cut to 20 decimals. For a negative n the base is first 1/x cut to 20
  // decimals. n == 0 gives 1.
  Decimal pow(long n) const;

  // Half a unit of the given decimal place added to the magnitude, then cut
  // there (halves round away from zero).
  Decimal rounded(int places) const;
  // Cut toward zero at the given decimal place.
  Decimal truncated(int places) const;

  int sign() const { return big_ ? sgn(*big_) : (units_ > 0) - (units_ < 0); }
  bool is_zero() const { return !big_ && units_ == 0; }
  Decimal abs() const;

  // The storing rule into a field of int_digits integer and dec_digits decimal
  // digits: magnitude kept, decimals beyond the field cut, integer digits above
  // the field dropped. Returns the stored value in units of 10^-dec_digits.
  std::int64_t store(int int_digits, int dec_digits) const;
  // True when the magnitude, cut to dec_digits, needs more than int_digits.
  bool overflows(int int_digits, int dec_digits) const;

  // "0.33333333333333333333": minus sign when negative, all 20 decimals.
  std::string to_string() const;
  // Same with trailing zeros of the decimals (and a bare point) removed: "12.5", "3".
  std::string to_short_string() const;

  // A value is held in GMP only when it does not fit 128 bits, so two values
  // held differently are never equal.
  friend bool operator==(const Decimal& a, const Decimal& b) {
    if (!a.big_ && !b.big_) return a.units_ == b.units_;
    return a.big_ && b.big_ && *a.big_ == *b.big_;
  }
  friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    if (!a.big_ && !b.big_) return a.units_ <=> b.units_;
    return compare_wide(a, b);
  }

 private:
  static std::strong_ordering compare_wide(const Decimal& a, const Decimal& b);
  static Decimal from_mpz(mpz_class units20);
  // A magnitude below 2^127 with its sign.
  static Decimal of_magnitude(bool negative, unsigned __int128 magnitude);

  // The value while it fits: magnitude below 2^127 (big_ empty).
  __int128 units_ = 0;
  // The value when it does not fit; never changed once made, so copies share it.
  std::shared_ptr<const mpz_class> big_;
};

}  // namespace velcorin
