#pragma once
// The two-character file status that a failed system call gives, the same for
// the scratch file and the printer: "35" not found, "37" permission denied,
// "34" no room, "30" any other failure.

#include <string>

namespace velcorin {

std::string file_status_for_errno(int err);

}  // namespace velcorin
