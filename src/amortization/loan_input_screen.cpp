/*
 * Builds the loan calculator's input screen, moves values between it and LoanInput and LoanNames,
 * and checks the entered loan. make_loan_input_screen lays down seventeen literal items and then
 * eleven entries, and load and unload reach each entry by its loan_entry index. The order of
 * pushes here and that enum must stay in step, or values land in the wrong entries.
 * validate_loan_input runs on the unloaded input, reports the first failing check, and fills the
 * PaymentDate it is given.
 */
#include "amortization/loan_input_screen.hpp"

#include "amortization/level_payment.hpp"
#include "decimal/picture.hpp"
#include "platform/char_record.hpp"

namespace velcorin {

namespace {}  // namespace

// The literal items come first, 4 explanation lines and 13 labels, so the first entry is item 17
// as kLoanAmount expects. The example line at row 13 is a literal, which is why row 13 has no
// entry.
Screen make_loan_input_screen() {
  Screen s;
  s.fg = Color::Cyan;
  s.bg = Color::Black;
  auto& v = s.items;
  const Color cyan = Color::Cyan, grey = Color::Grey, brown = Color::Brown, red = Color::Red,
              green = Color::Green, black = Color::Black;
  v.push_back(text_item(
      5, 5, "In addition to producing and amortization schedule.  This program will", cyan, black));
  v.push_back(text_item(6, 5,
                        "calculate any (1) unknown variable, provided the other (3) variables are",
                        cyan, black));
  v.push_back(text_item(7, 5,
                        "known.  The (4) variables are: Your Loan Amount, Monthly Payment Amount,",
                        cyan, black));
  v.push_back(text_item(8, 5, "Fixed Interest Rate and Number of Payments.", cyan, black));
  v.push_back(text_item(10, 14, "Your Loan Amount           :", grey, black));
  v.push_back(text_item(11, 14, "Your Monthly Payment Amount:", grey, black));
  v.push_back(text_item(12, 14, "Fixed Interest Rate  (APR) :", grey, black));
  v.push_back(text_item(13, 14, " Example: 10.50 % = 10.50   ", brown, black));
  v.push_back(text_item(14, 14, "Number Of Payments         :", grey, black));
  v.push_back(text_item(15, 14, "Month/Year Of 1st Payment  :", grey, black));
  v.push_back(text_item(16, 14, " The Following Entries Are  ", brown, red));
  v.push_back(text_item(17, 14, " - - - Not Required - - -   ", brown, red));
  v.push_back(text_item(18, 14, " Additional Monthly Amount :", cyan, red));
  v.push_back(text_item(19, 14, " Additional Annual  Amount :", cyan, red));
  v.push_back(text_item(20, 14, " Name Of Payor/Borrower    :", cyan, red));
  v.push_back(text_item(21, 14, " Name Of Payee/Lender      :", cyan, red));
  v.push_back(text_item(22, 14, " What The Loan Is For      :", cyan, red));

  v.push_back(edited_entry_item(10, 43, pictures::kMoney8, green, black));
  v.push_back(edited_entry_item(11, 43, pictures::kMoney8, green, black));
  v.push_back(edited_entry_item(12, 43, pictures::kPercent4, green, black));
  v.push_back(edited_entry_item(14, 43, pictures::kWhole3, green, black));
  // The entry is three places wide (month and slash), and the year entry starts right after it at
  // column 46 (43 + 3).
  Item month = edited_entry_item(15, 43, pictures::kMonthSlash, green, black);
  month.auto_skip = true;  // the slash fills the entry's third place: on to the year
  v.push_back(month);
  v.push_back(entry_item(ItemKind::NumericEntry, 15, 46, 2, green, black));
  v.push_back(edited_entry_item(18, 43, pictures::kMoney8, green, black));
  v.push_back(edited_entry_item(19, 43, pictures::kMoney8, green, black));
  v.push_back(entry_item(ItemKind::AlphaEntry, 20, 43, 25, green, black));
  v.push_back(entry_item(ItemKind::AlphaEntry, 21, 43, 25, green, black));
  v.push_back(entry_item(ItemKind::AlphaEntry, 22, 43, 25, green, black));
  return s;
}

// The screen must be one built by make_loan_input_screen: the entry indexes run from 17 to 27 and
// are used without a bounds check.
void load_loan_input_screen(Screen& screen, const LoanInput& input, const LoanNames& names) {
  using namespace loan_entry;
  auto& v = screen.items;
  v[kLoanAmount].value = edit(input.loan_amount, pictures::kMoney8);
  v[kPayment].value = edit(input.payment, pictures::kMoney8);
  v[kRate].value = edit(input.rate, pictures::kPercent4);
  v[kCount].value = edit(input.payment_count, pictures::kWhole3);
  v[kMonth].value = edit(input.first_month, pictures::kMonthSlash);
  // The year is neither edited nor de-edited. Its two characters go through as typed, and
  // PaymentDate::advance later treats any non-digit as zero.
  v[kYear].value = pad_to(input.first_year, 2);
  v[kAdditionalMonthly].value = edit(input.additional_monthly, pictures::kMoney8);
  v[kAdditionalAnnual].value = edit(input.additional_annual, pictures::kMoney8);
  v[kPayor].value = pad_to(names.payor, 25);
  v[kPayee].value = pad_to(names.payee, 25);
  v[kPurpose].value = pad_to(names.purpose, 25);
}

// Each edited entry is de-edited back into its fixed field. The year and the names are padded to
// their widths, 2 and 25.
void unload_loan_input_screen(const Screen& screen, LoanInput& input, LoanNames& names) {
  using namespace loan_entry;
  const auto& v = screen.items;
  store_edited(input.loan_amount, v[kLoanAmount].value);
  store_edited(input.payment, v[kPayment].value);
  store_edited(input.rate, v[kRate].value);
  store_edited(input.payment_count, v[kCount].value);
  store_edited(input.first_month, v[kMonth].value);  // the slash is passed over
  input.first_year = pad_to(v[kYear].value, 2);
  store_edited(input.additional_monthly, v[kAdditionalMonthly].value);
  store_edited(input.additional_annual, v[kAdditionalAnnual].value);
  names.payor = pad_to(v[kPayor].value, 25);
  names.payee = pad_to(v[kPayee].value, 25);
  names.purpose = pad_to(v[kPurpose].value, 25);
}

// The checks run in order. First the month must be 1 to 12; payment_date is set only after that,
// so a bad month leaves it untouched. Next, at most one of the four figures may be zero: with loan
// amount and rate both zero, unknowns is 2 and the second message returns. With exactly one zero,
// nothing more is checked here.
std::optional<std::string> validate_loan_input(const LoanInput& input, PaymentDate& payment_date) {
  const std::int64_t month = input.first_month.units();
  if (month < 1 || month > 12) return kMonthInvalidMessage;

  payment_date.month = static_cast<int>(month);
  payment_date.year = input.first_year;

  const int unknowns = input.loan_amount.is_zero() + input.rate.is_zero() +
                       input.payment_count.is_zero() + input.payment.is_zero();
  if (unknowns > 1) return kMoreThanOneUnknownMessage;

  if (unknowns == 0) {
    // COMPUTE-CHECK-PAYMENT. A level payment of 100,000,000.00 or more would
    // be cut by its field and could then agree with a payment it is not: such
    // a loan never has a payment that fits, so the check fails.
    const Decimal trial = level_payment_value(input.loan_amount, input.rate,
                                              static_cast<int>(input.payment_count.units()));
    // The overflow test comes before the store, because storing a too-large payment would keep
    // only its low digits.
    if (trial.overflows(8, 2)) return kVariablesInvalidMessage;
    Amount trial_payment;
    trial_payment.store(trial);
    if (trial_payment != input.payment) return kVariablesInvalidMessage;
  }
  return std::nullopt;
}

}  // namespace velcorin
