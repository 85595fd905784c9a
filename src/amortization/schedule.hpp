#pragma once
// GENERATE-SCHEDULE and the 48-character SCHEDULE-RECORD.

#include <string>
#include <string_view>
#include <vector>

#include "amortization/loan_input.hpp"

namespace velcorin {

struct ScheduleRecord {
  Count3 number;               // SR-PAYMENT-NUMBER 999
  std::string date = "00/00";  // SR-DATE MM/YY
  Amount payment, interest, principal, balance;

  std::string text() const;  // the 48 characters
  static ScheduleRecord parse(std::string_view text48);
};

struct ScheduleTotals {
  BigAmount payment, interest, principal;  // ST-*, 9(9)V99
};

struct Schedule {
  std::vector<ScheduleRecord> records;
  ScheduleTotals totals;
  Amount kept_payment;  // KEPT-PAYMENT
};

enum class GenerateResult {
  Ok,
  TooLarge,  // an amount does not fit its field, or total payments reach 1,000,000,000.00
  // A month's payment does not cover its interest, or 999 payments leave the
  // loan owing. This is where a payment too small for some month is refused:
  // the solver checks only what it needs to find its unknown.
  PaymentTooSmall,
};

// Computes the whole schedule of a solved input from its first payment date.
GenerateResult generate_schedule(const LoanInput& input, const PaymentDate& first, Schedule& out);

}  // namespace velcorin
