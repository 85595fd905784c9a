#pragma once
// The amortization arithmetic, in decimal working values in exactly the order
// of operations that the figures depend on.

#include <vector>

#include "decimal/decimal.hpp"
#include "decimal/fixed_field.hpp"

namespace velcorin {

Decimal monthly_rate(const LoanRate& rate);            // i = rate / 1200
Decimal discount_factor(const LoanRate& rate, int n);  // v = (1 + i)^-n
Decimal discount_factor(const Decimal& i, int n);      // the same from i itself
Decimal annuity_factor(const LoanRate& rate, int n);   // a = (1 - v) / i
// LEVEL-PAYMENT: L / a, ROUNDED to the cent. Returns the unstored value so that
// callers can tell a payment of 100,000,000.00 or more; store into Amount.
Decimal level_payment_value(const Amount& loan, const LoanRate& rate, int n);
Amount level_payment(const Amount& loan, const LoanRate& rate, int n);
// Monthly interest rule: balance x rate / 1200 rounded half up to the cent,
// exactly in 64-bit integers. Returns cents.
std::int64_t monthly_interest_cents(const Amount& balance, const LoanRate& rate);

// The level payments for n = 1, 2, 3, ... in turn, as the upward count search
// asks for them, each the same to the last decimal as level_payment_value.
//
// Binary powering from the lowest bit squares the same r, r^2, r^4, ...
// whatever n is, and the bits of n below its highest bit 2^h build exactly
// the result for n - 2^h before the last product. So v(n) is v(n - 2^h) x
// r^(2^h), one product of two values already formed, cut where the powering
// cuts it: one multiplication per count instead of a whole power.
class LevelPaymentSeries {
 public:
  LevelPaymentSeries(const Amount& loan, const LoanRate& rate);

  // The level payment of the next count, unstored.
  Decimal next();
  // The count that next() gave last, and its discount factor v.
  int count() const { return static_cast<int>(discounts_.size()) - 1; }
  const Decimal& discount() const { return discounts_.back(); }

 private:
  Decimal loan_;
  Decimal i_;
  std::vector<Decimal> squares_;    // r^(2^k) at k
  std::vector<Decimal> discounts_;  // v(n) at n, starting from v(0) = 1
};

}  // namespace velcorin
