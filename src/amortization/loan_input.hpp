#pragma once
// LOAN-INPUT: the loan calculator's 53-character input record, and the names
// used only for the printed title lines.

#include <string>

#include "decimal/fixed_field.hpp"

namespace velcorin {

using Count3 = FixedField<3, 0>;   // 999
using Digits2 = FixedField<2, 0>;  // 99

struct LoanInput {
  Amount loan_amount;             // LI-LOAN-AMOUNT      9(8)V99
  Amount payment;                 // LI-PAYMENT          9(8)V99
  LoanRate rate;                  // LI-RATE             99V9(4), annual percent
  Count3 payment_count;           // LI-PAYMENT-COUNT    999
  Digits2 first_month;            // LI-FIRST-MONTH      99
  std::string first_year = "00";  // LI-FIRST-YEAR: the two characters as entered
  Amount additional_monthly;      // LI-ADDITIONAL-MONTHLY
  Amount additional_annual;       // LI-ADDITIONAL-ANNUAL

  // The record as its 53 characters of digit text.
  std::string digits() const {
    return loan_amount.digits() + payment.digits() + rate.digits() + payment_count.digits() +
           first_month.digits() + first_year + additional_monthly.digits() +
           additional_annual.digits();
  }
};

struct LoanNames {
  std::string payor = std::string(25, ' ');    // PAYOR-NAME   X(25)
  std::string payee = std::string(25, ' ');    // PAYEE-NAME   X(25)
  std::string purpose = std::string(25, ' ');  // LOAN-PURPOSE X(25)
};

// PAYMENT-DATE: MM/YY.
struct PaymentDate {
  int month = 0;             // PD-MONTH 01..12
  std::string year = "00";   // PD-YEAR, two characters
  std::string text() const;  // "MM/YY"
  // One month on: 12 becomes 01 and the year goes on, 99 followed by 00.
  void advance();
};

}  // namespace velcorin
