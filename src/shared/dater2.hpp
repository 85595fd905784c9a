#pragma once
// DATER2: converts one date of the DATE-BLOCK between its forms (month-day-year,
// Julian YYDDD, day number from 1 January 1900) and stamps today's date and the
// time of day into the block on every call.

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/console.hpp"
#include "platform/module_table.hpp"
#include "shared/date_block.hpp"

namespace velcorin {

class Dater2 {
 public:
  explicit Dater2(Console& console) : console_(console) {}

  // CONVERT-DATE on the caller's 106-character DATE-BLOCK. Always returns 0;
  // errors are reported in the block itself.
  int convert_date(std::span<char, DateBlock::kSize> block);
  int convert_date(DateBlock& block) {
    return convert_date(block.span().first<DateBlock::kSize>());
  }

 private:
  using Block = std::span<char, DateBlock::kSize>;

  // The day a conversion found, to be checked against its month's length: a
  // day of the month, or a Julian day of the year less the days before its
  // month, which runs past 31 (to three digits) for a day past the year's end.
  // None when the date was refused before its month was known.
  using DayToCheck = std::optional<int>;

  // The conversion of a block whose inputs are all digits, by the form given.
  DayToCheck convert_julian(Block b);
  DayToCheck convert_day_number(Block b);
  DayToCheck convert_month_day_year(Block b);
  // The month's name and length, the long text and the weekday; false when
  // the day does not fall in its month.
  bool describe_date(Block b, int day_to_check);

  int year_base(Block b, std::string_view cc, std::string_view yy);
  DayToCheck julian_to_date(Block b);
  void day_number_to_julian(Block b);

  Console& console_;
  // YEAR-CACHE: CACHE-TEXT-DD, ", ", CACHE-CC, CACHE-YY, CACHE-BASE. Its first
  // eight characters are the tail "DD, CCYY" of the long date text. Kept for as
  // long as the module stays loaded.
  std::array<char, 13> year_cache_{'0', '0', ',', ' ', '1', '9', '8', '5', '3', '1', '0', '4', '6'};
};

// The module adapter: one argument, the DATE-BLOCK.
std::unique_ptr<Module> make_dater2_module(Console& console);

}  // namespace velcorin
