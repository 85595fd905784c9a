#pragma once
// The clock as the programs read it: READ-TIME's HHMMSShh and READ-DATE's
// YYMMDD, the same text from the real clock and from the test clock.

#include <string>

namespace velcorin {

constexpr long kHundredthsPerDay = 24L * 360000L;

// Hundredths of a second since midnight as HHMMSShh. A count outside one day
// (a test clock that ran past midnight) is shown modulo a day, as a clock
// shows it.
std::string time_text(long hundredths);

// YYMMDD, the year modulo 100.
std::string date_text(int year, int month, int day);

}  // namespace velcorin
