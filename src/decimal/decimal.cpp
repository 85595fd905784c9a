#include "decimal/decimal.hpp"

#include <string>

namespace velcorin {

namespace {

// 10^n as a big integer; n is small (0..40), so building it is cheap.
mpz_class pow10(int n) {
  mpz_class r;
  mpz_ui_pow_ui(r.get_mpz_t(), 10, static_cast<unsigned long>(n));
  return r;
}

const mpz_class& one_unit() {
  static const mpz_class k = pow10(Decimal::kScale);
  return k;
}

// Quotient cut toward zero (never floor: a negative product must lose its
// tail the same way a positive one does).
mpz_class cut_div(const mpz_class& num, const mpz_class& den) {
  mpz_class q;
  mpz_tdiv_q(q.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
  return q;
}

mpz_class magnitude(const mpz_class& x) { return mpz_class(abs(x)); }

void check_places(int places, const char* what) {
  if (places < 0 || places > Decimal::kScale) throw std::invalid_argument(what);
}

}  // namespace

Decimal Decimal::from_scaled(std::int64_t units, int decimals) {
  check_places(decimals, "decimals out of range 0..20");
  Decimal d;
  // Through a long-free path so that INT64_MIN survives on every platform.
  d.units_ = mpz_class(std::to_string(units)) * pow10(kScale - decimals);
  return d;
}

Decimal Decimal::parse(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::string int_digits, dec_digits;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') int_digits += text[i++];
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') dec_digits += text[i++];
  }
  if (i != text.size() || (int_digits.empty() && dec_digits.empty()) ||
      dec_digits.size() > static_cast<std::size_t>(kScale)) {
    throw std::invalid_argument("not a decimal number: " + std::string(text));
  }
  dec_digits.append(static_cast<std::size_t>(kScale) - dec_digits.size(), '0');
  std::string all = (int_digits.empty() ? std::string("0") : int_digits) + dec_digits;
  Decimal d;
  d.units_ = mpz_class(all, 10);
  if (negative) d.units_ = -d.units_;
  return d;
}

Decimal Decimal::from_raw(const mpz_class& units20) {
  Decimal d;
  d.units_ = units20;
  return d;
}

Decimal Decimal::operator+(const Decimal& o) const { return from_raw(units_ + o.units_); }
Decimal Decimal::operator-(const Decimal& o) const { return from_raw(units_ - o.units_); }
Decimal Decimal::operator-() const { return from_raw(-units_); }

// Working values are not held to 20 integer digits: losing high digits in the
// middle of a formula would silently corrupt a figure. High digits are dropped
// only where a value goes into a field, by the storing rule.
Decimal Decimal::operator*(const Decimal& o) const {
  return from_raw(cut_div(units_ * o.units_, one_unit()));
}

Decimal Decimal::operator/(const Decimal& o) const {
  if (o.is_zero()) throw DivisionByZero();
  return from_raw(cut_div(units_ * one_unit(), o.units_));
}

Decimal Decimal::pow(long n) const {
  Decimal result = from_int(1);
  if (n == 0) return result;
  // The magnitude as unsigned so that LONG_MIN does not overflow on negation.
  unsigned long bits = n < 0 ? 0UL - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
  Decimal base = n < 0 ? from_int(1) / *this : *this;
  for (;;) {
    if (bits & 1UL) result = result * base;
    bits >>= 1;
    if (bits == 0) break;  // that was the highest set bit: no further squaring
    base = base * base;
  }
  return result;
}

Decimal Decimal::rounded(int places) const {
  check_places(places, "rounding place out of range 0..20");
  if (places == kScale) return *this;  // nothing beyond the last kept decimal
  mpz_class step = pow10(kScale - places);
  mpz_class mag = magnitude(units_) + step / 2;
  mag = (mag / step) * step;
  return from_raw(sgn(units_) < 0 ? mpz_class(-mag) : mag);
}

Decimal Decimal::truncated(int places) const {
  check_places(places, "place out of range 0..20");
  mpz_class step = pow10(kScale - places);
  return from_raw(cut_div(units_, step) * step);
}

Decimal Decimal::abs() const { return from_raw(magnitude(units_)); }

namespace {

// Magnitude in units of 10^-dec_digits, decimals beyond the field cut.
mpz_class field_magnitude(const mpz_class& units, int int_digits, int dec_digits) {
  if (int_digits < 0 || dec_digits < 0 || dec_digits > Decimal::kScale ||
      int_digits + dec_digits > 18) {
    throw std::invalid_argument("field shape out of range");
  }
  return magnitude(units) / pow10(Decimal::kScale - dec_digits);
}

}  // namespace

std::int64_t Decimal::store(int int_digits, int dec_digits) const {
  mpz_class mag = field_magnitude(units_, int_digits, dec_digits);
  mpz_class kept = mag % pow10(int_digits + dec_digits);
  return static_cast<std::int64_t>(kept.get_si());
}

bool Decimal::overflows(int int_digits, int dec_digits) const {
  return field_magnitude(units_, int_digits, dec_digits) >= pow10(int_digits + dec_digits);
}

std::string Decimal::to_string() const {
  std::string digits = magnitude(units_).get_str(10);
  if (digits.size() <= static_cast<std::size_t>(kScale)) {
    digits.insert(0, static_cast<std::size_t>(kScale) + 1 - digits.size(), '0');
  }
  digits.insert(digits.size() - static_cast<std::size_t>(kScale), ".");
  return sgn(units_) < 0 ? "-" + digits : digits;
}

std::string Decimal::to_short_string() const {
  std::string s = to_string();
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

}  // namespace velcorin
