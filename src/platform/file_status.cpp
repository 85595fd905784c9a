/*
 * Maps a failed call's errno to the two-character status and writes a buffer out in full, retrying
 * interrupted and partial writes.
 */
#include "platform/file_status.hpp"

#include <unistd.h>

#include <cerrno>
#include <ostream>

namespace velcorin {

std::ostream& operator<<(std::ostream& out, const FileStatus& status) {
  return out << status.text();
}

// Any errno not listed here, including 0, gives "30".
FileStatus file_status_for_errno(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return "35";
    case EACCES:
    case EPERM:
    case EROFS:
      return "37";
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return "34";
    default:
      return "30";
  }
}

int write_fully(int fd, std::string_view bytes, std::optional<off_t> offset) {
  const char* data = bytes.data();
  std::size_t size = bytes.size();
  while (size > 0) {
    const ssize_t n = offset ? ::pwrite(fd, data, size, *offset) : ::write(fd, data, size);
    if (n < 0) {
      // An interrupted call wrote nothing, so the same rest is tried again.
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;
    data += n;
    size -= static_cast<std::size_t>(n);
    // Moving the offset keeps pwrite from overwriting what is written: 10 bytes at 100 with 4
    // written leaves 6 for 104.
    if (offset) *offset += n;
  }
  return 0;
}

}  // namespace velcorin
