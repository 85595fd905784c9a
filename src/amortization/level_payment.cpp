#include "amortization/level_payment.hpp"

#include <bit>

namespace velcorin {

namespace {

// L / ((1 - v) / i), ROUNDED to the cent.
Decimal payment_of(const Decimal& loan, const Decimal& i, const Decimal& v) {
  return (loan / ((Decimal::from_int(1) - v) / i)).rounded(2);
}

}  // namespace

Decimal monthly_rate(const LoanRate& rate) { return rate.value() / Decimal::from_int(1200); }

Decimal discount_factor(const LoanRate& rate, int n) {
  return discount_factor(monthly_rate(rate), n);
}

Decimal discount_factor(const Decimal& i, int n) {
  // pow takes the reciprocal of (1 + i) first, cut to 20 decimals, and then
  // powers it from the lowest bit of n: the figures depend on that order.
  return (Decimal::from_int(1) + i).pow(-static_cast<long>(n));
}

Decimal annuity_factor(const LoanRate& rate, int n) {
  const Decimal i = monthly_rate(rate);
  return (Decimal::from_int(1) - discount_factor(i, n)) / i;
}

Decimal level_payment_value(const Amount& loan, const LoanRate& rate, int n) {
  const Decimal i = monthly_rate(rate);
  return payment_of(loan.value(), i, discount_factor(i, n));
}

Amount level_payment(const Amount& loan, const LoanRate& rate, int n) {
  Amount p;
  p.store(level_payment_value(loan, rate, n));
  return p;
}

std::int64_t monthly_interest_cents(const Amount& balance, const LoanRate& rate) {
  // Cents x units of 0.0001 percent is at most about 10^16: well inside 64 bits.
  // Dividing by 1,200,000 leaves tenths of a cent; +5 and /10 rounds half up.
  std::int64_t tenths = balance.units() * rate.units() / 1'200'000;
  return (tenths + 5) / 10;
}

LevelPaymentSeries::LevelPaymentSeries(const Amount& loan, const LoanRate& rate)
    : loan_(loan.value()), i_(monthly_rate(rate)) {
  squares_.push_back(discount_factor(i_, 1));  // r = 1 / (1 + i), cut
  discounts_.push_back(Decimal::from_int(1));
}

Decimal LevelPaymentSeries::next() {
  const unsigned n = static_cast<unsigned>(discounts_.size());
  const unsigned h = static_cast<unsigned>(std::bit_width(n)) - 1;
  // A new highest bit needs one more square, of the square before it.
  if (h == squares_.size()) squares_.push_back(squares_.back() * squares_.back());
  // For n = 2^h this is 1 x r^(2^h), which is r^(2^h) exactly, as in the powering.
  discounts_.push_back(discounts_[n - (1u << h)] * squares_[h]);
  return payment_of(loan_, i_, discounts_.back());
}

}  // namespace velcorin
