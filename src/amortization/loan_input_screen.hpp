#pragma once
// INPUT-SCREEN of the loan calculator, the moves between it and LOAN-INPUT,
// and VALIDATE-INPUT.

#include <optional>
#include <string>

#include "amortization/loan_input.hpp"
#include "platform/screen.hpp"

namespace velcorin {

// The screen with its literal texts and empty entries, items in visiting order.
Screen make_loan_input_screen();

// Where each entry stands among the screen's items: after the seventeen
// literal items, in the order the cursor visits them.
namespace loan_entry {
enum Index : std::size_t {
  kLoanAmount = 17,
  kPayment,
  kRate,
  kCount,
  kMonth,
  kYear,
  kAdditionalMonthly,
  kAdditionalAnnual,
  kPayor,
  kPayee,
  kPurpose,
};
}  // namespace loan_entry

// LOAD-INPUT-SCREEN: every number through its edit picture, the names as they are.
void load_loan_input_screen(Screen& screen, const LoanInput& input, const LoanNames& names);
// UNLOAD-INPUT-SCREEN: every edited entry de-edited and stored by the storing
// rule; the year entry taken as the two characters it holds.
void unload_loan_input_screen(const Screen& screen, LoanInput& input, LoanNames& names);

// The three checks' messages, 58 characters each.
inline constexpr const char* kMonthInvalidMessage =
    "Month Of 1st Payment Invalid,            Enter To Continue";
inline constexpr const char* kMoreThanOneUnknownMessage =
    "Error - More Than 1 Unknown Variable,    Enter To Continue";
inline constexpr const char* kVariablesInvalidMessage =
    "Variables Invalid For A Valid Schedule,  Enter To Continue";

// VALIDATE-INPUT: the first failing check's message, or none. Sets the payment
// date from the first month and year once the month is known to be valid.
std::optional<std::string> validate_loan_input(const LoanInput& input, PaymentDate& payment_date);

}  // namespace velcorin
