#pragma once
// What the scratch file and the printer share at the system-call level: the
// two-character file status that a failed call gives ("35" not found, "37"
// permission denied, "34" no room, "30" any other failure), and writing a
// buffer out in full.

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace velcorin {

std::string file_status_for_errno(int err);

// Writes all of bytes, at offset when one is given, else at the file's current
// position (or its end, when it was opened to append). A short write is
// retried for the rest, which either completes or reports the real reason
// (ENOSPC, EFBIG, EIO); it is never taken as success. 0 or the errno.
int write_fully(int fd, std::string_view bytes, std::optional<off_t> offset = std::nullopt);

}  // namespace velcorin
