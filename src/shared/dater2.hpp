#pragma once
// DATER2: converts one date of the DATE-BLOCK between its forms (month-day-year,
// Julian YYDDD, day number from 1 January 1900) and stamps today's date and the
// time of day into the block on every call.

#include <array>
#include <memory>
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
  // Results of the JULIAN-TO-DATE month search.
  struct JulianDay {
    bool ok;
    int remainder;  // may exceed 31 (and have three digits) for a day past the year's end
  };

  int year_base(std::span<char, DateBlock::kSize> b, std::string_view cc, std::string_view yy);
  JulianDay julian_to_date(std::span<char, DateBlock::kSize> b);
  void day_number_to_julian(std::span<char, DateBlock::kSize> b);

  Console& console_;
  // YEAR-CACHE: CACHE-TEXT-DD, ", ", CACHE-CC, CACHE-YY, CACHE-BASE. Its first
  // eight characters are the tail "DD, CCYY" of the long date text. Kept for as
  // long as the module stays loaded.
  std::array<char, 13> year_cache_{'0', '0', ',', ' ', '1', '9', '8', '5', '3', '1', '0', '4', '6'};
};

// The module adapter: one argument, the DATE-BLOCK.
std::unique_ptr<Module> make_dater2_module(Console& console);

}  // namespace velcorin
