/*
 * Formats clock readings as the fixed-width digit texts that READ-TIME and READ-DATE give.
 */
#include "platform/clock_text.hpp"

#include <cstdio>

namespace velcorin {

std::string time_text(long hundredths) {
  // The double modulo also maps negative counts into one day: -100 becomes 8639900, shown as
  // "23595900".
  long t = ((hundredths % kHundredthsPerDay) + kHundredthsPerDay) % kHundredthsPerDay;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02ld%02ld%02ld%02ld", t / 360000, t / 6000 % 60, t / 100 % 60,
                t % 100);
  return buf;
}

std::string date_text(int year, int month, int day) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d%02d%02d", ((year % 100) + 100) % 100, month % 100,
                day % 100);
  return buf;
}

}  // namespace velcorin
