// INPUT-SCREEN, its load and unload through the picture engine, NEW-INPUT's
// defaults and the three checks of VALIDATE-INPUT in their order.

#include "amortization/loan_input_screen.hpp"

#include <gtest/gtest.h>

#include "amortization/level_payment.hpp"
#include "loan_slots.hpp"
#include "platform/char_record.hpp"

namespace velcorin::testing {
namespace {

using namespace loan_entry;

// Twenty-eight items, which the loan_entry constants such as kLoanAmount index into.
TEST(LoanInputScreenTest, ItemsInVisitingOrderWithTheirForms) {
  Screen s = make_loan_input_screen();
  ASSERT_EQ(s.items.size(), 28u);
  EXPECT_EQ(s.fg, Color::Cyan);
  EXPECT_EQ(s.bg, Color::Black);
  // The four lines of the invitation keep their exact widths.
  EXPECT_EQ(s.items[0].width, 70);
  EXPECT_EQ(s.items[1].width, 72);
  EXPECT_EQ(s.items[2].width, 72);
  EXPECT_EQ(s.items[3].width, 43);
  // Every item between the four invitation lines and the loan amount entry is a 28-wide text at
  // column 14.
  for (std::size_t i = 4; i < kLoanAmount; ++i) {
    EXPECT_EQ(s.items[i].col, 14);
    EXPECT_EQ(s.items[i].width, 28);
  }
  EXPECT_EQ(s.items[7].fg, Color::Brown);  // the example line
  EXPECT_EQ(s.items[10].bg, Color::Red);
  EXPECT_EQ(s.items[12].fg, Color::Cyan);

  struct Form {
    std::size_t index;
    ItemKind kind;
    int line, col, width;
    const char* picture;
  };
  const Form forms[] = {
      {kLoanAmount, ItemKind::EditedEntry, 10, 43, 13, "ZZ,ZZZ,ZZZ.99"},
      {kPayment, ItemKind::EditedEntry, 11, 43, 13, "ZZ,ZZZ,ZZZ.99"},
      {kRate, ItemKind::EditedEntry, 12, 43, 7, "ZZ.9999"},
      {kCount, ItemKind::EditedEntry, 14, 43, 3, "ZZ9"},
      {kMonth, ItemKind::EditedEntry, 15, 43, 3, "99/"},
      {kYear, ItemKind::NumericEntry, 15, 46, 2, ""},
      {kAdditionalMonthly, ItemKind::EditedEntry, 18, 43, 13, "ZZ,ZZZ,ZZZ.99"},
      {kAdditionalAnnual, ItemKind::EditedEntry, 19, 43, 13, "ZZ,ZZZ,ZZZ.99"},
      {kPayor, ItemKind::AlphaEntry, 20, 43, 25, ""},
      {kPayee, ItemKind::AlphaEntry, 21, 43, 25, ""},
      {kPurpose, ItemKind::AlphaEntry, 22, 43, 25, ""},
  };
  for (const Form& f : forms) {
    const Item& it = s.items[f.index];
    EXPECT_EQ(it.kind, f.kind) << f.index;
    EXPECT_EQ(it.line, f.line) << f.index;
    EXPECT_EQ(it.col, f.col) << f.index;
    EXPECT_EQ(it.width, f.width) << f.index;
    EXPECT_EQ(it.picture, f.picture) << f.index;
    EXPECT_EQ(it.fg, Color::Green) << f.index;
    EXPECT_EQ(it.bg, Color::Black) << f.index;
    // Only the month skips on by itself, so typing its two digits moves straight to the year.
    EXPECT_EQ(it.auto_skip, f.index == kMonth) << f.index;
  }
}

TEST(LoanInputScreenTest, NewInputLoadsZerosEditedAndToday) {
  LoanSlots s;
  s.calc.load_input_screen();
  const auto& v = s.calc.input_screen().items;
  // The Z positions blank every leading zero before the point, so zero money reads as ten blanks
  // then .00, and a zero rate as two blanks then .0000.
  EXPECT_EQ(v[kLoanAmount].value, "          .00");
  EXPECT_EQ(v[kPayment].value, "          .00");
  EXPECT_EQ(v[kRate].value, "  .0000");
  EXPECT_EQ(v[kCount].value, "  0");
  // Month and year start from the fixture's values rather than from zero.
  EXPECT_EQ(v[kMonth].value, "06/");
  EXPECT_EQ(v[kYear].value, "26");
  EXPECT_EQ(v[kAdditionalMonthly].value, "          .00");
  EXPECT_EQ(v[kAdditionalAnnual].value, "          .00");
  EXPECT_EQ(v[kPayor].value, std::string(25, ' '));
  // In the stored input's digits, everything is zero except the month and year digits 0626, which
  // follow the first 29 digits.
  EXPECT_EQ(s.calc.input().digits(), std::string(29, '0') + "0626" + std::string(20, '0'));
}

TEST(LoanInputScreenTest, LoadEditsEveryNumberThroughItsPicture) {
  LoanInput in;
  in.loan_amount = Amount::of_units(10000000);  // 100,000.00
  in.payment = Amount::of_units(69921);
  in.rate = LoanRate::of_units(75000);  // 7.5
  in.payment_count = Count3::of_units(360);
  in.first_month = Digits2::of_units(1);
  in.first_year = "00";
  // 9999999999 units fills every place of ZZ,ZZZ,ZZZ.99 exactly, as 99,999,999.99.
  in.additional_monthly = Amount::of_units(9999999999);
  LoanNames n{pad_to("Ann Lee", 25), pad_to("", 25), pad_to("Car", 25)};
  Screen s = make_loan_input_screen();
  load_loan_input_screen(s, in, n);
  EXPECT_EQ(s.items[kLoanAmount].value, "   100,000.00");
  EXPECT_EQ(s.items[kPayment].value, "       699.21");
  EXPECT_EQ(s.items[kRate].value, " 7.5000");
  // A count of 360 fills all three places of ZZ9.
  EXPECT_EQ(s.items[kCount].value, "360");
  EXPECT_EQ(s.items[kMonth].value, "01/");
  EXPECT_EQ(s.items[kYear].value, "00");
  EXPECT_EQ(s.items[kAdditionalMonthly].value, "99,999,999.99");
  // The additional annual amount stays at zero, so it is edited to .00.
  EXPECT_EQ(s.items[kAdditionalAnnual].value, "          .00");
  EXPECT_EQ(s.items[kPayor].value, pad_to("Ann Lee", 25));
  EXPECT_EQ(s.items[kPurpose].value, pad_to("Car", 25));
}

TEST(LoanInputScreenTest, UnloadDeEditsAndStoresByTheStoringRule) {
  Screen s = make_loan_input_screen();
  LoanInput in;
  LoanNames n;
  load_loan_input_screen(s, in, n);
  s.items[kLoanAmount].value = "123456789";  // high digit dropped: 23,456,789.00
  s.items[kPayment].value = "12.345";        // decimals cut: 12.34
  s.items[kRate].value = "7.5";              // 7.5000
  s.items[kCount].value = "-36";             // sign dropped
  s.items[kMonth].value = "13/";             // kept as typed, for the check to refuse
  s.items[kYear].value = "07";
  // Leading blanks and commas in a typed amount are skipped on unload, so "    1,234.56" stores
  // 123456 units.
  s.items[kAdditionalMonthly].value = "    1,234.56";
  s.items[kAdditionalAnnual].value = "  100.00";
  s.items[kPayor].value = "Ann";
  // Unload fills both the loan input and the names. The payor is padded to 25 characters. The
  // payee, loaded blank and not retyped, stays 25 blanks.
  unload_loan_input_screen(s, in, n);
  EXPECT_EQ(in.loan_amount.units(), 2345678900);
  EXPECT_EQ(in.payment.units(), 1234);
  EXPECT_EQ(in.rate.units(), 75000);
  EXPECT_EQ(in.payment_count.units(), 36);
  EXPECT_EQ(in.first_month.units(), 13);
  EXPECT_EQ(in.first_year, "07");
  EXPECT_EQ(in.additional_monthly.units(), 123456);
  EXPECT_EQ(in.additional_annual.units(), 10000);
  EXPECT_EQ(n.payor, pad_to("Ann", 25));
  EXPECT_EQ(n.payee, std::string(25, ' '));
}

struct CheckCase {
  // Loan and payment are in cents and the rate in units of four decimals; a zero among loan,
  // payment, rate and count marks that value as unknown.
  std::int64_t loan, payment, rate;
  int count, month;
  const char* message;  // nullptr: passes
};

TEST(LoanValidationTest, ChecksInOrderWithTheirMessages) {
  const char* month = kMonthInvalidMessage;
  const char* more = kMoreThanOneUnknownMessage;
  const char* invalid = kVariablesInvalidMessage;
  // After a valid month, two or more unknowns are refused and exactly one passes. With none
  // unknown, the payment must match to the cent: 699.21 passes for 100,000.00 at 7.5 over 360,
  // while 699.20 and 699.22 are refused.
  const CheckCase cases[] = {
      {0, 0, 0, 0, 0, month},  // the month is checked first, whatever else is wrong
      {0, 0, 0, 0, 13, month},
      {100, 0, 0, 0, 99, month},
      {0, 0, 0, 0, 1, more},  // all four unknown
      {10000000, 0, 0, 360, 12, more},
      {0, 69921, 75000, 0, 6, more},
      {0, 69921, 75000, 360, 6, nullptr},  // exactly one unknown: no consistency check
      {10000000, 0, 75000, 360, 6, nullptr},
      {10000000, 69921, 0, 360, 6, nullptr},
      {10000000, 69921, 75000, 0, 6, nullptr},
      {10000000, 69921, 75000, 360, 6, nullptr},  // all four agree to the cent
      {10000000, 69920, 75000, 360, 6, invalid},
      {10000000, 69922, 75000, 360, 6, invalid},
  };
  for (const CheckCase& c : cases) {
    LoanInput in;
    in.loan_amount = Amount::of_units(c.loan);
    in.payment = Amount::of_units(c.payment);
    in.rate = LoanRate::of_units(c.rate);
    in.payment_count = Count3::of_units(c.count);
    in.first_month = Digits2::of_units(c.month);
    in.first_year = "99";
    PaymentDate date;
    auto msg = validate_loan_input(in, date);
    if (c.message) {
      ASSERT_TRUE(msg.has_value()) << c.loan << " " << c.payment;
      EXPECT_EQ(*msg, c.message);
      // Each message checked here is 58 characters long.
      EXPECT_EQ(msg->size(), 58u);
    } else {
      EXPECT_FALSE(msg.has_value()) << c.loan << " " << c.payment << " " << *msg;
      // On success, date holds the month zero-padded to two digits, a slash and the year, so month
      // 6 gives 06/99.
      EXPECT_EQ(date.text(), (c.month < 10 ? "0" : "") + std::to_string(c.month) + "/99");
    }
  }
}

TEST(LoanValidationTest, CutLevelPaymentNeverAgrees) {
  // A level payment of 100,000,000.00 or more would be stored with its high
  // digit dropped; a payment typed as those low digits must not pass.
  LoanInput in;
  // A loan of 99,999,999.99 at rate 99.0000 with a single payment.
  in.loan_amount = Amount::of_units(9999999999);
  in.rate = LoanRate::of_units(990000);
  in.payment_count = Count3::of_units(1);
  in.first_month = Digits2::of_units(6);
  in.payment = level_payment(in.loan_amount, in.rate, 1);  // the cut value
  ASSERT_LT(in.payment.units(), 1000000000);
  PaymentDate date;
  // The payment equals the stored level_payment result, yet validation answers with the
  // invalid-variables message instead of passing.
  EXPECT_EQ(validate_loan_input(in, date), std::optional<std::string>(kVariablesInvalidMessage));
}

}  // namespace
}  // namespace velcorin::testing
