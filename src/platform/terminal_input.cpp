#include "platform/terminal_input.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

namespace velcorin {
namespace {

constexpr std::int64_t kNsPerMs = 1000000;

std::int64_t to_ms(std::int64_t ns) { return ns / kNsPerMs; }

}  // namespace

TerminalInput::TerminalInput(int fd, bool utf8, const std::vector<KeyString>& terminal_keys,
                             TerminalSignalWatch& signals)
    : fd_(fd), decoder_(utf8, terminal_keys), signals_(signals) {}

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

TerminalInput::Woke TerminalInput::wait(const WaitFor& w, std::vector<DecodedInput>& out) {
  const std::size_t had = out.size();
  for (;;) {
    const bool reading = w.input && !closed_;
    std::int64_t deadline = w.deadline_ns;
    if (reading && decoder_.waiting()) {
      // The decoder counts whole milliseconds of the same clock.
      const std::int64_t rest = decoder_.deadline() * kNsPerMs;
      deadline = deadline == kNoDeadline ? rest : std::min(deadline, rest);
    }
    if (closed_ && w.input && w.writable < 0 && deadline == kNoDeadline) return Woke::Ended;

    pollfd p[3];
    nfds_t n = 0;
    const int wake = signals_.wake_descriptor();
    int at_input = -1, at_out = -1;
    if (wake >= 0) p[n++] = {wake, POLLIN, 0};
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
      const std::int64_t ns = std::max<std::int64_t>(0, deadline - now_ns());
      left = {static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
      timeout = &left;
    }
    const int ready = ppoll(p, n, timeout, nullptr);
    if (ready < 0 && errno != EINTR) {
      // No wait can be had any more: the input counts as ended, so that the
      // run ends as it does at end of input instead of spinning here.
      end_input(out);
      return out.size() != had ? Woke::Input : Woke::Ended;
    }
    // Signals first, in the one place: the pipe emptied, then every flag.
    // An interrupted wait (EINTR) finds them the same way.
    const TerminalSignals s = signals_.take();
    taken_ |= s;

    if (ready > 0 && at_input >= 0 && p[at_input].revents != 0) {
      if (p[at_input].revents & POLLNVAL) {
        end_input(out);
      } else {
        // One block at a time: the console asks for more only when it needs
        // it, so input that nobody reads yet waits in the kernel.
        char buf[4096];
        const ssize_t r = ::read(fd_, buf, sizeof buf);
        if (r > 0)
          decoder_.feed(std::string_view(buf, static_cast<std::size_t>(r)), to_ms(now_ns()), out);
        else if (r == 0 || (errno != EINTR && errno != EAGAIN))
          end_input(out);  // end of file, or the terminal hung up
      }
    }
    if (reading && !closed_) decoder_.expire_if_due(to_ms(now_ns()), out);

    if (out.size() != had) return Woke::Input;
    if (ready > 0 && at_out >= 0 && p[at_out].revents != 0) return Woke::Writable;
    if (s.any()) return Woke::Signal;
    if (w.deadline_ns != kNoDeadline && now_ns() >= w.deadline_ns) return Woke::Deadline;
  }
}

}  // namespace velcorin
