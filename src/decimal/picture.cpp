#include "decimal/picture.hpp"

#include <string>

namespace velcorin {

namespace {

bool is_digit_place(char c) { return c == '9' || c == 'Z'; }

mpz_class pow10(int n) {
  mpz_class r;
  mpz_ui_pow_ui(r.get_mpz_t(), 10, static_cast<unsigned long>(n));
  return r;
}

}  // namespace

int picture_int_digits(std::string_view picture) {
  int n = 0;
  for (char c : picture) {
    if (c == '.') break;
    if (is_digit_place(c)) ++n;
  }
  return n;
}

int picture_dec_digits(std::string_view picture) {
  auto point = picture.find('.');
  if (point == std::string_view::npos) return 0;
  int n = 0;
  for (char c : picture.substr(point + 1)) {
    if (is_digit_place(c)) ++n;
  }
  return n;
}

std::string edit_number(std::int64_t value_units, int value_decimals, std::string_view picture) {
  const int int_digits = picture_int_digits(picture);
  const int dec_digits = picture_dec_digits(picture);
  const int width = int_digits + dec_digits;

  // The pictures carry no sign place, so only the magnitude is shown. Bring it
  // to the picture's decimals (cutting, never rounding: the caller rounds where
  // the figure calls for it), then keep the low digits that fit.
  mpz_class mag(std::to_string(value_units));
  mag = abs(mag);
  if (value_decimals > dec_digits) {
    mag /= pow10(value_decimals - dec_digits);
  } else if (value_decimals < dec_digits) {
    mag *= pow10(dec_digits - value_decimals);
  }
  mag %= pow10(width);

  if (sgn(mag) == 0 && picture.find('9') == std::string_view::npos) {
    return std::string(picture.size(), ' ');
  }

  std::string digits = mag.get_str(10);
  digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');

  std::string out;
  out.reserve(picture.size());
  std::size_t next = 0;
  // `shown` turns on with the first digit shown; it governs both the leading
  // Z's and the commas. Past the point every digit is shown: suppressing the
  // zeros of the decimals would make 0.0008 read as .8.
  bool shown = false;
  bool after_point = false;
  for (char c : picture) {
    switch (c) {
      case '9':
        out += digits[next++];
        shown = true;
        break;
      case 'Z': {
        char d = digits[next++];
        if (after_point || shown || d != '0') {
          out += d;
          shown = true;
        } else {
          out += ' ';
        }
        break;
      }
      case ',':
        out += shown ? ',' : ' ';
        break;
      case '.':
        out += '.';
        after_point = true;
        shown = true;
        break;
      default:
        out += c;  // a slash or any other insertion character stands as it is
        break;
    }
  }
  return out;
}

Decimal de_edit_number(std::string_view text) {
  std::string int_digits;
  std::string dec_digits;
  bool after_point = false;
  bool negative = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      (after_point ? dec_digits : int_digits) += c;
    } else if (c == '.') {
      after_point = true;  // further points are passed over
    } else if (c == '-') {
      negative = true;
    } else if (i + 1 < text.size()) {
      // CR and DB are taken in either case: a user typing "cr" means the same.
      char a = static_cast<char>(c & ~0x20);
      char b = static_cast<char>(text[i + 1] & ~0x20);
      if ((a == 'C' && b == 'R') || (a == 'D' && b == 'B')) negative = true;
    }
  }
  // Decimals beyond the working precision would be cut by any field anyway.
  if (dec_digits.size() > static_cast<std::size_t>(Decimal::kScale)) {
    dec_digits.resize(static_cast<std::size_t>(Decimal::kScale));
  }
  dec_digits.append(static_cast<std::size_t>(Decimal::kScale) - dec_digits.size(), '0');
  mpz_class units((int_digits.empty() ? std::string("0") : int_digits) + dec_digits, 10);
  if (negative) units = -units;
  return Decimal::from_raw(units);
}

}  // namespace velcorin
