#pragma once
// YEAR-TOTALS and the editing of year and schedule totals.
//
// A year's sums are kept in whole cents without a storing rule: a year whose
// payments pass 99,999,999.99 is shown and printed in full rather than with
// its high digit dropped. The schedule's total payments stay below
// 1,000,000,000.00 (generation refuses anything larger), and every year and
// schedule total is at most that, so fourteen characters always hold one.

#include <cstdint>
#include <string>

#include "amortization/schedule.hpp"

namespace velcorin {

struct YearTotals {
  std::int64_t payment = 0;    // YT-PAYMENT, cents
  std::int64_t interest = 0;   // YT-INTEREST
  std::int64_t principal = 0;  // YT-PRINCIPAL

  void add(const ScheduleRecord& r) {
    payment += r.payment.units();
    interest += r.interest.units();
    principal += r.principal.units();
  }
  void clear() { *this = YearTotals{}; }
};

// A total edited for its 13-character ZZ,ZZZ,ZZZ.99 field starting at col.
// From 100,000,000.00 on the value does not fit; it is then edited with one
// more integer place and starts one column to the left, in the blank column
// that precedes every totals field on screen and on paper.
struct EditedTotal {
  int col;
  std::string text;
};
EditedTotal edit_total(std::int64_t cents, int col);

}  // namespace velcorin
