#pragma once
// Loan figures written as the user reads them ("699.21", "7.5"), stored into
// the record's fields by the same rule the program uses.

#include "amortization/loan_input.hpp"
#include "decimal/decimal.hpp"

namespace velcorin::testing {

inline Amount money(const char* text) {
  Amount a;
  a.store(Decimal::parse(text));
  return a;
}

inline LoanRate percent(const char* text) {
  LoanRate r;
  r.store(Decimal::parse(text));
  return r;
}

// A zero value is the unknown, as on the input screen.
inline LoanInput loan(const char* amount, const char* payment, const char* rate, int count,
                      const char* monthly = "0", const char* annual = "0") {
  LoanInput in;
  in.loan_amount = money(amount);
  in.payment = money(payment);
  in.rate = percent(rate);
  in.payment_count = Count3::of_units(count);
  in.additional_monthly = money(monthly);
  in.additional_annual = money(annual);
  return in;
}

}  // namespace velcorin::testing
