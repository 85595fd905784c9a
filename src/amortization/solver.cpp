#include "amortization/solver.hpp"

#include <cstdint>

#include "amortization/level_payment.hpp"

namespace velcorin {

namespace {

constexpr std::int64_t kLowestRate = 1;        // 0.0001 percent
constexpr std::int64_t kHighestRate = 999999;  // 99.9999 percent
constexpr int kRateTrials = 30;
constexpr int kMaxPayments = 999;

struct Bisection {
  LoanRate rate;
  int trials = 0;
  bool matched = false;
};

// The payment grows with the rate, so the search halves the range of rates
// in units of 0.0001 percent and stops at the first trial whose payment is the
// given one to the cent. Trial payments are compared before storing: a payment
// of 100,000,000.00 or more cut to its low digits would send the search the
// wrong way, or even match by accident.
Bisection bisect_rate(const LoanInput& in) {
  const int n = in.payment_count.units();
  const Decimal target = in.payment.value();
  std::int64_t high = kHighestRate;
  std::int64_t low = kLowestRate;
  Bisection b;
  for (b.trials = 1; b.trials <= kRateTrials; ++b.trials) {
    b.rate = LoanRate::of_units((high + low) / 2);
    const Decimal trial_payment = level_payment_value(in.loan_amount, b.rate, n);
    if (trial_payment == target) {
      b.matched = true;
      return b;
    }
    if (trial_payment < target) {
      low = b.rate.units();
    } else {
      high = b.rate.units();
    }
  }
  b.trials = kRateTrials;
  return b;
}

// Smallest count whose level payment does not exceed the payment (in cents,
// not cut to a field: the payment with its additional monthly amount may not
// fit one). 0 when no count up to 999 is enough.
int search_count(const LoanInput& in, std::int64_t payment_cents) {
  const Decimal p = Decimal::from_scaled(payment_cents, 2);
  LevelPaymentSeries payments(in.loan_amount, in.rate);
  for (int n = 1; n <= kMaxPayments; ++n) {
    if (payments.next() <= p) return n;
  }
  return 0;
}

// Month-by-month count with an additional annual amount paid every December.
// 0 when the loan is still owed after 999 payments.
int simulate_count(const LoanInput& in, std::int64_t payment_cents, int first_month) {
  std::int64_t balance = in.loan_amount.units();
  if (balance == 0) return 0;
  const std::int64_t annual = in.additional_annual.units();
  // The first month has no month before it; it always takes zero as that
  // month's interest, so that a count never depends on whatever loan was
  // computed earlier in the run.
  std::int64_t previous_interest = 0;
  int month = ((first_month - 1) % 12 + 12) % 12;  // 0 is January, 11 December
  for (int count = 1; count <= kMaxPayments; ++count) {
    const std::int64_t interest = monthly_interest_cents(Amount::of_units(balance), in.rate);
    std::int64_t paid = payment_cents + (month == 11 ? annual : 0);
    if (paid > balance) paid = interest + balance;
    // What this payment would leave owing is less than last month's interest:
    // pay it all now rather than leave a sliver for one more month.
    if (previous_interest + paid > balance) paid = interest + balance;
    balance -= paid - interest;
    if (balance == 0) return count;
    // A payment below the interest makes the balance grow; once it no longer
    // fits its field the loan is plainly not being repaid.
    if (!Amount::fits_units(balance)) return 0;
    previous_interest = interest;
    month = (month + 1) % 12;
  }
  return 0;
}

int count_for(const LoanInput& in, std::int64_t payment_cents, int first_month) {
  return in.additional_annual.is_zero() ? search_count(in, payment_cents)
                                        : simulate_count(in, payment_cents, first_month);
}

}  // namespace

Amount solve_payment(const LoanInput& in) {
  return level_payment(in.loan_amount, in.rate, in.payment_count.units());
}

Decimal solve_loan_amount_value(const LoanInput& in) {
  const int n = in.payment_count.units();
  const Decimal i = monthly_rate(in.rate);
  const Decimal v = discount_factor(i, n);
  // Multiply first, then divide by i: payment x a would differ in the last
  // decimals and, now and then, in the cent.
  const Decimal product = in.payment.value() * (Decimal::from_int(1) - v);
  return (product / i).rounded(2);
}

RateSolve solve_rate(const LoanInput& in) {
  const Bisection b = bisect_rate(in);
  return {b.rate, b.trials};
}

int solve_payment_count(const LoanInput& in, const Amount& p, int first_month) {
  return count_for(in, p.units(), first_month);
}

SolveResult solve_unknown(LoanInput& input, int first_month) {
  // Solved on a copy: a refused input goes back to the screen as it was given.
  LoanInput s = input;

  if (s.payment.is_zero()) {
    const Decimal p = level_payment_value(s.loan_amount, s.rate, s.payment_count.units());
    if (p.overflows(Amount::kIntDigits, Amount::kDecDigits)) return SolveResult::TooLarge;
    s.payment.store(p);
  }
  if (s.loan_amount.is_zero()) {
    // An amount of 100,000,000.00 or more, an exact multiple of it included
    // (which would be stored as a zero loan), cannot be held.
    const Decimal l = solve_loan_amount_value(s);
    if (l.overflows(Amount::kIntDigits, Amount::kDecDigits)) return SolveResult::TooLarge;
    s.loan_amount.store(l);
  }
  if (s.rate.is_zero()) {
    const Bisection b = bisect_rate(s);
    // Ending at a bound without a match means the payment is too small for
    // any positive rate, or too large for any rate below 100 percent. Ending
    // elsewhere without a match keeps the nearest rate the search reached.
    if (!b.matched && (b.rate.units() == kLowestRate || b.rate.units() == kHighestRate - 1)) {
      return SolveResult::NoRateFits;
    }
    s.rate = b.rate;
  }

  // The payment of a month is the payment plus the additional monthly amount;
  // kept in cents here, as their sum need not fit a field.
  const std::int64_t monthly_payment = s.payment.units() + s.additional_monthly.units();

  if (s.payment_count.is_zero()) {
    // A payment that only pays the interest repays nothing, yet at high rates
    // the rounded level payment of a long loan equals that interest, and the
    // search would find a count ending in a balloon of the whole loan. With an
    // additional annual amount the search follows what is really owed, month
    // by month; a month whose payment falls below its interest is refused
    // with the schedule (see the end of this function).
    if (s.additional_annual.is_zero() &&
        monthly_payment <= monthly_interest_cents(s.loan_amount, s.rate)) {
      return SolveResult::PaymentTooSmall;
    }
    const int n = count_for(s, monthly_payment, first_month);
    if (n == 0) return SolveResult::PaymentTooSmall;
    s.payment_count = Count3::of_units(n);
  }

  // Whether some month's payment falls below that month's interest is left to
  // the schedule, which follows every month with what is really paid in it: a
  // December payment with its additional annual amount can cover its interest
  // while the months after it, paying less, must still be checked on their own.
  input = s;
  return SolveResult::Ok;
}

}  // namespace velcorin
