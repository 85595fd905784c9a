#include "amortization/title_lines.hpp"

#include <span>
#include <string_view>

#include "platform/char_record.hpp"

namespace velcorin {

namespace {

constexpr std::size_t kNotFound = std::string::npos;

bool all_blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// The lowest 1-based position p in 1..last at which n blanks follow, as a
// 0-based index; kNotFound when there is none.
std::size_t first_gap(const std::string& line, std::size_t n, std::size_t last) {
  for (std::size_t p = 0; p < last && p + n <= line.size(); ++p) {
    if (line.compare(p, n, std::string(n, ' ')) == 0) return p;
  }
  return kNotFound;
}

// The first occurrence of text starting at a 1-based position in 1..last.
std::size_t first_of(const std::string& line, std::string_view text, std::size_t last) {
  std::size_t at = line.find(text);
  return (at != kNotFound && at < last) ? at : kNotFound;
}

void place_in_gap(std::string& line, std::string_view text, std::size_t last) {
  std::size_t at = first_gap(line, text.size(), last);
  if (at != kNotFound) line.replace(at, text.size(), text);
}

void centre(std::string& line, ModuleTable& modules, std::int32_t& return_code) {
  std::string width = "078";
  return_code = modules.call("LQCENTER", {std::span<char>(width.data(), width.size()),
                                          std::span<char>(line.data(), line.size())});
  modules.unload("LQCENTER");
}

}  // namespace

TitleLines build_title_lines(const LoanNames& names, ModuleTable& modules,
                             std::int32_t& return_code) {
  TitleLines t;
  t.line1.replace(0, 24, "Amortization Schedule   ");

  // The "?" holds the blank after a label while the name's gap is sought, so
  // that the name starts one position after the label; it is blanked after.
  if (!all_blank(names.payor)) {
    place_in_gap(t.line1, " For?", 74);
    place_in_gap(t.line1, pad_to(names.payor, 25), 54);
    std::size_t at = first_of(t.line1, " For?", 74);
    if (at != kNotFound) t.line1[at + 4] = ' ';
  }
  centre(t.line1, modules, return_code);

  if (!all_blank(names.payee)) {
    t.line2.replace(0, 12, "Payee Is?   ");
    place_in_gap(t.line2, pad_to(names.payee, 25), 54);
    std::size_t at = first_of(t.line2, "Payee Is?", 70);
    if (at != kNotFound) t.line2[at + 8] = ' ';
  }
  if (!all_blank(names.purpose)) {
    place_in_gap(t.line2, " This Loan Is For?", 61);
    place_in_gap(t.line2, pad_to(names.purpose, 25), 54);
    std::size_t at = first_of(t.line2, "This Loan Is For?", 62);
    if (at != kNotFound) t.line2.replace(at, 17, "This Loan Is For ");
  }
  // A line that begins with a blank (a purpose without a payee) is left as it
  // is by LQCENTER and prints from column 1.
  centre(t.line2, modules, return_code);
  return t;
}

}  // namespace velcorin
