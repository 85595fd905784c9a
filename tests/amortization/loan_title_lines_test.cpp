// BUILD-TITLE-LINES: the names placed after their labels, each line centred
// by LQCENTER in 78 positions unless it begins with a blank.

#include <gtest/gtest.h>

#include "amortization/loan_input_screen.hpp"
#include "amortization/title_lines.hpp"
#include "loan_slots.hpp"
#include "platform/char_record.hpp"

namespace velcorin::testing {
namespace {

// The expected look of a centred 78-character line: the odd blank on the left.
std::string centred(const std::string& text) {
  std::size_t spare = 78 - text.size();
  return std::string(spare - spare / 2, ' ') + text + std::string(spare / 2, ' ');
}

LoanNames names(const char* payor, const char* payee, const char* purpose) {
  return {pad_to(payor, 25), pad_to(payee, 25), pad_to(purpose, 25)};
}

struct TitleCase {
  const char* payor;
  const char* payee;
  const char* purpose;
  std::string line1, line2;
};

TEST(LoanTitleLinesTest, NamesAfterTheirLabels) {
  const TitleCase cases[] = {
      {"", "", "", centred("Amortization Schedule"), std::string(78, ' ')},
      {"Ann Lee", "", "", centred("Amortization Schedule For Ann Lee"), std::string(78, ' ')},
      // A 25-character name ends at position 51 before centring.
      {"ABCDEFGHIJKLMNOPQRSTUVWXY", "", "",
       std::string(14, ' ') + "Amortization Schedule For ABCDEFGHIJKLMNOPQRSTUVWXY" +
           std::string(13, ' '),
       std::string(78, ' ')},
      {"", "First Bank", "", centred("Amortization Schedule"), centred("Payee Is First Bank")},
      {"", "First Bank", "New Car", centred("Amortization Schedule"),
       centred("Payee Is First Bank This Loan Is For New Car")},
      // Without a payee the line begins with a blank and is left uncentred.
      {"", "", "New Car", centred("Amortization Schedule"),
       pad_to(" This Loan Is For New Car", 78)},
      // Inner blanks of a name are kept; the next part follows its last non-blank.
      {"Ann  Lee", "Bank  Two", "A Car", centred("Amortization Schedule For Ann  Lee"),
       centred("Payee Is Bank  Two This Loan Is For A Car")},
  };
  for (const TitleCase& c : cases) {
    LoanSlots s;
    TitleLines t = build_title_lines(names(c.payor, c.payee, c.purpose), s.modules, s.return_code);
    EXPECT_EQ(t.line1, c.line1) << c.payor << "|" << c.payee << "|" << c.purpose;
    EXPECT_EQ(t.line2, c.line2) << c.payor << "|" << c.payee << "|" << c.purpose;
    EXPECT_EQ(s.return_code, 0);
    EXPECT_FALSE(s.modules.is_loaded("LQCENTER"));  // unloaded after every call
  }
}

TEST(LoanTitleLinesTest, LongestSecondLineFits) {
  LoanSlots s;
  TitleLines t =
      build_title_lines(names("", "PPPPPPPPPPPPPPPPPPPPPPPPP", "QQQQQQQQQQQQQQQQQQQQQQQQQ"),
                        s.modules, s.return_code);
  EXPECT_EQ(t.line2,
            " Payee Is PPPPPPPPPPPPPPPPPPPPPPPPP This Loan Is For QQQQQQQQQQQQQQQQQQQQQQQQQ");
}

TEST(LoanTitleLinesTest, RebuiltAtEveryEnterFromTheNamesThen) {
  LoanSlots s;
  Screen& screen = s.calc.input_screen();
  s.calc.load_input_screen();
  screen.items[loan_entry::kPayor].value = pad_to("Ann Lee", 25);
  s.calc.unload_input_screen();
  s.calc.after_accept();
  EXPECT_EQ(s.calc.title_lines().line1, centred("Amortization Schedule For Ann Lee"));
  EXPECT_EQ(s.return_code, 0);

  screen.items[loan_entry::kPayor].value = std::string(25, ' ');
  s.calc.unload_input_screen();
  s.calc.after_accept();
  EXPECT_EQ(s.calc.title_lines().line1, centred("Amortization Schedule"));
}

}  // namespace
}  // namespace velcorin::testing
