#pragma once
// Fixed-layout character records exchanged between modules. Behaviour depends
// on their exact characters (class tests, separators, blanks), so they are kept
// as plain byte arrays with named fields at fixed offsets.

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace velcorin {

template <std::size_t N>
struct CharRecord {
  static constexpr std::size_t kSize = N;
  std::array<char, N> bytes{};

  CharRecord() { bytes.fill(' '); }

  std::span<char> span() { return {bytes.data(), N}; }
  std::string_view view() const { return {bytes.data(), N}; }
  std::string_view field(std::size_t offset, std::size_t len) const {
    return view().substr(offset, len);
  }
  // Writes text at offset, padded with blanks (or cut) to len.
  void set(std::size_t offset, std::size_t len, std::string_view text) {
    for (std::size_t i = 0; i < len; ++i) bytes[offset + i] = i < text.size() ? text[i] : ' ';
  }
  void fill(std::size_t offset, std::size_t len, char c) {
    std::fill_n(bytes.begin() + offset, len, c);
  }
};

// A blank-padded (or cut) copy of text in exactly n characters.
inline std::string pad_to(std::string_view text, std::size_t n) {
  std::string s(text.substr(0, std::min(n, text.size())));
  s.resize(n, ' ');
  return s;
}

}  // namespace velcorin
