#include "platform/terminal_input.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>

namespace velcorin {
namespace {

// The terminal's signals only set a flag and write one byte to a pipe that
// the input wait also watches, so a wait that began just before the signal
// still wakes; the program acts on the flag where it is safe to:
// - SIGWINCH: the size changed;
// - SIGTSTP (Ctrl-Z): the user asks to stop; the program gives the terminal
//   back as the shell had it, then stops itself;
// - SIGCONT: the program runs again after any stop (also SIGSTOP, SIGTTIN and
//   SIGTTOU, which cannot be caught or stop before anything can be done): the
//   shell has had the terminal meanwhile, and its size may have changed
//   without a word to a stopped program.
int g_wake[2] = {-1, -1};
volatile sig_atomic_t g_resized = 0;
volatile sig_atomic_t g_stop_asked = 0;
volatile sig_atomic_t g_continued = 0;
struct sigaction g_previous_winch;
struct sigaction g_previous_tstp;
struct sigaction g_previous_cont;

void wake() {
  if (g_wake[1] >= 0) {
    const char b = 0;
    [[maybe_unused]] ssize_t n = write(g_wake[1], &b, 1);
  }
}

extern "C" void on_terminal_signal(int sig) {
  const int saved = errno;
  if (sig == SIGWINCH) g_resized = 1;
  if (sig == SIGTSTP) g_stop_asked = 1;
  if (sig == SIGCONT) g_continued = 1;
  wake();
  errno = saved;
}

bool pending() { return g_resized || g_stop_asked || g_continued; }

long now_ms() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1000L + ts.tv_nsec / 1000000L;
}

// The flag tells whether the size changed; the pipe only wakes the wait.
void drain_wake_pipe() {
  char buf[64];
  while (g_wake[0] >= 0 && ::read(g_wake[0], buf, sizeof buf) > 0) {
  }
}

void sleep_ms(int ms) {
  timespec ts{ms / 1000, (ms % 1000) * 1000000L};
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

}  // namespace

TerminalInput::TerminalInput(int fd, bool utf8, const std::vector<KeyString>& terminal_keys)
    : fd_(fd), decoder_(utf8, terminal_keys) {
  if (g_wake[0] < 0 && pipe2(g_wake, O_NONBLOCK | O_CLOEXEC) != 0) g_wake[0] = g_wake[1] = -1;
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = on_terminal_signal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &sa, &g_previous_winch);
  sigaction(SIGCONT, &sa, &g_previous_cont);
  // Ctrl-Z that the caller chose to ignore (a shell without job control)
  // stays ignored: the program cannot be brought back by anyone.
  sigaction(SIGTSTP, nullptr, &g_previous_tstp);
  if (g_previous_tstp.sa_handler != SIG_IGN) sigaction(SIGTSTP, &sa, nullptr);
}

TerminalInput::~TerminalInput() {
  sigaction(SIGWINCH, &g_previous_winch, nullptr);
  sigaction(SIGTSTP, &g_previous_tstp, nullptr);
  sigaction(SIGCONT, &g_previous_cont, nullptr);
}

namespace {

// The flag tells what came; the pipe only woke the wait.
bool take(volatile sig_atomic_t& flag) {
  if (!flag) return false;
  flag = 0;
  drain_wake_pipe();
  return true;
}

}  // namespace

bool TerminalInput::take_resize() { return take(g_resized); }
bool TerminalInput::take_stop_request() { return take(g_stop_asked); }
bool TerminalInput::take_continued() { return take(g_continued); }

void TerminalInput::stop_now() {
  // Stopped by the default action of the same signal, so the shell sees a
  // job stopped by Ctrl-Z; our handler is back once the program runs again.
  struct sigaction dfl;
  std::memset(&dfl, 0, sizeof dfl);
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  struct sigaction ours;
  sigaction(SIGTSTP, &dfl, &ours);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  raise(SIGTSTP);  // returns once continued (SIGCONT has set its flag by then)
  sigaction(SIGTSTP, &ours, nullptr);
  // A process group with no shell to continue it discards the stop: the
  // program then goes on as if continued, giving itself back the terminal.
  g_continued = 1;
}

bool TerminalInput::read(int timeout_ms, std::vector<DecodedInput>& out) {
  if (closed_) {
    // Nothing will come; a polling caller still must not spin.
    if (timeout_ms > 0) sleep_ms(timeout_ms);
    return false;
  }
  const long start = now_ms();
  for (;;) {
    const long now = now_ms();
    int wait = timeout_ms < 0 ? -1 : static_cast<int>(std::max(0L, start + timeout_ms - now));
    if (decoder_.waiting()) {
      // Bytes of a sequence wait: no longer than a sequence takes to arrive.
      const int left = static_cast<int>(std::max<std::int64_t>(0, decoder_.deadline() - now));
      wait = wait < 0 ? left : std::min(wait, left);
    }
    pollfd p[2] = {{fd_, POLLIN, 0}, {g_wake[0], POLLIN, 0}};
    const int n = poll(p, g_wake[0] >= 0 ? 2 : 1, wait);
    if (n < 0 && errno != EINTR) {
      closed_ = true;
      break;
    }
    if (n > 0 && (p[1].revents & POLLIN)) drain_wake_pipe();
    if (pending()) return true;
    if (n > 0 && (p[0].revents & POLLNVAL)) {
      closed_ = true;
      break;
    }
    if (n > 0 && (p[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      // One block at a time: the console asks for more only when it needs
      // it, so input that nobody reads yet waits in the kernel.
      char buf[4096];
      const ssize_t r = ::read(fd_, buf, sizeof buf);
      if (r > 0) {
        decoder_.feed(std::string_view(buf, static_cast<std::size_t>(r)), now_ms(), out);
        if (!out.empty()) return true;
        continue;
      }
      if (r < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      closed_ = true;  // end of file, or the terminal hung up
      break;
    }
    const long later = now_ms();
    const std::size_t had = out.size();
    decoder_.expire_if_due(later, out);
    if (out.size() != had) return true;
    if (timeout_ms >= 0 && later - start >= timeout_ms) return true;
  }
  decoder_.expire(out);
  return !out.empty();
}

}  // namespace velcorin
