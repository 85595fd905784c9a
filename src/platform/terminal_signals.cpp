#include "platform/terminal_signals.hpp"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace velcorin {
namespace {

// Lock-free, so the handlers may set them and take() exchange them.
std::atomic<int> g_resized{0};
std::atomic<int> g_stop_noted{0};
std::atomic<int> g_continued{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void on_terminal_signal(int sig) {
  const int saved = errno;
  if (sig == SIGWINCH) g_resized.store(1);
  if (sig == SIGCONT) g_continued.store(1);
  if (sig == SIGTSTP) {
    g_stop_noted.store(1);
    // The request stays with the kernel: raised again, it is pending (the
    // handler blocks it, and so does the mask this handler returns to) until
    // the program lets it through, and a continue that comes first discards
    // it as it would discard the user's own.
    raise(SIGTSTP);
  }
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

}  // namespace

TerminalSignalWatch::TerminalSignalWatch() {
  original_ = current_mask();
  struct sigaction tstp_now {};
  sigaction(SIGTSTP, nullptr, &tstp_now);
  tstp_handled_ = tstp_now.sa_handler != SIG_IGN;

  // Blocked before the handlers are in place, so that no handler ever runs
  // outside the wait.
  blocked_ = original_;
  sigaddset(&blocked_, SIGWINCH);
  sigaddset(&blocked_, SIGCONT);
  sigaddset(&blocked_, SIGTTIN);
  if (tstp_handled_) sigaddset(&blocked_, SIGTSTP);
  wait_mask_ = original_;
  sigdelset(&wait_mask_, SIGWINCH);
  sigdelset(&wait_mask_, SIGCONT);
  if (tstp_handled_) sigdelset(&wait_mask_, SIGTSTP);
  pthread_sigmask(SIG_SETMASK, &blocked_, nullptr);

  g_resized = g_stop_noted = g_continued = 0;
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = on_terminal_signal;
  // One of them per wait: while a handler runs, and until the wait's mask is
  // put back, the others stay pending for the next wait (a SIGTSTP raised
  // again in its handler must not be delivered again at once).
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
}

bool TerminalSignalWatch::noted() const {
  return g_resized.load() != 0 || g_continued.load() != 0 || g_stop_noted.load() != 0;
}

bool TerminalSignalWatch::stop_pending() const {
  if (!tstp_handled_) return false;
  sigset_t pending;
  return ::sigpending(&pending) == 0 && sigismember(&pending, SIGTSTP) == 1;
}

TerminalSignals TerminalSignalWatch::take() {
  TerminalSignals s;
  s.resized = g_resized.exchange(0) != 0;
  s.continued = g_continued.exchange(0) != 0;
  g_stop_noted.exchange(0);
  s.stop = stop_pending();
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
  come_back();
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace velcorin
