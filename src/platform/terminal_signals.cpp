#include "platform/terminal_signals.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace velcorin {
namespace {

// Lock-free, so the handlers may set them and the wait exchange them: an
// exchange cannot lose a signal that comes between reading and clearing.
std::atomic<int> g_resized{0};
std::atomic<int> g_stop{0};
std::atomic<int> g_continued{0};
static_assert(std::atomic<int>::is_always_lock_free);

int g_wake[2] = {-1, -1};
struct sigaction g_previous_winch;
struct sigaction g_previous_tstp;
struct sigaction g_previous_cont;

extern "C" void on_terminal_signal(int sig) {
  const int saved = errno;
  // The flag first, then the byte: whoever empties the pipe before reading
  // the flags either sees this flag or finds this byte still there.
  if (sig == SIGWINCH) g_resized.store(1);
  if (sig == SIGTSTP) g_stop.store(1);
  if (sig == SIGCONT) g_continued.store(1);
  if (g_wake[1] >= 0) {
    const char b = 0;
    [[maybe_unused]] ssize_t n = write(g_wake[1], &b, 1);  // a full pipe wakes anyway
  }
  errno = saved;
}

}  // namespace

TerminalSignalWatch::TerminalSignalWatch() {
  if (g_wake[0] < 0 && pipe2(g_wake, O_NONBLOCK | O_CLOEXEC) != 0) g_wake[0] = g_wake[1] = -1;
  g_resized = g_stop = g_continued = 0;
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = on_terminal_signal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &sa, &g_previous_winch);
  sigaction(SIGCONT, &sa, &g_previous_cont);
  sigaction(SIGTSTP, nullptr, &g_previous_tstp);
  if (g_previous_tstp.sa_handler != SIG_IGN) sigaction(SIGTSTP, &sa, nullptr);
}

TerminalSignalWatch::~TerminalSignalWatch() {
  sigaction(SIGWINCH, &g_previous_winch, nullptr);
  sigaction(SIGTSTP, &g_previous_tstp, nullptr);
  sigaction(SIGCONT, &g_previous_cont, nullptr);
}

int TerminalSignalWatch::wake_descriptor() const { return g_wake[0]; }

TerminalSignals TerminalSignalWatch::take() {
  char buf[64];
  while (g_wake[0] >= 0 && ::read(g_wake[0], buf, sizeof buf) > 0) {
  }
  TerminalSignals s;
  s.resized = g_resized.exchange(0) != 0;
  s.stop = g_stop.exchange(0) != 0;
  s.continued = g_continued.exchange(0) != 0;
  return s;
}

void TerminalSignalWatch::stop_now() {
  struct sigaction dfl;
  std::memset(&dfl, 0, sizeof dfl);
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  struct sigaction ours;
  sigaction(SIGTSTP, &dfl, &ours);
  raise(SIGTSTP);  // returns once continued; SIGCONT has set its flag by then
  sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace velcorin
