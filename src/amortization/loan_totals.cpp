/*
 * Edits a year or schedule total, switching to a nine-place picture one column left once the value
 * reaches 100,000,000.00.
 */
#include "amortization/loan_totals.hpp"

#include "decimal/picture.hpp"

namespace velcorin {

EditedTotal edit_total(std::int64_t cents, int col) {
  constexpr std::int64_t kFieldLimit = 10'000'000'000;  // 100,000,000.00 in cents
  if (cents < kFieldLimit) return {col, edit_number(cents, 2, pictures::kMoney8)};
  return {col - 1, edit_number(cents, 2, pictures::kMoney9)};
}

}  // namespace velcorin
