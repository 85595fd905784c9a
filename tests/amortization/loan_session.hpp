#pragma once
// Whole lqvamort sessions on the virtual console: typing a loan into the input
// screen as a user does, and the menu's click positions.

#include <string>

#include "amortization/loan_calculator.hpp"
#include "platform/virtual_console.hpp"
#include "shell/session.hpp"

namespace velcorin::testing {

// What the user types into each entry; an empty text leaves the entry as it
// is (Tab past it). month_year is four digits: the month entry skips on to
// the year by itself once its two digits are typed.
struct LoanTyping {
  std::string loan{}, payment{}, rate{}, count{}, month_year{}, monthly{}, annual{}, payor{},
      payee{}, purpose{};
};

// at: the time of the first key (the rest follow at once); -1 for at once.
inline void type_loan(VirtualConsole& c, const LoanTyping& t, long at = -1) {
  auto field = [&c, &at](const std::string& text) {
    if (!text.empty()) c.push_text(text, at);
    c.push_key(key::kTab, text.empty() ? at : -1);
    at = -1;
  };
  field(t.loan);
  field(t.payment);
  field(t.rate);
  field(t.count);
  if (t.month_year.empty()) {
    c.push_key(key::kTab, at);
    c.push_key(key::kTab);
    at = -1;
  } else {
    c.push_text(t.month_year.substr(0, 2));
    field(t.month_year.substr(2));
  }
  field(t.monthly);
  field(t.annual);
  field(t.payor);
  field(t.payee);
  if (!t.purpose.empty()) c.push_text(t.purpose);
  c.push_key(key::kEnter);
}

// Menu bar clicks (line 24) and the About label (line 3).
struct Menu {
  static constexpr int kRow = 24;
  static constexpr int kPrint = 2, kDisplay = 19, kNew = 38, kChange = 53, kExit = 74;
};
// Page bar clicks.
struct PageBar {
  static constexpr int kNext = 2, kPrevious = 14, kBack = 74;
};

// A session of lqvamort. The first loan is typed at once; every later event
// (clicks, and keys after the menu has been reached) is scripted two seconds
// after the one before, so that it happens while the program waits for it:
// the click reader throws away whatever comes in the first 0.20 s of a call.
class LoanSession {
 public:
  LoanSession() : session(calc) {}
  void click(int row, int col) { session.console.push_click(row, col, later()); }
  void menu(int col) { click(Menu::kRow, col); }
  void page(int col) { click(Menu::kRow, col); }
  void key(int k) { session.console.push_key(k, later()); }
  // The first loan of the run, typed at once.
  void type(const LoanTyping& t) { type_loan(session.console, t); }
  // A loan typed after a click (New or Change).
  void type_later(const LoanTyping& t) { type_loan(session.console, t, later()); }
  int run() { return session.run(); }
  // A click scripted after the last expected event: still pending after the
  // run when the run ended where the test meant it to (by Exit), consumed when
  // the run went on waiting and only ended because the script ran out.
  void sentinel() { click(3, 2); }
  bool ended_before_sentinel() { return session.console.pending_events() == 2; }
  VirtualConsole& console() { return session.console; }
  std::string text(int line, int col, int width) { return session.console.text(line, col, width); }

  LoanCalculator calc;
  Session session;

 private:
  long later() {
    at_ = (at_ < 0 ? session.console.now() : at_) + 200;
    return at_;
  }
  long at_ = -1;
};

}  // namespace velcorin::testing
