#include "amortization/loan_input.hpp"

namespace velcorin {

namespace {

std::string two_digits(int value) {
  return std::string{char('0' + value / 10 % 10), char('0' + value % 10)};
}

}  // namespace

std::string PaymentDate::text() const { return two_digits(month) + "/" + year; }

void PaymentDate::advance() {
  if (++month <= 12) return;
  month = 1;
  // The year is kept as the two characters typed, without de-editing. Any
  // character that is not a digit counts as zero here, as it does when digit
  // text is read into a numeric field, so the year always moves on to two
  // proper digits; 99 is followed by 00.
  int y = 0;
  for (std::size_t k = 0; k < 2; ++k) {
    char c = k < year.size() ? year[k] : '0';
    y = y * 10 + ((c >= '0' && c <= '9') ? c - '0' : 0);
  }
  year = two_digits((y + 1) % 100);
}

}  // namespace velcorin
