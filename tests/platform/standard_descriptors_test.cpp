// A closed standard descriptor gets /dev/null, so that no file opened later
// can take its place.

#include "platform/standard_descriptors.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "test_support/child.hpp"
#include "test_support/temp_dir.hpp"

namespace velcorin {
namespace {

using testing::in_child;

bool is_dev_null(int fd) {
  struct stat got {
  }, null{};
  return ::fstat(fd, &got) == 0 && ::stat("/dev/null", &null) == 0 && S_ISCHR(got.st_mode) &&
         got.st_rdev == null.st_rdev;
}

// In a child: closes the descriptors, fills them, and answers 0 when each of
// 0, 1 and 2 is open (the closed ones on /dev/null, readable and writable)
// and a file opened afterwards lands above them; another number names the
// first check that failed.
int closed_then_filled(const std::vector<int>& closed, const char* file) {
  for (int fd : closed) ::close(fd);
  if (fill_closed_standard_descriptors() != 0) return 1;
  for (int fd : closed) {
    if (!is_dev_null(fd)) return 2;
    if ((::fcntl(fd, F_GETFL) & O_ACCMODE) != O_RDWR) return 3;
  }
  for (int fd = 0; fd <= 2; ++fd)
    if (::fcntl(fd, F_GETFD) == -1) return 4;
  const int opened = ::open(file, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  return opened > 2 ? 0 : 5;
}

TEST(StandardDescriptors, ClosedOnesGetDevNullAndLaterFilesLandAboveThem) {
  const testing::TempDir dir;
  const std::string file = (dir.path() / "opened").string();
  const std::vector<std::vector<int>> cases = {{0}, {1}, {2}, {0, 2}, {1, 2}, {0, 1, 2}};
  for (const std::vector<int>& closed : cases) {
    std::string name;
    for (int fd : closed) name += std::to_string(fd) + " ";
    EXPECT_EQ(in_child([&] { return closed_then_filled(closed, file.c_str()); }), 0)
        << "closed: " << name;
  }
}

TEST(StandardDescriptors, OpenOnesAreLeftAlone) {
  EXPECT_EQ(in_child([] {
              int fds[2];
              if (::pipe(fds) != 0 || ::dup2(fds[0], 0) < 0) return 10;
              if (fill_closed_standard_descriptors() != 0) return 1;
              struct stat st {};
              return ::fstat(0, &st) == 0 && S_ISFIFO(st.st_mode) ? 0 : 2;
            }),
            0);
}

}  // namespace
}  // namespace velcorin
