#pragma once
// Running a piece of a test in a child process: for what changes the whole
// process (a lock held, the user it runs as). The child's result comes back
// as its exit status, so the body returns a small number for the parent to
// check; GoogleTest assertions inside the child would go unseen.

#include <fcntl.h>
#include <grp.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace velcorin::testing {

// Runs body() in a forked child and returns its exit status, or -1 when the
// child did not exit normally.
template <typename F>
int in_child(F body) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int st = 0;
  if (pid < 0 || ::waitpid(pid, &st, 0) != pid || !WIFEXITED(st)) return -1;
  return WEXITSTATUS(st);
}

// Runs body() in a forked child as an ordinary user, in the current
// directory. Permissions do not stop root, so a check that a file or a
// directory without write permission is refused means nothing as root: there
// the child gives the current directory to the user "nobody" (65534, a
// number that needs no entry in the user database) and becomes that user
// before it runs body(), as a user in a directory of their own. Returns the
// exit status, -1 when the child did not exit normally, or 255 when it
// could not drop its privileges.
template <typename F>
int as_ordinary_user(F body) {
  return in_child([&body] {
    if (::geteuid() == 0) {
      constexpr uid_t kNobody = 65534;
      constexpr gid_t kNoGroup = 65534;
      if (::chown(".", kNobody, kNoGroup) != 0 || ::setgroups(0, nullptr) != 0 ||
          ::setgid(kNoGroup) != 0 || ::setuid(kNobody) != 0 || ::geteuid() == 0)
        return 255;
    }
    return body();
  });
}

// For a child that runs a whole program: its standard output becomes a
// pseudo-terminal, as a program refuses to start when its output is not a
// terminal. Returns false when none could be had.
inline bool output_to_pseudo_terminal() {
  const int pty = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (pty < 0 || ::grantpt(pty) != 0 || ::unlockpt(pty) != 0) return false;
  const int tty = ::open(::ptsname(pty), O_RDWR | O_NOCTTY);
  return tty >= 0 && ::dup2(tty, STDOUT_FILENO) >= 0;
}

}  // namespace velcorin::testing
