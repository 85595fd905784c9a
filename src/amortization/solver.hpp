#pragma once
// SOLVE-UNKNOWN: the one zero among loan amount, payment, rate and count is
// solved from the other three.

#include "amortization/loan_input.hpp"

namespace velcorin {

enum class SolveResult {
  Ok,
  PaymentTooSmall,  // no count up to 999 repays the loan
  NoRateFits,       // the bisection ends at a bound without an exact match
  TooLarge,         // a solved amount or payment of 100,000,000.00 or more
};

// Solves in place. first_month is PD-MONTH (01..12). On a result other than
// Ok the input is left as it was given.
SolveResult solve_unknown(LoanInput& input, int first_month);

// The single solvers, for tests and benchmarks (no checks of the mended faults).
Amount solve_payment(const LoanInput& in);
Decimal solve_loan_amount_value(const LoanInput& in);  // before storing
struct RateSolve {
  LoanRate rate;
  int trials;
};
RateSolve solve_rate(const LoanInput& in);
// Count for the payment P (additional monthly amount included); 0 when none up
// to 999 works (upward search) or 999 simulated payments leave the loan owing.
int solve_payment_count(const LoanInput& in, const Amount& p, int first_month);

}  // namespace velcorin
