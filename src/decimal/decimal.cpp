#include "decimal/decimal.hpp"

#include <array>
#include <string>

namespace velcorin {

namespace {

using u64 = std::uint64_t;
using u128 = unsigned __int128;

constexpr u128 kSmallLimit = u128(1) << 127;  // magnitudes below it are held in 128 bits

constexpr std::array<u128, 39> kPow10 = [] {
  std::array<u128, 39> p{};
  p[0] = 1;
  for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10;
  return p;
}();

constexpr u128 kOne = kPow10[Decimal::kScale];  // 1 in units of 10^-20

u128 magnitude_of(__int128 v) { return v < 0 ? u128(0) - u128(v) : u128(v); }

// --- 256-bit intermediates: four 64-bit limbs, lowest first ---

struct U256 {
  u64 w[4];
};

U256 multiply(u128 a, u128 b) {
  const u64 a0 = u64(a), a1 = u64(a >> 64), b0 = u64(b), b1 = u64(b >> 64);
  const u128 p00 = u128(a0) * b0, p01 = u128(a0) * b1, p10 = u128(a1) * b0, p11 = u128(a1) * b1;
  const u128 mid = (p00 >> 64) + u64(p01) + u64(p10);
  const u128 high = p11 + (p01 >> 64) + (p10 >> 64) + (mid >> 64);
  return {{u64(p00), u64(mid), u64(high), u64(high >> 64)}};
}

// Division by invariant integers (Moller and Granlund, "Improved division by
// invariant integers", 2011): with a divisor whose top bit is set and its
// reciprocal, each limb of a quotient takes two multiplications instead of a
// hardware division.

// floor((2^128 - 1) / d) - 2^64 for a normalised d (top bit set).
u64 reciprocal(u64 d) { return u64(((u128(~d) << 64) | ~u64(0)) / d); }

// The end of both divisions below: the quotient estimate q with its
// remainder r is one too large when `over` says so, and after that at most
// one too small. The remainder is left in `remainder`.
template <class Limbs>
u64 corrected(u64 q, Limbs r, Limbs d, bool over, Limbs& remainder) {
  if (over) {
    --q;
    r += d;
  }
  if (r >= d) {
    ++q;
    r -= d;
  }
  remainder = r;
  return q;
}

// (high:low) / d with high < d; the remainder replaces high.
inline u64 divide_2by1(u64& high, u64 low, u64 d, u64 v) {
  u128 q = u128(v) * high;
  q += (u128(high + 1) << 64) | low;
  const u64 q1 = u64(q >> 64), q0 = u64(q);
  const u64 r = low - q1 * d;
  return corrected(q1, r, d, r > q0, high);
}

// The reciprocal of a normalised two-limb divisor d: floor((2^192 - 1) / d) - 2^64.
u64 reciprocal(u128 d) {
  const u64 d1 = u64(d >> 64), d0 = u64(d);
  u64 v = reciprocal(d1);
  u64 p = d1 * v + d0;
  if (p < d0) {
    --v;
    if (p >= d1) {
      --v;
      p -= d1;
    }
    p -= d1;
  }
  const u128 t = u128(d0) * v;
  const u64 t1 = u64(t >> 64), t0 = u64(t);
  p += t1;
  if (p < t1) {
    --v;
    if (p > d1 || (p == d1 && t0 >= d0)) --v;
  }
  return v;
}

// (high:low) / d for a normalised two-limb d, with high (two limbs) < d; the
// remainder replaces high.
inline u64 divide_3by2(u128& high, u64 low, u128 d, u64 v) {
  const u64 n2 = u64(high >> 64), n1 = u64(high);
  const u64 d1 = u64(d >> 64), d0 = u64(d);
  const u128 q = u128(v) * n2 + high;
  const u64 q1 = u64(q >> 64), q0 = u64(q);
  const u128 r = ((u128(n1 - d1 * q1) << 64) | low) - d - u128(d0) * q1;
  return corrected(q1 + 1, r, d, u64(r >> 64) >= q0, high);
}

// The five limbs of n shifted left by s (0..63), lowest first.
std::array<u64, 5> shifted(const U256& n, int s) {
  if (s == 0) return {n.w[0], n.w[1], n.w[2], n.w[3], 0};
  return {n.w[0] << s, (n.w[1] << s) | (n.w[0] >> (64 - s)), (n.w[2] << s) | (n.w[1] >> (64 - s)),
          (n.w[3] << s) | (n.w[2] >> (64 - s)), n.w[3] >> (64 - s)};
}

// The quotient limbs q2, q1, q0 held to a small magnitude: false from 2^127 on.
bool small_quotient(u64 q2, u64 q1, u64 q0, u128& quotient) {
  if (q2 != 0 || q1 >> 63) return false;
  quotient = (u128(q1) << 64) | q0;
  return true;
}

// n / d cut, for n below 2^194 and d > 0; false when the quotient is 2^127 or more.
bool divide(const U256& n, u128 d, u128& quotient) {
  if (d >> 64 == 0) {
    const int s = __builtin_clzll(u64(d));
    const u64 dn = u64(d) << s, v = reciprocal(dn);
    const auto x = shifted(n, s);
    u64 r = x[4];  // n below 2^194 leaves fewer than 3 bits here: below dn
    const u64 q3 = divide_2by1(r, x[3], dn, v);
    const u64 q2 = divide_2by1(r, x[2], dn, v);
    const u64 q1 = divide_2by1(r, x[1], dn, v);
    const u64 q0 = divide_2by1(r, x[0], dn, v);
    return small_quotient(q3 | q2, q1, q0, quotient);
  }
  const int s = __builtin_clzll(u64(d >> 64));
  const u128 dn = d << s;
  const u64 v = reciprocal(dn);
  const auto x = shifted(n, s);
  u128 r = (u128(x[4]) << 64) | x[3];  // below 2^66, and dn is 2^127 or more
  const u64 q2 = divide_3by2(r, x[2], dn, v);
  const u64 q1 = divide_3by2(r, x[1], dn, v);
  const u64 q0 = divide_3by2(r, x[0], dn, v);
  return small_quotient(q2, q1, q0, quotient);
}

// The cut by 10^20 = 2^20 x 5^20. Shifting by 3 first leaves a division by
// 5^20 x 2^17, a divisor with its top bit set; floor(floor(x / a) / b) equals
// floor(x / ab), so the two steps cut exactly as one division would.
constexpr u64 kCutDivisor = u64(kPow10[20] >> 3);  // 5^20 x 2^17
static_assert(kCutDivisor >> 63 == 1, "divisor must be normalised");
constexpr u64 kCutReciprocal = u64(~u128(0) / kCutDivisor);

// p / 10^20 cut; false when the quotient is 2^127 or more.
bool cut_scale(const U256& p, u128& quotient) {
  const u64 n3 = p.w[3] >> 3, n2 = (p.w[2] >> 3) | (p.w[3] << 61),
            n1 = (p.w[1] >> 3) | (p.w[2] << 61), n0 = (p.w[0] >> 3) | (p.w[1] << 61);
  if (n3 != 0 || n2 >= kCutDivisor) return false;  // the quotient needs a third limb
  u64 r = n2;
  const u64 q1 = divide_2by1(r, n1, kCutDivisor, kCutReciprocal);
  const u64 q0 = divide_2by1(r, n0, kCutDivisor, kCutReciprocal);
  return small_quotient(0, q1, q0, quotient);
}

// Binary powering from the lowest bit of n (at least 1) on a magnitude:
// result := 1, square := x; for each bit, result := result x square when it
// is set, stop after the highest set bit, else square := square x square.
// Every product is cut to 20 decimals; 1 x square is square exactly, so the
// first factor is taken as it is. False when a step leaves the 128-bit range.
bool power_of_magnitude(u128 x, unsigned long n, u128& result) {
  bool started = false;
  for (u128 square = x;;) {
    if (n & 1UL) {
      if (!started) {
        result = square;
        started = true;
      } else if (!cut_scale(multiply(result, square), result)) {
        return false;
      }
    }
    n >>= 1;
    if (n == 0) return true;
    if (!cut_scale(multiply(square, square), square)) return false;
  }
}

const mpz_class& pow10_mpz(int n) {
  static const std::array<mpz_class, 41> table = [] {
    std::array<mpz_class, 41> t;
    t[0] = 1;
    for (std::size_t k = 1; k < t.size(); ++k) t[k] = t[k - 1] * 10;
    return t;
  }();
  return table[static_cast<std::size_t>(n)];
}

// Quotient cut toward zero (never floor: a negative product must lose its
// tail the same way a positive one does).
mpz_class cut_div(const mpz_class& num, const mpz_class& den) {
  mpz_class q;
  mpz_tdiv_q(q.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
  return q;
}

void check_places(int places, const char* what) {
  if (places < 0 || places > Decimal::kScale) throw std::invalid_argument(what);
}

void check_field(int int_digits, int dec_digits) {
  if (int_digits < 0 || dec_digits < 0 || dec_digits > Decimal::kScale ||
      int_digits + dec_digits > 18) {
    throw std::invalid_argument("field shape out of range");
  }
}

}  // namespace

Decimal Decimal::of_magnitude(bool negative, u128 magnitude) {
  Decimal d;
  d.units_ = negative ? -__int128(magnitude) : __int128(magnitude);
  return d;
}

Decimal Decimal::from_mpz(mpz_class units20) {
  Decimal d;
  if (mpz_sizeinbase(units20.get_mpz_t(), 2) <= 127) {
    u64 limbs[2] = {0, 0};
    mpz_export(limbs, nullptr, -1, sizeof(u64), 0, 0, units20.get_mpz_t());
    d.units_ = __int128((u128(limbs[1]) << 64) | limbs[0]);
    if (sgn(units20) < 0) d.units_ = -d.units_;
  } else {
    d.big_ = std::make_shared<const mpz_class>(std::move(units20));
  }
  return d;
}

mpz_class Decimal::raw() const {
  if (big_) return *big_;
  const u128 m = magnitude_of(units_);
  const u64 limbs[2] = {u64(m), u64(m >> 64)};
  mpz_class r;
  mpz_import(r.get_mpz_t(), 2, -1, sizeof(u64), 0, 0, limbs);
  return units_ < 0 ? mpz_class(-r) : r;
}

std::strong_ordering Decimal::compare_wide(const Decimal& a, const Decimal& b) {
  const int c = cmp(a.raw(), b.raw());
  return c < 0 ? std::strong_ordering::less
               : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

Decimal Decimal::from_scaled(std::int64_t units, int decimals) {
  check_places(decimals, "decimals out of range 0..20");
  const u64 mag = units < 0 ? 0 - u64(units) : u64(units);
  // Below 2^63 times 10^19, or below 2^60 times 10^20: under 2^127 either way.
  if (decimals > 0 || mag < (u64(1) << 60)) {
    return of_magnitude(units < 0, u128(mag) * kPow10[kScale - decimals]);
  }
  return from_mpz(mpz_class(std::to_string(units)) * pow10_mpz(kScale - decimals));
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
  mpz_class units((int_digits.empty() ? std::string("0") : int_digits) + dec_digits, 10);
  if (negative) units = -units;
  return from_mpz(std::move(units));
}

Decimal Decimal::from_raw(const mpz_class& units20) { return from_mpz(units20); }

Decimal Decimal::operator+(const Decimal& o) const {
  Decimal d;
  if (!big_ && !o.big_ && !__builtin_add_overflow(units_, o.units_, &d.units_) &&
      magnitude_of(d.units_) < kSmallLimit) {
    return d;
  }
  return from_mpz(raw() + o.raw());
}

Decimal Decimal::operator-(const Decimal& o) const {
  Decimal d;
  if (!big_ && !o.big_ && !__builtin_sub_overflow(units_, o.units_, &d.units_) &&
      magnitude_of(d.units_) < kSmallLimit) {
    return d;
  }
  return from_mpz(raw() - o.raw());
}

Decimal Decimal::operator-() const {
  if (big_) return from_mpz(-*big_);
  Decimal d;
  d.units_ = -units_;
  return d;
}

// Working values are not held to 20 integer digits: losing high digits in the
// middle of a formula would silently corrupt a figure. High digits are dropped
// only where a value goes into a field, by the storing rule.
Decimal Decimal::operator*(const Decimal& o) const {
  if (!big_ && !o.big_) {
    u128 q;
    if (cut_scale(multiply(magnitude_of(units_), magnitude_of(o.units_)), q)) {
      return of_magnitude((units_ < 0) != (o.units_ < 0), q);
    }
  }
  return from_mpz(cut_div(raw() * o.raw(), pow10_mpz(kScale)));
}

Decimal Decimal::operator/(const Decimal& o) const {
  if (o.is_zero()) throw DivisionByZero();
  if (!big_ && !o.big_) {
    u128 q;
    if (divide(multiply(magnitude_of(units_), kOne), magnitude_of(o.units_), q)) {
      return of_magnitude((units_ < 0) != (o.units_ < 0), q);
    }
  }
  return from_mpz(cut_div(raw() * pow10_mpz(kScale), o.raw()));
}

Decimal Decimal::pow(long n) const {
  if (n == 0) return from_int(1);
  // The magnitude as unsigned so that LONG_MIN does not overflow on negation.
  const unsigned long bits =
      n < 0 ? 0UL - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
  const Decimal base = n < 0 ? from_int(1) / *this : *this;
  // Every square is positive, so only the base itself, taken for the lowest
  // bit, can give the result a sign: the powering works on magnitudes.
  u128 magnitude;
  if (!base.big_ && power_of_magnitude(magnitude_of(base.units_), bits, magnitude)) {
    return of_magnitude(base.units_ < 0 && (bits & 1UL), magnitude);
  }
  // A step left the 128-bit range: the same powering again, in GMP where needed.
  Decimal result = from_int(1);
  Decimal square = base;
  for (unsigned long rest = bits;;) {
    if (rest & 1UL) result = result * square;
    rest >>= 1;
    if (rest == 0) return result;
    square = square * square;
  }
}

Decimal Decimal::rounded(int places) const {
  check_places(places, "rounding place out of range 0..20");
  if (places == kScale) return *this;  // nothing beyond the last kept decimal
  if (!big_) {
    const u128 step = kPow10[kScale - places];
    // Below 2^127 plus half a step: no overflow in 128 unsigned bits.
    const u128 mag = (magnitude_of(units_) + step / 2) / step * step;
    if (mag < kSmallLimit) return of_magnitude(units_ < 0, mag);
  }
  const mpz_class& step = pow10_mpz(kScale - places);
  mpz_class mag = mpz_class(::abs(raw())) + step / 2;
  mag = (mag / step) * step;
  return from_mpz(sign() < 0 ? mpz_class(-mag) : mag);
}

Decimal Decimal::truncated(int places) const {
  check_places(places, "place out of range 0..20");
  if (!big_) {
    const u128 step = kPow10[kScale - places];
    return of_magnitude(units_ < 0, magnitude_of(units_) / step * step);
  }
  const mpz_class& step = pow10_mpz(kScale - places);
  return from_mpz(cut_div(*big_, step) * step);
}

Decimal Decimal::abs() const {
  if (big_) return from_mpz(::abs(*big_));
  return of_magnitude(false, magnitude_of(units_));
}

std::int64_t Decimal::store(int int_digits, int dec_digits) const {
  check_field(int_digits, dec_digits);
  if (!big_) {
    const u128 mag = magnitude_of(units_) / kPow10[kScale - dec_digits];
    return static_cast<std::int64_t>(mag % kPow10[int_digits + dec_digits]);
  }
  mpz_class mag = mpz_class(::abs(*big_)) / pow10_mpz(kScale - dec_digits);
  mpz_class kept = mag % pow10_mpz(int_digits + dec_digits);
  return static_cast<std::int64_t>(kept.get_si());
}

bool Decimal::overflows(int int_digits, int dec_digits) const {
  check_field(int_digits, dec_digits);
  if (!big_) {
    return magnitude_of(units_) / kPow10[kScale - dec_digits] >= kPow10[int_digits + dec_digits];
  }
  return mpz_class(::abs(*big_)) / pow10_mpz(kScale - dec_digits) >=
         pow10_mpz(int_digits + dec_digits);
}

std::string Decimal::to_string() const {
  std::string digits = mpz_class(::abs(raw())).get_str(10);
  if (digits.size() <= static_cast<std::size_t>(kScale)) {
    digits.insert(0, static_cast<std::size_t>(kScale) + 1 - digits.size(), '0');
  }
  digits.insert(digits.size() - static_cast<std::size_t>(kScale), ".");
  return sign() < 0 ? "-" + digits : digits;
}

std::string Decimal::to_short_string() const {
  std::string s = to_string();
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

}  // namespace velcorin
