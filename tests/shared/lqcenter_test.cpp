/*
 * Tests a routine that centres the text in the first W characters of a field, where W is given as
 * three digits, by redistributing the blanks with the odd blank going left. Direct calls are
 * checked, and so is the module wrapper. The wrapper takes the width and the text as two spans and
 * throws logic_error on a wrong argument count or a text shorter than the width.
 */
#include "shared/lqcenter.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/char_record.hpp"

namespace velcorin {
namespace {

// The text is taken by value and the centred copy is returned, so each case compares against its
// own expected string; the return code must be 0 every time.
std::string centred(std::string_view width, std::string text) {
  Lqcenter c;
  EXPECT_EQ(c.center_field(width, text), 0);
  return text;
}

TEST(LqcenterTest, FrameTitles) {
  // 40 minus 27 characters leaves 13 blanks, split 7 to the left and 6 to the right.
  EXPECT_EQ(centred("040", pad_to("Amortization Schedule V2.00", 40)),
            std::string(7, ' ') + "Amortization Schedule V2.00" + std::string(6, ' '));
  EXPECT_EQ(centred("040", pad_to("Taxable Investment V2.00", 40)),
            std::string(8, ' ') + "Taxable Investment V2.00" + std::string(8, ' '));
  EXPECT_EQ(centred("040", pad_to("Non Taxable Investment V2.00", 40)),
            std::string(6, ' ') + "Non Taxable Investment V2.00" + std::string(6, ' '));
}

TEST(LqcenterTest, WidthsAndTexts) {
  struct Case {
    std::string width, before, after;
  } cases[] = {
      {"002", "ab ", "ab "},
      {"000", "a  ", "a  "},
      {"301", pad_to("a", 301), pad_to("a", 301)},
      {"3x0", "a  ", "a  "},
      {"003", "a  ", " a "},
      {"003", "ab ", " ab"},                                // the odd blank goes to the left
      {"040", pad_to(" Title", 40), pad_to(" Title", 40)},  // begins with a blank
      {"005", "abcde", "abcde"},
      {"005", "a b  ", " a b "},  // inner blanks kept
      {"078", pad_to(std::string(77, 'x'), 78), " " + std::string(77, 'x')},
      {"010", std::string(10, ' '), std::string(10, ' ')},
      {"300", pad_to("x", 300), std::string(150, ' ') + "x" + std::string(149, ' ')},
      // Positions after W are never touched.
      {"004", "ab  cd", " ab cd"},
      {"004", "ab  ", " ab "},
  };
  // Width 000, width 301 and a non-digit width leave the text unchanged while 300 still centres;
  // text that already begins with a blank, or fills W, stays where it is.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width + " [" + c.before + "]");
    EXPECT_EQ(centred(c.width, c.before), c.after);
  }
}

TEST(LqcenterTest, ModuleChecksItsArguments) {
  auto m = make_lqcenter_module();
  std::string width = "040", text = pad_to("Taxable Investment V2.00", 40);
  std::span<char> args[] = {width, text};
  EXPECT_EQ(m->call(args), 0);
  EXPECT_EQ(text, std::string(8, ' ') + "Taxable Investment V2.00" + std::string(8, ' '));
  // A single span is too few arguments, and the module throws instead of returning a code.
  EXPECT_THROW(m->call(std::span<const std::span<char>>(args, 1)), std::logic_error);
  std::string short_text = "abc";
  std::span<char> too_short[] = {width, short_text};
  EXPECT_THROW(m->call(too_short), std::logic_error);
}

}  // namespace
}  // namespace velcorin
