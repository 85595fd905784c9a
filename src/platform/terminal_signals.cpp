#include "platform/terminal_signals.hpp"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <string>

#include "platform/terminal_input.hpp"

namespace velcorin {
namespace {

// Lock-free, so the handlers may set them and take() exchange them.
std::atomic<int> g_resized{0};
std::atomic<int> g_continued{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void on_terminal_signal(int sig) {
  const int saved = errno;
  if (sig == SIGWINCH) g_resized.store(1);
  if (sig == SIGCONT) g_continued.store(1);
  // SIGTSTP's handler is only there so that curses, which catches SIGTSTP
  // when it finds the default action, leaves it alone; the signal is blocked
  // whenever this handler is in place. Should it run all the same, the
  // request goes back to the kernel to wait for the program.
  if (sig == SIGTSTP) raise(SIGTSTP);
  errno = saved;
}

sigset_t set_of(std::initializer_list<int> signals) {
  sigset_t s;
  sigemptyset(&s);
  for (int sig : signals) sigaddset(&s, sig);
  return s;
}

sigset_t current_mask() {
  sigset_t s;
  pthread_sigmask(SIG_SETMASK, nullptr, &s);
  return s;
}

// Lets the pending signals of `through` be delivered, at once and with
// nothing else to wait for: a stop signal with its default action stops the
// program here, and the call returns once it is continued (the continue's
// handler runs before it returns).
void let_through(std::initializer_list<int> through) {
  sigset_t mask = current_mask();
  for (int sig : through) sigdelset(&mask, sig);
  const timespec zero{};
  ::ppoll(nullptr, 0, &zero, &mask);
}

bool in_background(int tty_fd) {
  const pid_t fg = ::tcgetpgrp(tty_fd);
  return fg > 0 && fg != ::getpgrp();
}

// How long, and how often, the foreground is looked at after coming back: a
// shell takes the terminal within milliseconds of seeing the stop, unless
// the machine is busy.
constexpr std::int64_t kMs = 1'000'000;
constexpr std::int64_t kCheckSoonFor = 1000 * kMs;
constexpr std::int64_t kCheckSoonEvery = 20 * kMs;
constexpr std::int64_t kCheckFor = 10'000 * kMs;
constexpr std::int64_t kCheckEvery = 200 * kMs;

}  // namespace

TerminalSignalWatch::TerminalSignalWatch() {
  original_ = current_mask();
  struct sigaction tstp_now {};
  sigaction(SIGTSTP, nullptr, &tstp_now);
  tstp_handled_ = tstp_now.sa_handler != SIG_IGN;
  if (tstp_handled_) {
    const sigset_t tstp = set_of({SIGTSTP});
    stop_fd_ = ::signalfd(-1, &tstp, SFD_NONBLOCK | SFD_CLOEXEC);
    if (stop_fd_ < 0)
      throw std::runtime_error(std::string("cannot watch for Ctrl-Z: ") + std::strerror(errno));
  }

  // Blocked before the handlers are in place, so that no handler ever runs
  // outside the wait.
  blocked_ = original_;
  sigaddset(&blocked_, SIGWINCH);
  sigaddset(&blocked_, SIGCONT);
  sigaddset(&blocked_, SIGTTIN);
  if (tstp_handled_) sigaddset(&blocked_, SIGTSTP);
  wait_mask_ = blocked_;
  sigdelset(&wait_mask_, SIGWINCH);
  sigdelset(&wait_mask_, SIGCONT);
  if (sigismember(&original_, SIGTTIN) == 0) sigdelset(&wait_mask_, SIGTTIN);
  pthread_sigmask(SIG_SETMASK, &blocked_, nullptr);

  g_resized = g_continued = 0;
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = on_terminal_signal;
  // One of them per wait: while a handler runs, and until the wait's mask is
  // put back, the others stay pending for the next wait.
  sa.sa_mask = set_of({SIGWINCH, SIGCONT, SIGTSTP, SIGTTIN});
  sa.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &sa, &previous_winch_);
  sigaction(SIGCONT, &sa, &previous_cont_);
  previous_tstp_ = tstp_now;
  if (tstp_handled_) sigaction(SIGTSTP, &sa, nullptr);
}

TerminalSignalWatch::~TerminalSignalWatch() {
  // What came and was not acted on goes with the watch: a stop request left
  // pending would otherwise stop the program with the default action as the
  // mask is put back.
  sigset_t ours = set_of({SIGWINCH, SIGCONT});
  if (tstp_handled_) sigaddset(&ours, SIGTSTP);
  const timespec zero{};
  while (::sigtimedwait(&ours, nullptr, &zero) > 0) {
  }
  sigaction(SIGWINCH, &previous_winch_, nullptr);
  sigaction(SIGTSTP, &previous_tstp_, nullptr);
  sigaction(SIGCONT, &previous_cont_, nullptr);
  pthread_sigmask(SIG_SETMASK, &original_, nullptr);
  if (stop_fd_ >= 0) ::close(stop_fd_);
}

bool TerminalSignalWatch::noted() const { return g_resized.load() != 0 || g_continued.load() != 0; }

bool TerminalSignalWatch::stop_pending() const {
  if (!tstp_handled_) return false;
  sigset_t pending;
  return ::sigpending(&pending) == 0 && sigismember(&pending, SIGTSTP) == 1;
}

TerminalSignals TerminalSignalWatch::take() {
  TerminalSignals s;
  s.resized = g_resized.exchange(0) != 0;
  s.continued = g_continued.exchange(0) != 0;
  s.stop = stop_pending();
  if (check_at_ns_ >= 0) {
    const std::int64_t now = TerminalInput::now_ns();
    if (now >= check_at_ns_) {
      if (in_background(checked_tty_)) {
        s.taken_away = true;
        check_at_ns_ = -1;
      } else {
        const std::int64_t since = now - came_back_ns_;
        check_at_ns_ =
            since >= kCheckFor ? -1 : now + (since < kCheckSoonFor ? kCheckSoonEvery : kCheckEvery);
      }
    }
  }
  return s;
}

void TerminalSignalWatch::leave_and_come_back(int tty_fd, const std::function<void()>& leave,
                                              const std::function<void()>& come_back) {
  const sigset_t ttou = set_of({SIGTTOU});
  sigset_t before;
  pthread_sigmask(SIG_BLOCK, &ttou, &before);
  leave();
  if (tstp_handled_) {
    struct sigaction dfl;
    std::memset(&dfl, 0, sizeof dfl);
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    struct sigaction ours;
    sigaction(SIGTSTP, &dfl, &ours);
    let_through({SIGTSTP, SIGCONT});
    // Back before SIGTSTP is let through again: a Ctrl-Z from now on is
    // pending, and its handler takes it at the next wait.
    sigaction(SIGTSTP, &ours, nullptr);
  }
  // Continued in the background: under the default action the first change
  // of the terminal's modes would stop the program until fg. So it stops
  // here, before it takes the terminal; each continue looks again. A stop
  // that does not happen (SIGTTOU ignored, an orphaned process group) ends
  // the waiting: no continue comes then.
  g_continued = 0;
  while (in_background(tty_fd)) {
    raise(SIGTTOU);  // pending: blocked until let through
    let_through({SIGTTOU, SIGCONT});
    if (g_continued.exchange(0) == 0) break;
  }
  // Coming back is what the continue asked for.
  g_continued = 0;
  const bool foreground = tty_fd >= 0 && !in_background(tty_fd);
  come_back();
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  // Back in the foreground: the shell may yet take the terminal, see
  // foreground_check_at(). A program that could not stop in the background
  // (nothing would continue it) is not looked at again: it would only leave
  // and come back over and over.
  checked_tty_ = tty_fd;
  came_back_ns_ = TerminalInput::now_ns();
  check_at_ns_ = foreground ? came_back_ns_ + kCheckSoonEvery : -1;
}

}  // namespace velcorin
