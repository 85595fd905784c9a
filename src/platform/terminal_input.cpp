#include "platform/terminal_input.hpp"

#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

namespace velcorin {
namespace {

constexpr std::int64_t kNsPerMs = 1000000;

std::int64_t to_ms(std::int64_t ns) { return ns / kNsPerMs; }

// How long the input is not looked at once another job has the terminal.
constexpr std::int64_t kBackgroundPauseNs = 100 * kNsPerMs;

}  // namespace

void program_input_modes(termios& modes) {
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
  modes.c_cc[VMIN] = 0;
  modes.c_cc[VTIME] = 0;
}

TerminalInput::TerminalInput(int fd, bool utf8, const std::vector<KeyString>& terminal_keys,
                             TerminalSignalWatch& signals)
    : fd_(fd), tty_(::isatty(fd) != 0), decoder_(utf8, terminal_keys), signals_(signals) {}

std::int64_t TerminalInput::now_ns() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

TerminalSignals TerminalInput::take_signals() {
  TerminalSignals s = taken_;
  taken_ = {};
  s |= signals_.take();
  return s;
}

void TerminalInput::end_input(std::vector<DecodedInput>& out) {
  closed_ = true;
  decoder_.expire(out);  // what waited for more is all there will be
}

void TerminalInput::read_input(bool hung_up, std::vector<DecodedInput>& out) {
  // One block at a time: the console asks for more only when it needs it,
  // so input that nobody reads yet waits in the kernel.
  char buf[4096];
  if (before_read_) before_read_();
  const ssize_t r = ::read(fd_, buf, sizeof buf);
  if (r > 0) {
    decoder_.feed(std::string_view(buf, static_cast<std::size_t>(r)), to_ms(now_ns()), out);
    return;
  }
  // Nothing: a terminal in the program's modes says so with 0 when the input
  // went again before the read (the terminal throws typed-ahead input away as
  // it sends a Ctrl-Z's SIGTSTP); the wait goes on, and takes the signal.
  // Otherwise 0 is the end of the input (end of file, or the terminal hung
  // up, which the wait reports with the input).
  if (r == 0) {
    if (!tty_ || hung_up) end_input(out);
    return;
  }
  if (errno == EAGAIN || errno == EINTR) return;
  const pid_t fg = errno == EIO ? ::tcgetpgrp(fd_) : -1;
  if (fg > 0 && fg != ::getpgrp()) {
    // Another job has the terminal: the shell took it when a parent that
    // does not exec this program stopped, or the program runs in the
    // background. What is typed is that job's. A stop request of ours is
    // taken at the next wait; otherwise the program stops as a read under
    // the default action of SIGTTIN would stop it (SIGTTIN is blocked here,
    // so the read failed instead). Meanwhile the input is left alone, so that
    // a program that cannot stop (SIGTTIN ignored, an orphaned process group)
    // does not spin on it.
    if (!signals_.stop_pending()) ::raise(SIGTTIN);
    input_paused_until_ns_ = now_ns() + kBackgroundPauseNs;
    return;
  }
  end_input(out);  // the terminal is gone
}

TerminalInput::Woke TerminalInput::wait(const WaitFor& w, std::vector<DecodedInput>& out) {
  const std::size_t had = out.size();
  for (;;) {
    const std::int64_t now = now_ns();
    const bool paused = now < input_paused_until_ns_;
    const bool reading = w.input && !closed_ && !paused;
    std::int64_t deadline = w.deadline_ns;
    const auto at_most = [&deadline](std::int64_t t) {
      deadline = deadline == kNoDeadline ? t : std::min(deadline, t);
    };
    // The decoder counts whole milliseconds of the same clock.
    if (reading && decoder_.waiting()) at_most(decoder_.deadline() * kNsPerMs);
    if (w.input && !closed_ && paused) at_most(input_paused_until_ns_);
    if (closed_ && w.input && w.writable < 0 && deadline == kNoDeadline) return Woke::Ended;
    // A look whether the shell has taken the terminal since the program came
    // back: take() below looks, and the wait goes on unless it has.
    if (w.signals && signals_.foreground_check_at() >= 0) at_most(signals_.foreground_check_at());

    pollfd p[3];
    nfds_t n = 0;
    int at_input = -1, at_out = -1;
    // A Ctrl-Z waits in the kernel, blocked: its descriptor says it came.
    if (w.signals && signals_.stop_descriptor() >= 0)
      p[n++] = {signals_.stop_descriptor(), POLLIN, 0};
    if (reading) {
      at_input = static_cast<int>(n);
      p[n++] = {fd_, POLLIN, 0};
    }
    if (w.writable >= 0) {
      at_out = static_cast<int>(n);
      p[n++] = {w.writable, POLLOUT, 0};
    }
    timespec left{};
    timespec* timeout = nullptr;
    if (deadline != kNoDeadline) {
      const std::int64_t ns = std::max<std::int64_t>(0, deadline - now);
      left = {static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
      timeout = &left;
    }
    // A signal noted since the last take (none should be: handlers run only
    // in here) makes this a look, never a sleep.
    if (w.signals && signals_.noted()) {
      left = {};
      timeout = &left;
    }
    // The terminal's signals reach the program here and nowhere else: the
    // mask lets them in for the length of the wait, and one that came before
    // it ends it at once.
    const int ready = ::ppoll(p, n, timeout, w.signals ? signals_.wait_mask() : nullptr);
    if (ready < 0 && errno != EINTR) {
      // No wait can be had any more: the input counts as ended, so that the
      // run ends as it does at end of input instead of spinning here.
      end_input(out);
      return out.size() != had ? Woke::Input : Woke::Ended;
    }
    const TerminalSignals s = w.signals ? signals_.take() : TerminalSignals{};
    taken_ |= s;

    if (ready > 0 && at_input >= 0 && p[at_input].revents != 0) {
      if (p[at_input].revents & POLLNVAL)
        end_input(out);
      else
        read_input((p[at_input].revents & (POLLHUP | POLLERR)) != 0, out);
    }
    if (reading && !closed_) decoder_.expire_if_due(to_ms(now_ns()), out);

    if (out.size() != had) return Woke::Input;
    if (ready > 0 && at_out >= 0 && p[at_out].revents != 0) return Woke::Writable;
    if (s.any()) return Woke::Signal;
    if (w.deadline_ns != kNoDeadline && now_ns() >= w.deadline_ns) return Woke::Deadline;
  }
}

}  // namespace velcorin
