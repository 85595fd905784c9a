/*
 * Gives DATER2's record a layout as named offsets, sets the starting contents the calculators
 * expect, and offers read access to today's date and the time.
 */
#pragma once
// DATE-BLOCK: the 106-character record that DATER2 fills and STDBORDR shows.

#include "platform/char_record.hpp"

namespace velcorin {

struct DateBlock : CharRecord<106> {
  // Field offsets (0-based) and widths of the record.
  static constexpr std::size_t kInMm = 0, kInDd = 2, kInYy = 4, kInCc = 6, kInJulian = 8,
                               kInDayNumber = 13, kInYmdYy = 18, kInYmdMm = 20, kInYmdDd = 22,
                               kOutMm = 24, kOutDd = 26, kOutYy = 28, kOutCc = 30, kOutJulian = 32,
                               kOutDayNumber = 37, kOutYymmdd = 42, kMonthName = 48,
                               kWeekdayName = 57, kMonthDays = 66, kDateText = 68,
                               kWeekdayNumber = 86, kLeapFlag = 87, kErrorFlag = 88, kTodayMm = 89,
                               kTodayDd = 91, kTodayYy = 93, kTime = 95, kTimeHh = 95,
                               kTimeMin = 98, kTimeSs = 101, kTimeHs = 104;

  // The calculators' initial value: offsets 0-47 "0"; 48-65 blanks; 66-67 "00";
  // 68-85 blanks; 86 "0"; 87-88 blanks; 89-94 "000000"; 95-105 "00:00:00.00".
  DateBlock() {
    // Covers every input and output date form, up to where the month name begins.
    fill(0, 48, '0');
    fill(48, 18, ' ');
    fill(66, 2, '0');
    fill(68, 18, ' ');
    bytes[86] = '0';
    fill(87, 2, ' ');
    fill(89, 6, '0');
    set(95, 11, "00:00:00.00");
  }
  // Today's date lies in the block as MM, DD, YY, not in YYMMDD order.
  std::string_view today_mm() const { return field(89, 2); }
  std::string_view today_dd() const { return field(91, 2); }
  std::string_view today_yy() const { return field(93, 2); }
  // The whole hh:mm:ss.hh text starts where kTimeHh does; the separators at 97, 100 and 103 come
  // only from the initial value, since DATER2 writes just the digit pairs.
  std::string_view time() const { return field(95, 11); }
};

}  // namespace velcorin
