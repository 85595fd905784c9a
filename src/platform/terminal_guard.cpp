#include "platform/terminal_guard.hpp"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace velcorin {
namespace {

// Everything the handler touches is prepared before the handlers go in.
constexpr std::size_t kResetMax = 512;
char g_reset[kResetMax];
std::size_t g_reset_len = 0;
termios g_saved;
int g_tty_fd = -1;
int g_out_fd = -1;
volatile sig_atomic_t g_armed = 0;

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void on_fatal_signal(int sig) {
  int saved_errno = errno;
  if (g_armed) {
    g_armed = 0;
    std::size_t done = 0;
    while (done < g_reset_len) {
      ssize_t n = write(g_out_fd, g_reset + done, g_reset_len - done);
      if (n > 0) {
        done += static_cast<std::size_t>(n);
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        break;  // the terminal is gone: nothing more to put back there
      }
    }
    tcsetattr(g_tty_fd, TCSANOW, &g_saved);
  }
  // SA_RESETHAND put the default action back; the signal is blocked while
  // this handler runs, so it is delivered, and kills, once we return.
  raise(sig);
  errno = saved_errno;
}

}  // namespace

void install_terminal_guard(int tty_fd, const termios& saved, int out_fd, std::string reset_bytes) {
  g_armed = 0;
  g_reset_len = std::min(reset_bytes.size(), kResetMax);
  std::memcpy(g_reset, reset_bytes.data(), g_reset_len);
  g_saved = saved;
  g_tty_fd = tty_fd;
  g_out_fd = out_fd;
  g_armed = 1;

  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = on_fatal_signal;
  sigemptyset(&sa.sa_mask);
  for (int s : kSignals) sigaddset(&sa.sa_mask, s);  // one restore, not one per signal
  sa.sa_flags = SA_RESETHAND;
  for (int s : kSignals) {
    // A signal the caller chose to ignore (nohup) stays ignored.
    struct sigaction old;
    if (sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    sigaction(s, &sa, nullptr);
  }
}

void disarm_terminal_guard() { g_armed = 0; }

}  // namespace velcorin
