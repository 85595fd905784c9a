/*
 * Tests a date converter that reads the 24-character input area of a DateBlock and fills its
 * output fields. The input area holds month-day-year, century, Julian, day number and
 * year-month-day overrides. The outputs are the converted date, month and weekday names, month
 * length, date text and the leap and error flags. A fixture owns a virtual console whose clock
 * supplies today's date and time, and helpers build the input area for each form before
 * convert_date is called. The tests check known dates, walk every day number from 1 to 73049, and
 * cover which input form wins, overrides, rejected characters and the zeroing of the inputs after
 * each call.
 */
#include "shared/dater2.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/virtual_console.hpp"

namespace velcorin {
namespace {

using D = DateBlock;

class Dater2Test : public ::testing::Test {
 protected:
  // The console's clock stands at 15 June 2026, 09:15:37.42.
  VirtualConsole console;
  // Declared after console, so by member initialisation order the console is constructed before
  // the converter is given it.
  Dater2 dater{console};

  // A calculator's initial block with the 24 input characters given.
  static DateBlock with_inputs(std::string_view inputs) {
    DateBlock b;
    // Only the first 24 bytes are written; the rest of the block keeps what a default DateBlock
    // holds.
    b.set(0, 24, inputs);
    return b;
  }
  DateBlock convert(std::string_view inputs) {
    DateBlock b = with_inputs(inputs);
    // Every conversion here expects 0, also for dates flagged as errors, so a bad date shows in
    // the error flag and the date text rather than in the return value.
    EXPECT_EQ(dater.convert_date(b), 0);
    return b;
  }
  // Inputs: month-day-year form, century, Julian, day number, overrides.
  static std::string mdy(std::string_view mm, std::string_view dd, std::string_view yy,
                         std::string_view cc = "00") {
    // The order is mm dd yy, then the century, then ten zeros for the empty Julian and day-number
    // fields, then six zeros so no override applies; mdy("06","15","85") gives "061585" "00"
    // "0000000000" "000000".
    return std::string(mm) + std::string(dd) + std::string(yy) + std::string(cc) + "0000000000" +
           "000000";
  }
  static std::string julian(std::string_view yyddd, std::string_view cc = "00") {
    // Six zeros clear the month-day-year fields, then come the century, the yyddd, five zeros for
    // the day number and six for the overrides.
    return "000000" + std::string(cc) + std::string(yyddd) + "00000" + "000000";
  }
  static std::string day_number(std::string_view n, std::string_view cc = "00") {
    // Same order as julian, with the Julian field zeroed and the five-digit day number after it.
    return "000000" + std::string(cc) + "00000" + std::string(n) + "000000";
  }
};

// The result fields that describe one converted date.
struct Result {
  std::string mm, dd, yy, cc, julian, day_number, month_name, weekday_name, month_days, text;
  char weekday_number, leap, error;
};

void expect_result(const DateBlock& b, const Result& r) {
  EXPECT_EQ(b.field(D::kOutMm, 2), r.mm);
  EXPECT_EQ(b.field(D::kOutDd, 2), r.dd);
  EXPECT_EQ(b.field(D::kOutYy, 2), r.yy);
  EXPECT_EQ(b.field(D::kOutCc, 2), r.cc);
  EXPECT_EQ(b.field(D::kOutJulian, 5), r.julian);
  EXPECT_EQ(b.field(D::kOutDayNumber, 5), r.day_number);
  // The year-month-day output has no member in Result, so it is checked as yy, mm and dd joined,
  // which also catches a disagreement among the three.
  EXPECT_EQ(b.field(D::kOutYymmdd, 6), r.yy + r.mm + r.dd);
  // Name and text fields are blank-padded to their widths, so "JUNE" is compared as "JUNE"
  // followed by five blanks.
  EXPECT_EQ(b.field(D::kMonthName, 9), pad_to(r.month_name, 9));
  EXPECT_EQ(b.field(D::kWeekdayName, 9), pad_to(r.weekday_name, 9));
  EXPECT_EQ(b.field(D::kMonthDays, 2), pad_to(r.month_days, 2));
  EXPECT_EQ(b.field(D::kDateText, 18), pad_to(r.text, 18));
  EXPECT_EQ(b.bytes[D::kWeekdayNumber], r.weekday_number);
  EXPECT_EQ(b.bytes[D::kLeapFlag], r.leap);
  EXPECT_EQ(b.bytes[D::kErrorFlag], r.error);
  // After a conversion all 24 input characters read as zeros, which is why converting the same
  // block again starts from today's date.
  EXPECT_EQ(b.field(0, 24), std::string(24, '0')) << "inputs are reset";
}

TEST_F(Dater2Test, StartUpBlockTakesTodayInThe1900s) {
  DateBlock b;  // all zero, century "00"
  // With no input date, today's 06 15 26 is taken and century 00 places it in 1926; the error flag
  // still reads 'E' when today's date stood in for the input.
  EXPECT_EQ(dater.convert_date(b), 0);
  // Today's date is stamped as mmddyy, and the time as hh:mm:ss.hh from the console clock.
  EXPECT_EQ(b.field(D::kTodayMm, 6), "061526");
  EXPECT_EQ(b.time(), "09:15:37.42");
  // 26 years of 1900 to 1925 with 6 leap years give 9496 days, plus day 166 of 1926, making day
  // number 9662; weekday '2' is Tuesday on a Monday-is-1 scale.
  expect_result(b, {"06", "15", "26", "19", "26166", "09662", "JUNE", "TUESDAY", "30",
                    "JUNE 15, 1926", '2', ' ', 'E'});
}

TEST_F(Dater2Test, DayNumbers) {
  struct Case {
    std::string n;
    Result r;
  } cases[] = {
      {"00001",
       {"01", "01", "00", "19", "00001", "00001", "JANUARY", "MONDAY", "31", "JANUARY 01, 1900",
        '1', ' ', ' '}},
      {"00007",
       {"01", "07", "00", "19", "00007", "00007", "JANUARY", "SUNDAY", "31", "JANUARY 07, 1900",
        '7', ' ', ' '}},
      {"00008",
       {"01", "08", "00", "19", "00008", "00008", "JANUARY", "MONDAY", "31", "JANUARY 08, 1900",
        '1', ' ', ' '}},
      {"36524",
       {"12", "31", "99", "19", "99365", "36524", "DECEMBER", "FRIDAY", "31", "DECEMBER 31, 1999",
        '5', ' ', ' '}},
      {"36525",
       {"01", "01", "00", "20", "00001", "36525", "JANUARY", "SATURDAY", "31", "JANUARY 01, 2000",
        '6', 'X', ' '}},
      {"73049",
       {"12", "31", "99", "20", "99365", "73049", "DECEMBER", "THURSDAY", "31", "DECEMBER 31, 2099",
        '4', ' ', ' '}},
  };
  // A day number fixes the date on its own, so each case must give the same result whatever
  // century is entered.
  for (const auto& cc : {"00", "19", "20"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.n + " century " + cc);
      expect_result(convert(day_number(c.n, cc)), c.r);
    }
  }
  // 1 January 2100: the estimate reads it as 2000 and the day of the year
  // runs far past December.
  const DateBlock b = convert(day_number("73050"));
  EXPECT_EQ(b.field(D::kDateText, 18), "INPUT DATE ERROR  ");
  EXPECT_EQ(b.field(D::kOutDayNumber, 5), "73050");
  EXPECT_EQ(b.field(D::kWeekdayName, 9), std::string(9, ' '));
  EXPECT_EQ(b.bytes[D::kErrorFlag], 'E');
}

TEST_F(Dater2Test, EveryDayNumberBeyond2099IsAnError) {
  // Day number 73049 is 31 December 2099, so every five-digit number above it lies past the two
  // centuries handled.
  for (int n = 73050; n <= 99999; ++n) {
    char text[16];
    std::snprintf(text, sizeof text, "%05d", n);
    const DateBlock b = convert(day_number(text));
    ASSERT_EQ(b.field(D::kDateText, 16), "INPUT DATE ERROR") << n;
    ASSERT_EQ(b.bytes[D::kErrorFlag], 'E') << n;
  }
}

// Every day of the two centuries: the day number gives the next calendar day
// after the one before, the right weekday, and converts back unchanged through
// the month-day-year and Julian forms.
TEST_F(Dater2Test, EveryDayNumberRoundTrips) {
  // Starts one day before day 1, so the first increment lands on 1 January 1900.
  int mm = 12, dd = 31, yyyy = 1899;
  const auto month_length = [](int m, int y) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // February gets a 29th in years divisible by four except 1900; 2000 is a leap year, and no
    // other century year falls in the range.
    return days[m - 1] + (m == 2 && y % 4 == 0 && y != 1900 ? 1 : 0);
  };
  for (int n = 1; n <= 73049; ++n) {
    if (++dd > month_length(mm, yyyy)) {
      dd = 1;
      if (++mm > 12) mm = 1, ++yyyy;
    }
    char number[16], expect[32];
    std::snprintf(number, sizeof number, "%05d", n);
    std::snprintf(expect, sizeof expect, "%02d%02d%04d", mm, dd, yyyy);
    const DateBlock b = convert(day_number(number));
    // Month and day are read as one four-character field, then century and year, to match the
    // mmddyyyy order of expect.
    const std::string got = std::string(b.field(D::kOutMm, 4)) +
                            std::string(b.field(D::kOutCc, 2)) + std::string(b.field(D::kOutYy, 2));
    ASSERT_EQ(got, expect) << n;
    ASSERT_EQ(b.bytes[D::kErrorFlag], ' ') << n;
    // Day 1 is a Monday, so the weekday cycles 1 to 7 from there; day 8 gives '1' again.
    ASSERT_EQ(b.bytes[D::kWeekdayNumber], '1' + (n - 1) % 7) << n;

    // The outputs fed back as month-day-year input, and then the Julian output with its century,
    // must both reproduce the same day number, Julian date and text.
    const DateBlock back = convert(mdy(b.field(D::kOutMm, 2), b.field(D::kOutDd, 2),
                                       b.field(D::kOutYy, 2), b.field(D::kOutCc, 2)));
    ASSERT_EQ(back.field(D::kOutDayNumber, 5), number);
    ASSERT_EQ(back.field(D::kOutJulian, 5), b.field(D::kOutJulian, 5));
    const DateBlock jul = convert(julian(b.field(D::kOutJulian, 5), b.field(D::kOutCc, 2)));
    ASSERT_EQ(jul.field(D::kOutDayNumber, 5), number);
    ASSERT_EQ(jul.field(D::kDateText, 18), b.field(D::kDateText, 18));
  }
}

TEST_F(Dater2Test, JulianDates) {
  struct Case {
    std::string yyddd, cc;
    Result r;
  } cases[] = {
      {"85365",
       "00",
       {"12", "31", "85", "19", "85365", "31411", "DECEMBER", "TUESDAY", "31", "DECEMBER 31, 1985",
        '2', ' ', ' '}},
      {"84366",
       "00",
       {"12", "31", "84", "19", "84366", "31046", "DECEMBER", "MONDAY", "31", "DECEMBER 31, 1984",
        '1', 'X', ' '}},
      {"00060",
       "00",
       {"03", "01", "00", "19", "00060", "00060", "MARCH", "THURSDAY", "31", "MARCH 01, 1900", '4',
        ' ', ' '}},
      {"00060",
       "19",
       {"03", "01", "00", "19", "00060", "00060", "MARCH", "THURSDAY", "31", "MARCH 01, 1900", '4',
        ' ', ' '}},
      {"00060",
       "20",
       {"02", "29", "00", "20", "00060", "36584", "FEBRUARY", "TUESDAY", "29", "FEBRUARY 29, 2000",
        '2', 'X', ' '}},
      // Day of the year past the end: the remainder 32 is more than December has.
      {"85366",
       "00",
       {"12", "32", "85", "19", "85366", "31412", "DECEMBER", "", "31", "INPUT DATE ERROR", ' ',
        ' ', 'E'}},
      // Day 000: no month is found; the outputs keep the copied inputs.
      {"85000",
       "00",
       {"00", "00", "00", "19", "85000", "00000", "", "", "", "INPUT DATE ERROR", ' ', ' ', 'E'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yyddd + " century " + c.cc);
    // Century 00 and 19 both read 00060 as 1 March 1900, while century 20 makes it 29 February
    // 2000 because 2000 is a leap year.
    expect_result(convert(julian(c.yyddd, c.cc)), c.r);
  }
}

// A day of the year from 367 up is never a date, also when the remainder's
// last two digits would make a day of December (435 leaves 101 in 1985).
TEST_F(Dater2Test, JulianDayPastTheYearIsAnError) {
  // Under century 19 and 20 these years cover both leap and common years, so neither year length
  // lets a day past 366 through.
  for (const char* year : {"00", "84", "85", "99"}) {
    for (const char* cc : {"19", "20"}) {
      for (int ddd = 367; ddd <= 999; ++ddd) {
        char text[16];
        std::snprintf(text, sizeof text, "%s%03d", year, ddd);
        const DateBlock b = convert(julian(text, cc));
        // Only 16 characters are compared because the 18-character text field pads "INPUT DATE
        // ERROR" with two blanks.
        ASSERT_EQ(b.field(D::kDateText, 16), "INPUT DATE ERROR") << text << " " << cc;
        ASSERT_EQ(b.field(D::kWeekdayName, 9), std::string(9, ' ')) << text;
      }
    }
  }
}

TEST_F(Dater2Test, MonthDayYear) {
  struct Case {
    std::string in;
    Result r;
  } cases[] = {
      {mdy("06", "15", "85"),
       {"06", "15", "85", "19", "85166", "31212", "JUNE", "SATURDAY", "30", "JUNE 15, 1985", '6',
        ' ', ' '}},
      {mdy("09", "19", "85"),
       {"09", "19", "85", "19", "85262", "31308", "SEPTEMBER", "THURSDAY", "30",
        "SEPTEMBER 19, 1985", '4', ' ', ' '}},
      {mdy("05", "05", "85"),
       {"05", "05", "85", "19", "85125", "31171", "MAY", "SUNDAY", "31", "MAY 05, 1985", '7', ' ',
        ' '}},
      {mdy("02", "29", "00", "20"),
       {"02", "29", "00", "20", "00060", "36584", "FEBRUARY", "TUESDAY", "29", "FEBRUARY 29, 2000",
        '2', 'X', ' '}},
      // 1900 is no leap year.
      {mdy("02", "29", "00", "19"),
       {"02", "29", "00", "19", "00060", "00060", "FEBRUARY", "", "28", "INPUT DATE ERROR", ' ',
        ' ', 'E'}},
      {mdy("04", "31", "85"),
       {"04", "31", "85", "19", "85121", "31167", "APRIL", "", "30", "INPUT DATE ERROR", ' ', ' ',
        'E'}},
      // Month out of range: nothing is looked up.
      {mdy("13", "01", "85"),
       {"13", "01", "85", "19", "00000", "00000", "", "", "", "INPUT DATE ERROR", ' ', ' ', 'E'}},
      {mdy("01", "00", "85"),
       {"01", "00", "85", "19", "00000", "00000", "", "", "", "INPUT DATE ERROR", ' ', ' ', 'E'}},
  };
  // A bad day in a valid month still yields the month name, month length, Julian and day number;
  // 04/31/85 gives 85121, one day past April's 30th.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    expect_result(convert(c.in), c.r);
  }
}

TEST_F(Dater2Test, TwoDatesOfOneLeapYearBothCarryTheFlag) {
  // The leap flag depends on the year alone: March and July of 1984 both carry 'X', July 1985 does
  // not.
  EXPECT_EQ(convert(mdy("03", "01", "84")).bytes[D::kLeapFlag], 'X');
  EXPECT_EQ(convert(mdy("07", "04", "84")).bytes[D::kLeapFlag], 'X');
  EXPECT_EQ(convert(mdy("07", "04", "85")).bytes[D::kLeapFlag], ' ');
}

TEST_F(Dater2Test, OverridesReplaceTheirParts) {
  // Only overrides: today (06 15 26) first, then each override not 00.
  DateBlock b = convert(
      "000000000000000000"
      "851225");
  // All three override parts replace today's, giving 25 December 1985, yet the flag is 'E' because
  // today's date stood in for the missing input.
  EXPECT_EQ(b.field(D::kOutYymmdd, 6), "851225");
  EXPECT_EQ(b.field(D::kDateText, 18), "DECEMBER 25, 1985 ");
  EXPECT_EQ(b.bytes[D::kErrorFlag], 'E');

  b = convert(
      "000000000000000000"
      "000200");
  // Only the month override 02 is non-zero, so today's year 26 and day 15 stay: 26 02 15.
  EXPECT_EQ(b.field(D::kOutYymmdd, 6), "260215");
  EXPECT_EQ(b.bytes[D::kErrorFlag], 'E');

  // Overrides on a given date, no error.
  b = convert(
      "061585"
      "00"
      "0000000000"
      "000031");
  // The day override 31 replaces 15 in June 1985, and the result fails as a date.
  EXPECT_EQ(b.field(D::kOutYymmdd, 6), "850631");
  EXPECT_EQ(b.field(D::kDateText, 16), "INPUT DATE ERROR");  // June has 30 days

  b = convert(
      "061585"
      "00"
      "0000000000"
      "900100");
  // Year 90 and month 01 replace their parts, while the day 00 keeps 15 from the input.
  EXPECT_EQ(b.field(D::kOutYymmdd, 6), "900115");
  EXPECT_EQ(b.bytes[D::kErrorFlag], ' ');

  // An override year 00 is none: 2000 comes only through the date fields.
  b = convert(
      "000000"
      "20"
      "0000000000"
      "000101");
  // With no date fields, today's year 26 is used under century 20, because an override year of 00
  // counts as absent.
  EXPECT_EQ(b.field(D::kDateText, 18), "JANUARY 01, 2026  ");
  EXPECT_EQ(b.bytes[D::kErrorFlag], 'E');
  b = convert(mdy("01", "01", "00", "20"));
  EXPECT_EQ(b.field(D::kDateText, 18), "JANUARY 01, 2000  ");
  EXPECT_EQ(b.bytes[D::kErrorFlag], ' ');
}

TEST_F(Dater2Test, JulianWinsOverDayNumberAndDayNumberOverTheDate) {
  DateBlock b = convert(
      "061585"
      "00"
      "85365"
      "00001"
      "000000");
  // Julian 85365 decides the result, ignoring both the 06/15/85 date and day number 1.
  EXPECT_EQ(b.field(D::kOutYymmdd, 6), "851231");
  EXPECT_EQ(b.field(D::kOutJulian, 5), "85365");
  b = convert(
      "061585"
      "00"
      "00000"
      "00001"
      "000000");
  // Without a Julian date, day number 1 beats the month-day-year fields and gives 1 January 1900.
  EXPECT_EQ(b.field(D::kOutYymmdd, 6), "000101");
}

// A character other than a digit: the date and time are stamped, the flag set,
// and everything else left as it was, including a default taken for today.
TEST_F(Dater2Test, ClassTestLeavesTheBlockAlone) {
  DateBlock first = convert(mdy("06", "15", "85"));
  DateBlock b = first;
  // Two blanks in the century field are not digits, which sends the call down the path that
  // converts nothing.
  b.set(D::kInCc, 2, "  ");  // blank century, everything else zero
  console.set_date("261231");
  // The clock counts hundredths: 23 × 360000 + 59 × 6000 + 58 × 100 + 7 is 23:59:58.07.
  console.set_time(23 * 360000L + 59 * 6000L + 58 * 100L + 7);
  ASSERT_EQ(dater.convert_date(b), 0);
  // The date inputs were zero after the first conversion, and they still receive today's date 12
  // 31 26 although nothing is converted.
  EXPECT_EQ(b.field(0, 6), "123126") << "today's date was taken as the input";
  EXPECT_EQ(b.field(6, 18), "  " + std::string(16, '0'));
  // Every output from kOutMm up to the error flag equals the first conversion's, so none is
  // recomputed.
  EXPECT_EQ(b.field(D::kOutMm, D::kErrorFlag - D::kOutMm),
            first.field(D::kOutMm, D::kErrorFlag - D::kOutMm));
  EXPECT_EQ(b.bytes[D::kErrorFlag], 'E');
  EXPECT_EQ(b.field(D::kTodayMm, 6), "123126");
  EXPECT_EQ(b.time(), "23:59:58.07");

  // A bad override character stops the call just the same.
  b = with_inputs(mdy("06", "15", "85"));
  // The last override byte is the second digit of the override day; an 'x' there stops the call
  // just as the blank century did.
  b.bytes[D::kInYmdDd + 1] = 'x';
  ASSERT_EQ(dater.convert_date(b), 0);
  EXPECT_EQ(b.field(0, 24),
            "061585"
            "00"
            "0000000000"
            "00000x");
  // This fresh block had no earlier conversion, so its date text stays blank instead of showing
  // the error message.
  EXPECT_EQ(b.field(D::kDateText, 18), std::string(18, ' '));
  EXPECT_EQ(b.bytes[D::kErrorFlag], 'E');
}

TEST_F(Dater2Test, TimeKeepsTheCallersSeparators) {
  DateBlock b;
  // Eleven characters with separators at positions 2, 5 and 8; the call replaces only the eight
  // digit positions.
  b.set(D::kTime, 11, "aa-bb+cc/dd");
  dater.convert_date(b);
  EXPECT_EQ(b.time(), "09-15+37/42");
}

TEST_F(Dater2Test, ConvertingTheSameBlockAgainGivesToday) {
  DateBlock b = with_inputs(mdy("06", "15", "85"));
  dater.convert_date(b);
  EXPECT_EQ(b.bytes[D::kErrorFlag], ' ');
  // The first call zeroed the inputs, so the second sees no date and falls back to today, 26 06
  // 15, with the error flag set.
  dater.convert_date(b);
  EXPECT_EQ(b.field(D::kOutYymmdd, 6), "260615");
  EXPECT_EQ(b.bytes[D::kErrorFlag], 'E');
}

}  // namespace
}  // namespace velcorin
