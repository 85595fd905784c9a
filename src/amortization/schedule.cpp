#include "amortization/schedule.hpp"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "amortization/level_payment.hpp"
#include "decimal/digit_text.hpp"

namespace velcorin {

namespace {

constexpr std::size_t kRecordLength = 48;
constexpr int kMaxPayments = 999;

}  // namespace

std::string ScheduleRecord::text() const {
  std::string s(kRecordLength, ' ');
  char* p = put_digits(s.data(), number);
  // The date takes five characters, blank-filled when shorter.
  date.copy(p, std::min<std::size_t>(date.size(), 5));
  p = put_digits(p + 5, payment);
  p = put_digits(p, interest);
  p = put_digits(p, principal);
  put_digits(p, balance);
  return s;
}

ScheduleRecord ScheduleRecord::parse(std::string_view text48) {
  // A record of another length is not one of ours: better to say so than to
  // show amounts read from the wrong positions.
  if (text48.size() != kRecordLength) {
    throw std::invalid_argument("schedule record is not 48 characters");
  }
  ScheduleRecord r;
  r.number.set_digits(text48.substr(0, 3));
  r.date = std::string(text48.substr(3, 5));
  r.payment.set_digits(text48.substr(8, 10));
  r.interest.set_digits(text48.substr(18, 10));
  r.principal.set_digits(text48.substr(28, 10));
  r.balance.set_digits(text48.substr(38, 10));
  return r;
}

GenerateResult generate_schedule(const LoanInput& input, const PaymentDate& first, Schedule& out) {
  // Built aside and handed over only when complete, so a refused schedule
  // leaves nothing half-written behind.
  Schedule s;
  s.kept_payment = input.payment;
  s.records.reserve(input.payment_count.is_zero() ? kMaxPayments : input.payment_count.units());

  // Amounts in cents, signed and uncut, so that a value too large for its
  // field is seen and refused rather than stored without its high digits.
  const std::int64_t monthly_payment = input.payment.units() + input.additional_monthly.units();
  const std::int64_t annual = input.additional_annual.units();
  const int count = input.payment_count.units();
  std::int64_t balance = input.loan_amount.units();
  std::int64_t total_payment = 0, total_interest = 0, total_principal = 0;
  PaymentDate date = first;
  int month = ((first.month - 1) % 12 + 12) % 12;  // 0 is January, 11 December

  // A zero loan (only reachable by calling this without solving) is paid off
  // at once: one record at the first date with every amount zero, rather than
  // an empty schedule that the display could not page through.
  for (int number = 1;; ++number) {
    const std::int64_t interest = monthly_interest_cents(Amount::of_units(balance), input.rate);
    std::int64_t paid = monthly_payment + (month == 11 ? annual : 0);
    // The last payment pays the balance and its interest; so does the last
    // scheduled one, whatever the regular payment is.
    if (paid > balance) paid = interest + balance;
    if (number == count) paid = balance + interest;
    const std::int64_t principal = paid - interest;
    if (principal < 0) return GenerateResult::PaymentTooSmall;
    balance -= principal;

    if (!Amount::fits_units(paid) || !Amount::fits_units(interest) ||
        !Amount::fits_units(principal) || !Amount::fits_units(balance)) {
      return GenerateResult::TooLarge;
    }
    total_payment += paid;
    total_interest += interest;
    total_principal += principal;
    if (!BigAmount::fits_units(total_payment)) return GenerateResult::TooLarge;

    ScheduleRecord r;
    r.number = Count3::of_units(number);
    r.date = date.text();
    r.payment = Amount::of_units(paid);
    r.interest = Amount::of_units(interest);
    r.principal = Amount::of_units(principal);
    r.balance = Amount::of_units(balance);
    s.records.push_back(r);

    if (balance == 0) break;
    if (number == kMaxPayments) return GenerateResult::PaymentTooSmall;
    date.advance();
    month = (month + 1) % 12;
  }

  // Interest and principal never exceed the payments, so they fit when the
  // payments do.
  s.totals.payment = BigAmount::of_units(total_payment);
  s.totals.interest = BigAmount::of_units(total_interest);
  s.totals.principal = BigAmount::of_units(total_principal);
  out = std::move(s);
  return GenerateResult::Ok;
}

}  // namespace velcorin
