#include "amortization/level_payment.hpp"

namespace velcorin {

Decimal monthly_rate(const LoanRate& rate) { return rate.value() / Decimal::from_int(1200); }

Decimal discount_factor(const LoanRate& rate, int n) {
  // pow takes the reciprocal of (1 + i) first, cut to 20 decimals, and then
  // powers it from the lowest bit of n: the figures depend on that order.
  return (Decimal::from_int(1) + monthly_rate(rate)).pow(-static_cast<long>(n));
}

Decimal annuity_factor(const LoanRate& rate, int n) {
  return (Decimal::from_int(1) - discount_factor(rate, n)) / monthly_rate(rate);
}

Decimal level_payment_value(const Amount& loan, const LoanRate& rate, int n) {
  return (loan.value() / annuity_factor(rate, n)).rounded(2);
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

}  // namespace velcorin
