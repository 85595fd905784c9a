// libFuzzer target for the key decoder: any bytes at all, in two reads cut
// at a point the input chooses. Whatever comes, the sanitizers stay silent,
// the cut changes nothing, and everything decoded is something the programs
// know: printable ASCII, a key:: code, or a mouse event on a real cell.
//
//   cmake -S . -B build-fuzz -DVELCORIN_FUZZ=ON && cmake --build build-fuzz
//   ./build-fuzz/fuzz/key_decoder_fuzz -max_total_time=60

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/console.hpp"
#include "platform/key_decoder.hpp"

namespace {

using velcorin::DecodedInput;
namespace key = velcorin::key;

bool known(const DecodedInput& in) {
  if (in.kind == DecodedInput::Kind::Mouse)
    return in.row0 >= 0 && in.col0 >= 0 && in.mouse_type <= velcorin::mouse_event::kDragged;
  const int k = in.key;
  return (k >= 0x20 && k < 0x7F) || (k >= key::kF1 && k < key::kF1 + key::kFunctionKeys) ||
         k == key::kOther || k == key::kEnter || k == key::kEsc || k == key::kTab ||
         k == key::kBackTab || (k >= key::kUp && k <= key::kRedraw);
}

std::vector<DecodedInput> decode(std::string_view bytes, std::size_t cut, bool utf8) {
  velcorin::KeyDecoder d(utf8);
  std::vector<DecodedInput> out;
  d.feed(bytes.substr(0, cut), 1000, out);
  // Sooner than a sequence may take: the second read continues the first.
  d.feed(bytes.substr(cut), 1000 + velcorin::KeyDecoder::kSequenceMs - 1, out);
  d.expire(out);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const bool utf8 = data[0] & 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::size_t cut = (std::size_t{data[0]} >> 1 << 8 | data[1]) % (bytes.size() + 1);
  const std::vector<DecodedInput> whole = decode(bytes, 0, utf8);
  if (decode(bytes, cut, utf8) != whole) std::abort();
  for (const DecodedInput& in : whole)
    if (!known(in)) std::abort();
  return 0;
}
