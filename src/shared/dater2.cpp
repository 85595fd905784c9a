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

}  // namespace

// A. Year-base look-up for a century ("19" or "20") and a two-digit year:
// the day number of 31 December of the year before. Also sets DB-LEAP-FLAG,
// hit or miss.
int Dater2::year_base(Block b, std::string_view cc, std::string_view yy_text) {
  const int yy = (yy_text[0] - '0') * 10 + (yy_text[1] - '0');
  int base;
  if (std::string_view(year_cache_.data() + 4, 2) == cc &&
      std::string_view(year_cache_.data() + 6, 2) == yy_text) {
    base = 0;
    for (int i = 8; i < 13; ++i) base = base * 10 + (year_cache_[i] - '0');
  } else {
    year_cache_[6] = yy_text[0];
    year_cache_[7] = yy_text[1];
    if (yy == 0) {
      base = cc == "20" ? 36524 : 0;
    } else {
      base = yy * 365 + yy / 4 + (cc == "20" ? 36525 : 0) - (yy % 4 == 0 ? 1 : 0);
    }
    for (int i = 12, v = base; i >= 8; --i, v /= 10)
      year_cache_[i] = static_cast<char>('0' + v % 10);
    const char* century = base <= 36523 ? "19" : "20";
    year_cache_[4] = century[0];
    year_cache_[5] = century[1];
  }
  b[D::kLeapFlag] = is_leap(cc, yy) ? 'X' : ' ';
  return base;
}

// B. JULIAN-TO-DATE on DB-IN-JULIAN with the century DB-OUT-CC.
Dater2::JulianDay Dater2::julian_to_date(Block b) {
  const int yy = value_of(b, D::kInJulian, 2);
  const int ddd = value_of(b, D::kInJulian + 2, 3);
  const bool leap = is_leap(std::string_view(b.data() + D::kOutCc, 2), yy);
  int k = 12;
  while (k > 0 && days_before(kMonthTable[k - 1], leap) >= ddd) --k;
  if (k == 0) return {false, 0};
  const int r = ddd - days_before(kMonthTable[k - 1], leap);
  put_number(b, D::kOutMm, 2, k);
  put_number(b, D::kOutDd, 2, r % 100);
  put_number(b, D::kOutYy, 2, yy);
  return {true, r};
}

// C. DAY-NUMBER-TO-JULIAN: the year estimated as N / 365.25 to two decimals,
// the day of the year as N less that year's base.
void Dater2::day_number_to_julian(Block b) {
  const long n = value_of(b, D::kInDayNumber, 5);
  const long quotient = n * 10000 / 36525;  // DATE-QUOTIENT in hundredths
  const long estimate = quotient / 100;
  put_number(b, D::kOutJulian, 2, estimate % 100);
  put_text(b, D::kOutCc, 2, estimate > 99 ? "20" : "19");
  const int base = year_base(b, std::string_view(b.data() + D::kOutCc, 2),
                             std::string_view(b.data() + D::kOutJulian, 2));
  put_number(b, D::kOutJulian + 2, 3, (n - base) % 1000);
  copy_field(b, D::kOutJulian, D::kInJulian, 5);
}

int Dater2::convert_date(Block b) {
  // 1. Today's date.
  char error_switch = ' ';
  const std::string today = console_.read_date();  // YYMMDD
  if (today.size() < 6) throw std::logic_error("read_date returned " + today);
  b[D::kTodayMm] = today[2];
  b[D::kTodayMm + 1] = today[3];
  b[D::kTodayDd] = today[4];
  b[D::kTodayDd + 1] = today[5];
  b[D::kTodayYy] = today[0];
  b[D::kTodayYy + 1] = today[1];

  // 2. Nothing given: today's date, flagged.
  if (all_are(b, 0, 6, '0') && all_are(b, D::kInJulian, 10, '0')) {
    copy_field(b, D::kTodayMm, D::kInMm, 6);  // MM, DD, YY lie in the same order
    error_switch = 'E';
  }

  // 3. Class test: anything but digits leaves the block alone apart from
  // today's date, the time and the error flag.
  if (!all_digits(b, 0, 18) || !all_digits(b, D::kInYmdYy, 6)) {
    error_switch = 'E';
  } else {
    // 4. Inputs to outputs.
    copy_field(b, D::kInMm, D::kOutMm, 18);
    std::fill(b.begin() + D::kOutYymmdd, b.begin() + D::kErrorFlag + 1, ' ');
    put_text(b, D::kOutCc, 2, same(b, D::kInCc, "20") ? "20" : "19");

    bool date_error = false;
    int day_to_check = 0;  // the day compared with the month's length
    if (!all_are(b, D::kInJulian, 5, '0') || !all_are(b, D::kInDayNumber, 5, '0')) {
      const bool julian_form = !all_are(b, D::kInJulian, 5, '0');
      if (julian_form) {
        // 6. Julian form.
        const JulianDay jd = julian_to_date(b);
        if (!jd.ok) {
          date_error = true;
        } else {
          day_to_check = jd.remainder;
          const int base = year_base(b, std::string_view(b.data() + D::kOutCc, 2),
                                     std::string_view(b.data() + D::kOutJulian, 2));
          put_number(b, D::kOutDayNumber, 5, base + value_of(b, D::kOutJulian + 2, 3));
        }
      } else {
        // 7. Day-number form.
        day_number_to_julian(b);
        const JulianDay jd = julian_to_date(b);
        if (!jd.ok) {
          date_error = true;
        } else {
          day_to_check = jd.remainder;
        }
      }
    } else {
      // 8. Month-day-year form, with the overrides first.
      if (!same(b, D::kInYmdYy, "00")) {
        copy_field(b, D::kInYmdYy, D::kInYy, 2);
        copy_field(b, D::kInYmdYy, D::kOutYy, 2);
      }
      if (!same(b, D::kInYmdMm, "00")) {
        copy_field(b, D::kInYmdMm, D::kInMm, 2);
        copy_field(b, D::kInYmdMm, D::kOutMm, 2);
      }
      if (!same(b, D::kInYmdDd, "00")) {
        copy_field(b, D::kInYmdDd, D::kInDd, 2);
        copy_field(b, D::kInYmdDd, D::kOutDd, 2);
      }
      const int mm = value_of(b, D::kOutMm, 2);
      const int dd = value_of(b, D::kOutDd, 2);
      if (mm < 1 || mm > 12 || dd < 1 || dd > 31) {
        date_error = true;
      } else {
        const int day_of_year = days_before(kMonthTable[mm - 1], out_year_is_leap(b)) + dd;
        copy_field(b, D::kOutYy, D::kOutJulian, 2);
        put_number(b, D::kOutJulian + 2, 3, day_of_year);
        const int base = year_base(b, std::string_view(b.data() + D::kOutCc, 2),
                                   std::string_view(b.data() + D::kOutYy, 2));
        put_number(b, D::kOutDayNumber, 5, base + day_of_year);
        day_to_check = dd;
      }
    }

    if (!date_error) {
      // 9. Month name, month length, and the day kept for the long text.
      year_cache_[0] = b[D::kOutDd];
      year_cache_[1] = b[D::kOutDd + 1];
      const int mm = value_of(b, D::kOutMm, 2);
      const MonthRow& row = kMonthTable[mm - 1];
      put_text(b, D::kMonthName, 9, row.name);
      put_text(b, D::kDateText, 18, row.name);
      const int month_days = row.days + (mm == 2 && out_year_is_leap(b) ? 1 : 0);
      put_number(b, D::kMonthDays, 2, month_days);

      // 10. Day check; a Julian remainder may run past December's 31.
      if (day_to_check > month_days) {
        date_error = true;
      } else {
        // 11. Long text: the month name, a blank, then "DD, CCYY" from the cache.
        std::size_t p = 3;  // 0-based: position 4 of the text
        while (b[D::kDateText + p] != ' ') ++p;
        std::copy_n(year_cache_.begin(), 8, b.begin() + D::kDateText + p + 1);

        // 12. Weekday: N modulo 7 through DATE-QUOTIENT, 0 giving 7.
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
    }

    if (date_error) {
      put_text(b, D::kDateText, 18, kInputDateError);
      error_switch = 'E';
    }

    // 13. Inputs back to zero; the result as YYMMDD.
    std::fill(b.begin(), b.begin() + D::kOutMm, '0');
    copy_field(b, D::kOutYy, D::kOutYymmdd, 2);
    copy_field(b, D::kOutMm, D::kOutYymmdd + 2, 2);
    copy_field(b, D::kOutDd, D::kOutYymmdd + 4, 2);
  }

  // 14. Time stamp: only the digit pairs; the separators are the caller's.
  const std::string now = console_.read_time();  // HHMMSShh
  if (now.size() < 8) throw std::logic_error("read_time returned " + now);
  std::copy_n(now.begin(), 2, b.begin() + D::kTimeHh);
  std::copy_n(now.begin() + 2, 2, b.begin() + D::kTimeMin);
  std::copy_n(now.begin() + 4, 2, b.begin() + D::kTimeSs);
  std::copy_n(now.begin() + 6, 2, b.begin() + D::kTimeHs);
  b[D::kErrorFlag] = error_switch;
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
