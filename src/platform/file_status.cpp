#include "platform/file_status.hpp"

#include <cerrno>

namespace velcorin {

std::string file_status_for_errno(int err) {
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

}  // namespace velcorin
