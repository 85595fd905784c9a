#include "platform/terminal_guard.hpp"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace velcorin {
namespace {

// Everything the handler touches is prepared before it can run.
constexpr std::size_t kResetMax = 512;
char g_reset[kResetMax];
std::size_t g_reset_len = 0;
termios g_saved;
int g_tty_fd = -1;
int g_out_fd = -1;
volatile sig_atomic_t g_terminal_armed = 0;

char g_scratch_path[PATH_MAX];
volatile sig_atomic_t g_scratch_fd = -1;

bool g_installed = false;

// Every signal whose default action ends the program is caught, so that none
// leaves the terminal raw. Those that a user or the system sends to end it
// (Ctrl-C, Ctrl-\, a closed terminal, a kill, and the timers, user signals and
// real-time signals that nothing here uses, which only a kill can bring) end
// the run as Esc does. A crash, or the CPU limit reached, is a failure.
constexpr int kEndingSignals[] = {
    SIGINT,    SIGTERM,   SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2,
    SIGALRM,   SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
constexpr int kCrashSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE,
                                 SIGILL,  SIGTRAP, SIGSYS, SIGXCPU};

// Which signals end the run (the ending ones and SIGRTMIN to SIGRTMAX, whose
// numbers are known only at run time), set before any handler is installed.
volatile sig_atomic_t g_ends_run[NSIG];

// How long the reset may wait for a terminal that takes nothing: a handler
// that waited for ever would leave the program unkillable but by SIGKILL.
constexpr int kResetPatienceMs = 1000;

void restore_terminal_now() {
  if (!g_terminal_armed) return;
  g_terminal_armed = 0;
  // Stopped output would hold the reset for ever: start it again, as the
  // program is leaving the terminal anyway. An XOFF received (Ctrl-S) is
  // undone by switching flow control off, which the saved modes put back
  // below; a stop made with tcflow, by TCOON.
  termios now;
  if (tcgetattr(g_tty_fd, &now) == 0 && (now.c_iflag & IXON) != 0) {
    now.c_iflag &= ~static_cast<tcflag_t>(IXON);
    tcsetattr(g_tty_fd, TCSANOW, &now);
  }
  tcflow(g_tty_fd, TCOON);
  // A terminal that reads nothing (a hung connection) is given up on after a
  // while without any progress: the writes do not wait, poll does, for a
  // limited time. The descriptor's flags are shared with the shell, so they
  // are put back as they were.
  int flags = fcntl(g_out_fd, F_GETFL);
  if (flags >= 0) fcntl(g_out_fd, F_SETFL, flags | O_NONBLOCK);
  std::size_t done = 0;
  while (done < g_reset_len) {
    ssize_t n = write(g_out_fd, g_reset + done, g_reset_len - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    pollfd room{g_out_fd, POLLOUT, 0};
    if (n < 0 && errno == EAGAIN && poll(&room, 1, kResetPatienceMs) > 0) continue;
    break;  // the terminal is gone or takes nothing: nothing more to put back there
  }
  if (flags >= 0) fcntl(g_out_fd, F_SETFL, flags);
  tcsetattr(g_tty_fd, TCSANOW, &g_saved);
}

// Removes the name only while it leads to the file the run holds: when the
// file was removed by hand and another calculator made a new one, that one's
// file stays. (The name could still change between the look and the unlink;
// nothing safer can be done from a handler.)
void remove_scratch_now() {
  int fd = g_scratch_fd;
  if (fd < 0) return;
  g_scratch_fd = -1;
  struct stat held {};
  struct stat named {};
  if (fstat(fd, &held) == 0 && lstat(g_scratch_path, &named) == 0 && held.st_dev == named.st_dev &&
      held.st_ino == named.st_ino)
    unlink(g_scratch_path);
}

bool ends_the_run(int sig) { return sig > 0 && sig < NSIG && g_ends_run[sig] != 0; }

extern "C" void on_signal(int sig) {
  int saved_errno = errno;
  // The file first: it takes no time, whatever the terminal does.
  if (ends_the_run(sig)) remove_scratch_now();
  restore_terminal_now();
  // SA_RESETHAND put the default action back; the signal is blocked while
  // this handler runs, so it is delivered, and kills (with a core where the
  // default says so), once we return. A crash by a faulting instruction would
  // fault again on return anyway.
  raise(sig);
  errno = saved_errno;
}

}  // namespace

void install_signal_guard() {
  if (g_installed) return;
  g_installed = true;
  // A write to a reader that went away, or past the file size limit (ulimit
  // -f), fails with EPIPE or EFBIG, which the caller reports as that file's
  // failure, instead of killing the program with the terminal left raw.
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);

  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = on_signal;
  // One ending, not one per signal: every other signal waits until the first
  // has ended the program.
  sigfillset(&sa.sa_mask);
  sa.sa_flags = SA_RESETHAND;
  auto install = [&sa](int s) {
    struct sigaction old;
    if (sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) return;
    sigaction(s, &sa, nullptr);
  };
  for (int s : kEndingSignals) g_ends_run[s] = 1;
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) g_ends_run[s] = 1;
  for (int s = 1; s < NSIG; ++s)
    if (g_ends_run[s] != 0) install(s);
  for (int s : kCrashSignals) install(s);
}

void install_terminal_guard(int tty_fd, const termios& saved, int out_fd, std::string reset_bytes) {
  g_terminal_armed = 0;
  g_reset_len = std::min(reset_bytes.size(), kResetMax);
  std::memcpy(g_reset, reset_bytes.data(), g_reset_len);
  g_saved = saved;
  g_tty_fd = tty_fd;
  g_out_fd = out_fd;
  g_terminal_armed = 1;
  install_signal_guard();
}

void disarm_terminal_guard() { g_terminal_armed = 0; }

void guard_scratch_file(const char* path, int fd) {
  if (std::strcmp(path, g_scratch_path) != 0) {
    g_scratch_fd = -1;  // never a descriptor with half a name
    std::size_t len = std::strlen(path);
    if (len >= sizeof g_scratch_path) return;  // a cut name would be another file's
    std::memcpy(g_scratch_path, path, len + 1);
  }
  g_scratch_fd = fd;
}

void unguard_scratch_file() { g_scratch_fd = -1; }

}  // namespace velcorin
