#pragma once
// One lqvtax or lqvnotax run on the virtual console, with a script that
// spaces the user's actions in time as a person would: the click reader
// throws away whatever comes in the first moments of its wait and keys typed
// during a click's double-click window, so each click, and the first key
// after a click, comes a while after what went before.

#include <string>
#include <vector>

#include "investment/investment_calculator.hpp"
#include "shell/session.hpp"

namespace velcorin::testing {

// What to type into the input screen; an empty text leaves the field as shown.
struct Fields {
  std::string method, balance, contribution, rate, tax, years, start;
};

struct InvestmentSession {
  explicit InvestmentSession(const InvestmentVariant& v) : calc(v), s(calc), t_(s.console.now()) {}
  InvestmentCalculator calc;
  Session s;

  const InvestmentVariant& variant() const { return calc.variant(); }

  void key(int k) {
    if (after_click_) {
      t_ += kPause;
      after_click_ = false;
    }
    s.console.push_key(k, t_);
  }
  void text(const std::string& typed) {
    for (char c : typed) key(static_cast<unsigned char>(c));
  }
  void click(int row, int col) {
    t_ += kPause;
    s.console.push_click(row, col, t_);
    after_click_ = true;
  }

  // Fills the input screen field by field, then Enter.
  void type(const Fields& f) {
    std::vector<const std::string*> order = {&f.method, &f.balance, &f.contribution, &f.rate};
    if (variant().taxable) order.push_back(&f.tax);
    order.push_back(&f.years);
    order.push_back(&f.start);
    for (std::size_t i = 0; i < order.size(); ++i) {
      text(*order[i]);
      if (i + 1 < order.size()) key(key::kTab);
    }
    key(key::kEnter);
  }
  // A valid projection: 1,000.00 and a yearly contribution at 5.00 %, bracket 28.
  void project(int years, std::string contribution = "100") {
    type({"a", "1000", contribution, "5", "28", std::to_string(years), ""});
  }

  int run() { return s.run(); }
  std::string at(int line, int col, int width) const { return s.console.text(line, col, width); }
  const Cell& cell(int line, int col) const { return s.console.cell(line, col); }

 private:
  static constexpr long kPause = 200;  // hundredths of a second
  long t_;
  bool after_click_ = false;
};

}  // namespace velcorin::testing
