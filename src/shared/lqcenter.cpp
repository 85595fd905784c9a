#include "shared/lqcenter.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace velcorin {

int Lqcenter::center_field(std::string_view width, std::span<char> text) {
  if (width.size() != 3) throw std::logic_error("LQCENTER: CENTER-WIDTH must be 3 characters");
  if (width < "003" || width > "300") return 0;
  // A width with a character other than a digit has no value to centre
  // within: the text is left alone, as for any other width we cannot use.
  if (!std::all_of(width.begin(), width.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return 0;
  }
  if (text.empty() || text[0] == ' ') return 0;

  const std::size_t w =
      std::size_t((width[0] - '0') * 100 + (width[1] - '0') * 10 + (width[2] - '0'));
  if (text.size() < w) throw std::logic_error("LQCENTER: CENTER-TEXT shorter than CENTER-WIDTH");

  std::array<char, 300> work_line;
  work_line.fill(' ');
  std::size_t length = w;  // TEXT-LENGTH: position 1 is not blank, so it stops there at the latest
  while (text[length - 1] == ' ') --length;
  const std::size_t spare = w - length;
  // START-POSITION, 0-based: the odd spare blank goes to the left.
  const std::size_t start = spare / 2 + spare % 2;
  std::copy_n(text.begin(), length, work_line.begin() + start);
  std::copy_n(work_line.begin(), w, text.begin());
  return 0;
}

namespace {

class LqcenterModule : public Module {
 public:
  int call(std::span<const std::span<char>> args) override {
    if (args.size() != 2) throw std::logic_error("LQCENTER takes 2 arguments");
    return center_.center_field(std::string_view(args[0].data(), args[0].size()), args[1]);
  }

 private:
  Lqcenter center_;
};

}  // namespace

std::unique_ptr<Module> make_lqcenter_module() { return std::make_unique<LqcenterModule>(); }

}  // namespace velcorin
