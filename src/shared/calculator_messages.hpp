#pragma once
// Messages that more than one calculator gives, word for word the same. Like
// every message of the message line they are 58 characters long.

#include <string_view>

namespace velcorin {

// A computed figure would not fit its record field. Storing it would keep only
// its low digits and show a wrong figure, so the calculator refuses the result
// instead and leaves the input as the user entered it.
inline constexpr std::string_view kResultTooLargeMessage =
    "Result Too Large For Its Field,          Enter To Continue";

}  // namespace velcorin
