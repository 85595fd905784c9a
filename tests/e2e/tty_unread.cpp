// tty_unread TTY: how many bytes typed into the terminal TTY wait unread in
// its input queue. The terminal throws that queue away when a key that
// signals the program comes (Ctrl-C, Ctrl-\, Ctrl-Z), so the scenario runner
// sends such a key only once the program has read every key before it.

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tty_unread TTY\n");
    return 2;
  }
  // Opened to ask only: no controlling terminal is taken, no read waits.
  const int fd = ::open(argv[1], O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    std::perror(argv[1]);
    return 1;
  }
  int unread = 0;
  if (::ioctl(fd, FIONREAD, &unread) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  std::printf("%d\n", unread);
  return 0;
}
