#include "platform/standard_descriptors.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace velcorin {

int fill_closed_standard_descriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // Not close-on-exec: it stands where a standard descriptor belongs. The
    // descriptors below fd are open by now, so the lowest free one is fd.
    if (::open("/dev/null", O_RDWR | O_NOCTTY) < 0) return errno;
  }
  return 0;
}

}  // namespace velcorin
