#pragma once
// The decimal arithmetic in its first, plain form: one GMP integer of 10^-20
// units per value, every operation on fresh integers, 10^n built wherever it
// is needed, and the loan and projection formulas written out on top of it in
// the order that the figures depend on. Slow, but simple enough to check by
// eye; the differential tests hold the program's fast arithmetic to it, to
// the last of the 20 decimals.

#include <gmpxx.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace velcorin::reference {

inline mpz_class pow10(int n) {
  mpz_class r;
  mpz_ui_pow_ui(r.get_mpz_t(), 10, static_cast<unsigned long>(n));
  return r;
}

inline mpz_class cut_div(const mpz_class& num, const mpz_class& den) {
  mpz_class q;
  mpz_tdiv_q(q.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
  return q;
}

struct Dec {
  mpz_class u;  // units of 10^-20

  static Dec scaled(std::int64_t units, int decimals) {
    return {mpz_class(std::to_string(units)) * pow10(20 - decimals)};
  }
  static Dec whole(std::int64_t v) { return scaled(v, 0); }

  friend Dec operator+(const Dec& a, const Dec& b) { return {a.u + b.u}; }
  friend Dec operator-(const Dec& a, const Dec& b) { return {a.u - b.u}; }
  friend Dec operator*(const Dec& a, const Dec& b) { return {cut_div(a.u * b.u, pow10(20))}; }
  friend Dec operator/(const Dec& a, const Dec& b) {
    if (b.u == 0) throw std::domain_error("division by zero");
    return {cut_div(a.u * pow10(20), b.u)};
  }
  friend bool operator==(const Dec& a, const Dec& b) { return a.u == b.u; }
  friend bool operator<(const Dec& a, const Dec& b) { return a.u < b.u; }
  friend bool operator<=(const Dec& a, const Dec& b) { return a.u <= b.u; }

  Dec pow(long n) const {
    Dec result = whole(1);
    if (n == 0) return result;
    unsigned long bits =
        n < 0 ? 0UL - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
    Dec base = n < 0 ? whole(1) / *this : *this;
    for (;;) {
      if (bits & 1UL) result = result * base;
      bits >>= 1;
      if (bits == 0) break;
      base = base * base;
    }
    return result;
  }
  Dec rounded(int places) const {
    if (places == 20) return *this;
    mpz_class step = pow10(20 - places);
    mpz_class mag = mpz_class(abs(u)) + step / 2;
    mag = (mag / step) * step;
    return {sgn(u) < 0 ? mpz_class(-mag) : mag};
  }
  Dec truncated(int places) const {
    mpz_class step = pow10(20 - places);
    return {cut_div(u, step) * step};
  }
  std::int64_t store(int int_digits, int dec_digits) const {
    mpz_class mag = mpz_class(abs(u)) / pow10(20 - dec_digits);
    mpz_class kept = mag % pow10(int_digits + dec_digits);
    return kept.get_si();
  }
  bool overflows(int int_digits, int dec_digits) const {
    return mpz_class(abs(u)) / pow10(20 - dec_digits) >= pow10(int_digits + dec_digits);
  }
};

// --- the loan formulas; amounts in cents, rates in units of 0.0001 percent ---

inline Dec monthly_rate(std::int64_t rate) { return Dec::scaled(rate, 4) / Dec::whole(1200); }

inline Dec discount_factor(std::int64_t rate, int n) {
  return (Dec::whole(1) + monthly_rate(rate)).pow(-static_cast<long>(n));
}

inline Dec annuity_factor(std::int64_t rate, int n) {
  return (Dec::whole(1) - discount_factor(rate, n)) / monthly_rate(rate);
}

// Unstored, rounded to the cent.
inline Dec level_payment(std::int64_t loan, std::int64_t rate, int n) {
  return (Dec::scaled(loan, 2) / annuity_factor(rate, n)).rounded(2);
}

// Multiply first, then divide by i; unstored, rounded to the cent.
inline Dec loan_amount(std::int64_t payment, std::int64_t rate, int n) {
  const Dec product = Dec::scaled(payment, 2) * (Dec::whole(1) - discount_factor(rate, n));
  return (product / monthly_rate(rate)).rounded(2);
}

// The upward count search, each count's payment computed from scratch.
inline int count_search(std::int64_t loan, std::int64_t rate, std::int64_t payment) {
  const Dec p = Dec::scaled(payment, 2);
  for (int n = 1; n <= 999; ++n) {
    if (level_payment(loan, rate, n) <= p) return n;
  }
  return 0;
}

struct RateSolve {
  std::int64_t rate;
  int trials;
};

inline RateSolve rate_solve(std::int64_t loan, std::int64_t payment, int n) {
  const Dec target = Dec::scaled(payment, 2);
  std::int64_t high = 999999, low = 1, rate = 0;
  for (int trial = 1; trial <= 30; ++trial) {
    rate = (high + low) / 2;
    const Dec p = level_payment(loan, rate, n);
    if (p == target) return {rate, trial};
    if (p < target) {
      low = rate;
    } else {
      high = rate;
    }
  }
  return {rate, 30};
}

// --- the yearly projection; amounts in cents, the rate in hundredths ---

struct Year {
  std::int64_t interest, after_tax, total;
  bool operator==(const Year&) const = default;
};

// Every year until the last or until a figure does not fit its field (that
// year is then left out).
inline std::vector<Year> projection(std::int64_t balance, std::int64_t contribution,
                                    std::int64_t rate, int periods, int bracket, int years,
                                    bool taxable) {
  const Dec q = Dec::scaled(rate, 4) / Dec::whole(periods);
  const Dec gain = (Dec::whole(1) + q).pow(periods) - Dec::whole(1);
  std::vector<Year> out;
  std::int64_t principal = balance;
  for (int y = 1; y <= years; ++y) {
    const Dec base = Dec::scaled(principal, 2) + Dec::scaled(contribution, 2);
    const Dec interest = (base * gain + Dec::scaled(5, 3)).truncated(2);
    if (interest.overflows(7, 2)) break;
    Year year;
    year.interest = interest.store(7, 2);
    year.after_tax = taxable ? (year.interest * (100 - bracket) + 50) / 100 : year.interest;
    year.total = principal + contribution + year.after_tax;
    if (year.total >= 10'000'000'000) break;
    out.push_back(year);
    principal = year.total;
  }
  return out;
}

}  // namespace velcorin::reference
