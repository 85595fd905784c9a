#include "shared/dater2.hpp"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

namespace velcorin {
namespace {

using Block = std::span<char, DateBlock::kSize>;
using D = DateBlock;

struct MonthRow {
  std::string_view name;  // MT-NAME
  int days_before;        // MT-DAYS-BEFORE
  int days_before_leap;   // MT-DAYS-BEFORE-LEAP
  int days;               // MT-DAYS
};

constexpr std::array<MonthRow, 12> kMonthTable{{
    {"JANUARY", 0, 0, 31},
    {"FEBRUARY", 31, 31, 28},
    {"MARCH", 59, 60, 31},
    {"APRIL", 90, 91, 30},
    {"MAY", 120, 121, 31},
    {"JUNE", 151, 152, 30},
    {"JULY", 181, 182, 31},
    {"AUGUST", 212, 213, 31},
    {"SEPTEMBER", 243, 244, 30},
    {"OCTOBER", 273, 274, 31},
    {"NOVEMBER", 304, 305, 30},
    {"DECEMBER", 334, 335, 31},
}};

constexpr std::array<std::string_view, 7> kWeekdayTable{
    "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY"};

constexpr std::string_view kInputDateError = "INPUT DATE ERROR";

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool all_are(Block b, std::size_t off, std::size_t len, char c) {
  return std::all_of(b.begin() + off, b.begin() + off + len, [c](char x) { return x == c; });
}

bool all_digits(Block b, std::size_t off, std::size_t len) {
  return std::all_of(b.begin() + off, b.begin() + off + len, is_digit);
}

// Value of a digit field; only called on fields that passed the class test
// or were written by this module.
int value_of(Block b, std::size_t off, std::size_t len) {
  int v = 0;
  for (std::size_t i = 0; i < len; ++i) v = v * 10 + (b[off + i] - '0');
  return v;
}

// Stores a whole number into a digit field: magnitude, low-order digits kept.
void put_number(Block b, std::size_t off, std::size_t len, long v) {
  v = std::labs(v);
  for (std::size_t i = len; i-- > 0;) {
    b[off + i] = static_cast<char>('0' + v % 10);
    v /= 10;
  }
}

void put_text(Block b, std::size_t off, std::size_t len, std::string_view text) {
  for (std::size_t i = 0; i < len; ++i) b[off + i] = i < text.size() ? text[i] : ' ';
}

void copy_field(Block b, std::size_t from, std::size_t to, std::size_t len) {
  std::copy_n(b.begin() + from, len, b.begin() + to);
}

bool same(Block b, std::size_t off, std::string_view text) {
  return std::equal(text.begin(), text.end(), b.begin() + off);
}

// The leap rule through DATE-QUOTIENT (hundredths): for year 00 it is 0.00 in
// century "20" and 0.01 otherwise (1900 is no leap year); for any other year
// YY / 4. A leap year leaves no decimals.
bool is_leap(std::string_view cc, int yy) {
  const int quotient = yy == 0 ? (cc == "20" ? 0 : 1) : yy * 25;
  return quotient % 100 == 0;
}

bool out_year_is_leap(Block b) {
  return is_leap(std::string_view(b.data() + D::kOutCc, 2), value_of(b, D::kOutYy, 2));
}

int days_before(const MonthRow& row, bool leap) {
  return leap ? row.days_before_leap : row.days_before;
}

std::string_view out_cc(Block b) { return {b.data() + D::kOutCc, 2}; }

// The positions within the year cache.
constexpr std::size_t kCacheDd = 0, kCacheCc = 4, kCacheYy = 6, kCacheBase = 8, kCacheBaseLen = 5;

// Today's date goes into the block on every call, whatever else happens.
void stamp_today(Block b, const std::string& yymmdd) {
  if (yymmdd.size() < 6) throw std::logic_error("read_date returned " + yymmdd);
  b[D::kTodayMm] = yymmdd[2];
  b[D::kTodayMm + 1] = yymmdd[3];
  b[D::kTodayDd] = yymmdd[4];
  b[D::kTodayDd + 1] = yymmdd[5];
  b[D::kTodayYy] = yymmdd[0];
  b[D::kTodayYy + 1] = yymmdd[1];
}

// Only the digit pairs of the time are written: the separators between them
// are the caller's, so that a caller may show the time in its own style.
void stamp_time(Block b, const std::string& hhmmsshh) {
  if (hhmmsshh.size() < 8) throw std::logic_error("read_time returned " + hhmmsshh);
  std::copy_n(hhmmsshh.begin(), 2, b.begin() + D::kTimeHh);
  std::copy_n(hhmmsshh.begin() + 2, 2, b.begin() + D::kTimeMin);
  std::copy_n(hhmmsshh.begin() + 4, 2, b.begin() + D::kTimeSs);
  std::copy_n(hhmmsshh.begin() + 6, 2, b.begin() + D::kTimeHs);
}

// A block with no date in any form asks for today's date: the caller learns
// through the error flag that the date was not its own.
bool no_date_given(Block b) {
  return all_are(b, D::kInMm, 6, '0') && all_are(b, D::kInJulian, 10, '0');
}

void take_today_as_input(Block b) {
  copy_field(b, D::kTodayMm, D::kInMm, 6);  // MM, DD, YY lie in the same order
}

// Any character but a digit among the inputs refuses the whole block: nothing
// is converted, and only today's date, the time and the error flag change.
bool inputs_are_digits(Block b) {
  return all_digits(b, D::kInMm, 18) && all_digits(b, D::kInYmdYy, 6);
}

// The outputs start from the inputs as given: a form that fails part way
// leaves the caller's own figures in the fields it did not reach.
void start_outputs(Block b) {
  copy_field(b, D::kInMm, D::kOutMm, 18);
  std::fill(b.begin() + D::kOutYymmdd, b.begin() + D::kErrorFlag + 1, ' ');
  put_text(b, D::kOutCc, 2, same(b, D::kInCc, "20") ? "20" : "19");
}

// Each override that is not 00 replaces its part of the month-day-year
// date, so that a caller can ask for "this month's 25th" or "today in 1985".
void apply_overrides(Block b) {
  const auto apply = [b](std::size_t override_field, std::size_t in_field, std::size_t out_field) {
    if (same(b, override_field, "00")) return;
    copy_field(b, override_field, in_field, 2);
    copy_field(b, override_field, out_field, 2);
  };
  apply(D::kInYmdYy, D::kInYy, D::kOutYy);
  apply(D::kInYmdMm, D::kInMm, D::kOutMm);
  apply(D::kInYmdDd, D::kInDd, D::kOutDd);
}

// Day numbers count from Monday 1 January 1900, so the day number modulo 7
// (0 read as 7) is the weekday from Monday as 1. The remainder is taken
// through hundredths of the quotient, as the day number divided by 7 to two
// places leaves it.
void put_weekday(Block b) {
  const long n = value_of(b, D::kOutDayNumber, 5);
  long weekday;
  if (n < 8) {
    weekday = n;
  } else {
    const long quotient = n * 100 / 7;  // hundredths
    weekday = quotient % 100 == 0 ? 7 : n - 7 * (quotient / 100);
  }
  put_number(b, D::kWeekdayNumber, 1, weekday);
  // Day number 0 cannot come this far: every valid date counts from 1.
  put_text(b, D::kWeekdayName, 9, weekday >= 1 ? kWeekdayTable[weekday - 1] : "");
}

// The inputs go back to zero so that the next call with the same block gives
// today's date; the result also stands as YYMMDD for sorting and comparing.
void finish_outputs(Block b) {
  std::fill(b.begin(), b.begin() + D::kOutMm, '0');
  copy_field(b, D::kOutYy, D::kOutYymmdd, 2);
  copy_field(b, D::kOutMm, D::kOutYymmdd + 2, 2);
  copy_field(b, D::kOutDd, D::kOutYymmdd + 4, 2);
}

}  // namespace

// The day number of 31 December of the year before CCYY (0 for 1900), for a
// century "19" or "20" and a two-digit year. The last year asked for is kept
// with its base: callers convert many dates of one year in a row. Also sets
// the leap flag, from the cache or not.
int Dater2::year_base(Block b, std::string_view cc, std::string_view yy_text) {
  const int yy = (yy_text[0] - '0') * 10 + (yy_text[1] - '0');
  int base;
  if (std::string_view(year_cache_.data() + kCacheCc, 2) == cc &&
      std::string_view(year_cache_.data() + kCacheYy, 2) == yy_text) {
    base = 0;
    for (std::size_t i = kCacheBase; i < kCacheBase + kCacheBaseLen; ++i) {
      base = base * 10 + (year_cache_[i] - '0');
    }
  } else {
    year_cache_[kCacheYy] = yy_text[0];
    year_cache_[kCacheYy + 1] = yy_text[1];
    if (yy == 0) {
      base = cc == "20" ? 36524 : 0;
    } else {
      base = yy * 365 + yy / 4 + (cc == "20" ? 36525 : 0) - (yy % 4 == 0 ? 1 : 0);
    }
    for (std::size_t i = kCacheBase + kCacheBaseLen, v = std::size_t(base); i-- > kCacheBase;
         v /= 10) {
      year_cache_[i] = static_cast<char>('0' + v % 10);
    }
    // The long text takes its century from here: the one the base falls in.
    const char* century = base <= 36523 ? "19" : "20";
    year_cache_[kCacheCc] = century[0];
    year_cache_[kCacheCc + 1] = century[1];
  }
  b[D::kLeapFlag] = is_leap(cc, yy) ? 'X' : ' ';
  return base;
}

// The month and day of the Julian input YYDDD in the output century. The
// month is the last whose days before are fewer than DDD; the day is what
// remains, which may be more than the month has.
Dater2::DayToCheck Dater2::julian_to_date(Block b) {
  const int yy = value_of(b, D::kInJulian, 2);
  const int ddd = value_of(b, D::kInJulian + 2, 3);
  const bool leap = is_leap(out_cc(b), yy);
  int k = 12;
  while (k > 0 && days_before(kMonthTable[k - 1], leap) >= ddd) --k;
  if (k == 0) return std::nullopt;  // day 000
  const int r = ddd - days_before(kMonthTable[k - 1], leap);
  put_number(b, D::kOutMm, 2, k);
  put_number(b, D::kOutDd, 2, r % 100);
  put_number(b, D::kOutYy, 2, yy);
  return r;
}

// The Julian date of a day number: the year estimated as N / 365.25 to two
// decimals, the day of the year as N less that year's base. Written both as
// output and as input, for the Julian conversion that follows.
void Dater2::day_number_to_julian(Block b) {
  const long n = value_of(b, D::kInDayNumber, 5);
  const long quotient = n * 10000 / 36525;  // hundredths
  const long estimate = quotient / 100;
  put_number(b, D::kOutJulian, 2, estimate % 100);
  put_text(b, D::kOutCc, 2, estimate > 99 ? "20" : "19");
  const int base = year_base(b, out_cc(b), std::string_view(b.data() + D::kOutJulian, 2));
  put_number(b, D::kOutJulian + 2, 3, (n - base) % 1000);
  copy_field(b, D::kOutJulian, D::kInJulian, 5);
}

Dater2::DayToCheck Dater2::convert_julian(Block b) {
  const DayToCheck day = julian_to_date(b);
  if (!day) return day;
  const int base = year_base(b, out_cc(b), std::string_view(b.data() + D::kOutJulian, 2));
  put_number(b, D::kOutDayNumber, 5, base + value_of(b, D::kOutJulian + 2, 3));
  return day;
}

Dater2::DayToCheck Dater2::convert_day_number(Block b) {
  day_number_to_julian(b);
  return julian_to_date(b);
}

Dater2::DayToCheck Dater2::convert_month_day_year(Block b) {
  apply_overrides(b);
  const int mm = value_of(b, D::kOutMm, 2);
  const int dd = value_of(b, D::kOutDd, 2);
  // A month outside 1..12 has no row to look up; a day above 31 cannot be a
  // day of any month. Both are refused before anything is computed.
  if (mm < 1 || mm > 12 || dd < 1 || dd > 31) return std::nullopt;
  const int day_of_year = days_before(kMonthTable[mm - 1], out_year_is_leap(b)) + dd;
  copy_field(b, D::kOutYy, D::kOutJulian, 2);
  put_number(b, D::kOutJulian + 2, 3, day_of_year);
  const int base = year_base(b, out_cc(b), std::string_view(b.data() + D::kOutYy, 2));
  put_number(b, D::kOutDayNumber, 5, base + day_of_year);
  return dd;
}

bool Dater2::describe_date(Block b, int day_to_check) {
  year_cache_[kCacheDd] = b[D::kOutDd];
  year_cache_[kCacheDd + 1] = b[D::kOutDd + 1];
  const int mm = value_of(b, D::kOutMm, 2);
  const MonthRow& row = kMonthTable[mm - 1];
  put_text(b, D::kMonthName, 9, row.name);
  put_text(b, D::kDateText, 18, row.name);
  const int month_days = row.days + (mm == 2 && out_year_is_leap(b) ? 1 : 0);
  put_number(b, D::kMonthDays, 2, month_days);

  // The month's name and length stay in the block even for a day it does not
  // have, so that the caller can tell the user how long the month is.
  if (day_to_check > month_days) return false;

  // The long text: the month name, a blank, then "DD, CCYY" from the cache.
  // No month name is shorter than three letters, so the search starts at the
  // fourth.
  std::size_t p = 3;
  while (b[D::kDateText + p] != ' ') ++p;
  std::copy_n(year_cache_.begin(), 8, b.begin() + D::kDateText + p + 1);
  put_weekday(b);
  return true;
}

int Dater2::convert_date(Block b) {
  stamp_today(b, console_.read_date());
  bool error = false;
  if (no_date_given(b)) {
    take_today_as_input(b);
    error = true;
  }
  if (!inputs_are_digits(b)) {
    error = true;
  } else {
    start_outputs(b);
    // One form is converted: the Julian date if given, else the day number,
    // else the month-day-year date with its overrides.
    DayToCheck day;
    if (!all_are(b, D::kInJulian, 5, '0')) {
      day = convert_julian(b);
    } else if (!all_are(b, D::kInDayNumber, 5, '0')) {
      day = convert_day_number(b);
    } else {
      day = convert_month_day_year(b);
    }
    if (!day || !describe_date(b, *day)) {
      put_text(b, D::kDateText, 18, kInputDateError);
      error = true;
    }
    finish_outputs(b);
  }
  stamp_time(b, console_.read_time());
  b[D::kErrorFlag] = error ? 'E' : ' ';
  return 0;
}

namespace {

class Dater2Module : public Module {
 public:
  explicit Dater2Module(Console& console) : dater_(console) {}
  int call(std::span<const std::span<char>> args) override {
    if (args.size() != 1) throw std::logic_error("DATER2 takes 1 argument");
    if (args[0].size() < DateBlock::kSize) throw std::logic_error("DATER2: DATE-BLOCK too short");
    return dater_.convert_date(args[0].first<DateBlock::kSize>());
  }

 private:
  Dater2 dater_;
};

}  // namespace

std::unique_ptr<Module> make_dater2_module(Console& console) {
  return std::make_unique<Dater2Module>(console);
}

}  // namespace velcorin
