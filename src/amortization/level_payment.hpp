#pragma once
// The amortization arithmetic, in decimal working values in exactly the order
// of operations that the figures depend on.

#include "decimal/decimal.hpp"
#include "decimal/fixed_field.hpp"

namespace velcorin {

Decimal monthly_rate(const LoanRate& rate);            // i = rate / 1200
Decimal discount_factor(const LoanRate& rate, int n);  // v = (1 + i)^-n
Decimal annuity_factor(const LoanRate& rate, int n);   // a = (1 - v) / i
// LEVEL-PAYMENT: L / a, ROUNDED to the cent. Returns the unstored value so that
// callers can tell a payment of 100,000,000.00 or more; store into Amount.
Decimal level_payment_value(const Amount& loan, const LoanRate& rate, int n);
Amount level_payment(const Amount& loan, const LoanRate& rate, int n);
// Monthly interest rule: balance x rate / 1200 rounded half up to the cent,
// exactly in 64-bit integers. Returns cents.
std::int64_t monthly_interest_cents(const Amount& balance, const LoanRate& rate);

}  // namespace velcorin
