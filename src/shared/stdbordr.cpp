/*
 * Builds the four screens of the standard frame once, in the constructor, and shows them on every
 * draw_frame call. They are shown in a fixed order: the cleared screen, the border, the one-blank
 * corner, then the header. The header's eight items are built once, but draw_frame refills six of
 * them from the caller's texts and DATE-BLOCK on every call, while the two labels keep their
 * constructor text. The module adapter checks for five arguments and each argument's minimum
 * length, then passes fixed-width views, so a longer argument is cut to its field.
 */
#include "shared/stdbordr.hpp"

#include <stdexcept>
#include <string>

#include "platform/char_record.hpp"

namespace velcorin {
namespace {

// Code page 437 double-line box characters; the console maps them for the terminal.
constexpr char kTopLeft = '\xC9', kHorizontal = '\xCD', kTopRight = '\xBB', kVertical = '\xBA',
               kLeftTee = '\xCC', kRightTee = '\xB9', kBottomLeft = '\xC8', kBottomRight = '\xBC';

// Frame items carry no display attribute: the border stays in normal intensity.
Item frame_item(int line, int col, std::string value) {
  Item it = text_item(line, col, std::move(value));
  it.display_attr = false;
  return it;
}

// The two end characters around 78 horizontals make 80 characters, spanning columns 1 to 80 of the
// frame.
std::string rule(char left, char right) { return left + std::string(78, kHorizontal) + right; }

// Header item indexes in FRAME-HEADER-SCREEN.
enum HeaderItem : std::size_t {
  kTagItem,
  kTitleItem,
  kDateLabelItem,
  kDateItem,
  kScreenNameItem,
  kLabelItem,
  kTimeLabelItem,
  kTimeItem
};

// With no value the field is all blanks of its width, holding its place until draw_frame fills it.
Item header_item(int line, int col, int width, std::string value = {}) {
  return text_item(line, col, pad_to(value, std::size_t(width)));
}

}  // namespace

Stdbordr::Stdbordr(Console& console) : console_(console) {
  clear_screen_.fg = Color::Green;
  clear_screen_.bg = Color::Black;
  Item clear;
  clear.kind = ItemKind::Clear;
  clear.line = 1;
  clear.col = 1;
  clear.display_attr = false;
  clear_screen_.items.push_back(clear);

  border_screen_.fg = Color::Blue;
  const std::string vertical(1, kVertical);
  border_screen_.items.push_back(frame_item(1, 1, rule(kTopLeft, kTopRight)));
  for (int line : {2, 3}) {
    border_screen_.items.push_back(frame_item(line, 1, vertical));
    border_screen_.items.push_back(frame_item(line, 80, vertical));
  }
  border_screen_.items.push_back(frame_item(4, 1, rule(kLeftTee, kRightTee)));
  for (int line = 5; line <= 24; ++line) {
    border_screen_.items.push_back(frame_item(line, 1, vertical));
    border_screen_.items.push_back(frame_item(line, 80, vertical));
  }
  border_screen_.items.push_back(frame_item(25, 1, rule(kBottomLeft, kBottomRight)));

  corner_screen_.fg = Color::Black;
  corner_screen_.items.push_back(frame_item(3, 79, " "));

  frame_header_screen_.fg = Color::Grey;
  frame_header_screen_.items = {
      header_item(2, 3, kProgramTagSize), header_item(2, 21, kTitleSize),
      header_item(2, 65, 5, "Date:"),     header_item(2, 71, 8),
      header_item(3, 3, kScreenNameSize), header_item(3, 26, kLabelSize),
      header_item(3, 65, 5, "Time:"),     header_item(3, 71, 8),
  };
}

int Stdbordr::draw_frame(std::span<const char, DateBlock::kSize> date_block,
                         std::string_view program_tag, std::string_view screen_name,
                         std::string_view title, std::string_view label) {
  console_.show(clear_screen_);
  console_.show(border_screen_);
  console_.show(corner_screen_);

  auto& items = frame_header_screen_.items;
  // Copies len raw characters from the date block; they are not checked.
  const auto at = [&](std::size_t off, std::size_t len) {
    return std::string(date_block.data() + off, len);
  };
  items[kTagItem].value = pad_to(program_tag, kProgramTagSize);
  items[kTitleItem].value = pad_to(title, kTitleSize);
  // Two characters of each field and two slashes make eight, the width of the date item at column
  // 71.
  items[kDateItem].value = at(DateBlock::kTodayMm, 2) + "/" + at(DateBlock::kTodayDd, 2) + "/" +
                           at(DateBlock::kTodayYy, 2);
  items[kScreenNameItem].value = pad_to(screen_name, kScreenNameSize);
  items[kLabelItem].value = pad_to(label, kLabelSize);
  // HH:MM:SS with the caller's own separators; the hundredths are not shown.
  items[kTimeItem].value = at(DateBlock::kTime, 8);
  console_.show(frame_header_screen_);
  return 0;
}

namespace {

class StdbordrModule : public Module {
 public:
  explicit StdbordrModule(Console& console) : frame_(console) {}
  int call(std::span<const std::span<char>> args) override {
    if (args.size() != 5) throw std::logic_error("STDBORDR takes 5 arguments");
    // Minimum lengths in argument order; a longer argument is accepted, and only its first
    // sizes[i] characters are used.
    const std::size_t sizes[] = {DateBlock::kSize, Stdbordr::kProgramTagSize,
                                 Stdbordr::kScreenNameSize, Stdbordr::kTitleSize,
                                 Stdbordr::kLabelSize};
    for (std::size_t i = 0; i < 5; ++i) {
      if (args[i].size() < sizes[i]) throw std::logic_error("STDBORDR: argument too short");
    }
    const auto text = [&](std::size_t i) { return std::string_view(args[i].data(), sizes[i]); };
    return frame_.draw_frame(
        std::span<const char, DateBlock::kSize>(args[0].data(), DateBlock::kSize), text(1), text(2),
        text(3), text(4));
  }

 private:
  Stdbordr frame_;
};

}  // namespace

std::unique_ptr<Module> make_stdbordr_module(Console& console) {
  return std::make_unique<StdbordrModule>(console);
}

}  // namespace velcorin
