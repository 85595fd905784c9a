// The program's one wait, on a pipe or a pseudo-terminal for a terminal:
// signals that come before or during any wait end it and are taken there,
// none is lost to another, none makes a wait spin, and a read after the wait
// never waits.

#include "platform/terminal_input.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <utility>
#include <vector>

#include "platform/console.hpp"
#include "test_support/child.hpp"

namespace velcorin {
namespace {

struct Pipe {
  Pipe() {
    if (::pipe(fd) != 0) std::abort();
  }
  ~Pipe() {
    ::close(fd[0]);
    if (fd[1] >= 0) ::close(fd[1]);
  }
  void send(std::string_view bytes) const {
    ASSERT_EQ(::write(fd[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  int fd[2];
};

std::vector<int> keys_of(const std::vector<DecodedInput>& in) {
  std::vector<int> keys;
  for (const DecodedInput& d : in)
    if (d.kind == DecodedInput::Kind::Key) keys.push_back(d.key);
  return keys;
}

TerminalInput::WaitFor until(std::chrono::milliseconds from_now) {
  TerminalInput::WaitFor w;
  w.deadline_ns = TerminalInput::now_ns() +
                  std::chrono::duration_cast<std::chrono::nanoseconds>(from_now).count();
  return w;
}

// A signal while a lone ESC waits for the rest of its sequence: the wait
// returns for it, the signal is handed over once, and the next wait gives
// the Esc key when the sequence's time is up, instead of returning at once
// for ever.
TEST(TerminalInput, ASignalDuringTheRestOfASequenceIsTakenOnceAndTheEscComes) {
  const int kSignals[] = {SIGWINCH, SIGCONT};
  for (int sig : kSignals) {
    Pipe tty;
    TerminalSignalWatch signals;
    TerminalInput input(tty.fd[0], true, {}, signals);
    std::vector<DecodedInput> got;
    tty.send("\x1b");
    input.wait(until(std::chrono::milliseconds(0)), got);
    ASSERT_TRUE(input.sequence_waiting());
    ::raise(sig);

    TerminalSignals taken;
    int rounds = 0;
    while (input.sequence_waiting() && rounds < 100) {
      input.wait(TerminalInput::WaitFor{}, got);
      taken |= input.take_signals();
      ++rounds;
    }
    EXPECT_LE(rounds, 2) << "signal " << sig;
    EXPECT_EQ(keys_of(got), std::vector<int>{key::kEsc}) << "signal " << sig;
    EXPECT_EQ(taken.resized, sig == SIGWINCH);
    EXPECT_EQ(taken.continued, sig == SIGCONT);
    EXPECT_FALSE(input.take_signals().any()) << "handed over twice";
  }
}

// Two signals a few microseconds apart, sent while the wait blocks or just
// before it: both are taken, by one wake-up or two, and no wait sleeps past
// them. Lost, the second would leave the wait asleep until its safety
// deadline. (The sender thread inherits the blocked mask, so the handlers run
// in the waiting thread, inside its wait, as in the program.)
TEST(TerminalInput, TwoSignalsMicrosecondsApartAreBothTaken) {
  Pipe tty;
  TerminalSignalWatch signals;
  TerminalInput input(tty.fd[0], true, {}, signals);
  std::mt19937 random(20261215);
  for (int round = 0; round < 2000; ++round) {
    const auto delay = std::chrono::microseconds(random() % 200);
    // A sleep would take at least the timer slack (some 50 us): the gap is
    // spun, so that it falls anywhere in the time the wait takes to wake.
    const auto gap = std::chrono::nanoseconds(random() % 20000);
    std::thread sender([&] {
      std::this_thread::sleep_for(delay);
      ::kill(::getpid(), SIGWINCH);
      const auto until = std::chrono::steady_clock::now() + gap;
      while (std::chrono::steady_clock::now() < until) {
      }
      ::kill(::getpid(), SIGCONT);
    });
    TerminalSignals taken;
    const TerminalInput::WaitFor safety = until(std::chrono::seconds(5));
    std::vector<DecodedInput> got;
    while (!(taken.resized && taken.continued) && TerminalInput::now_ns() < safety.deadline_ns) {
      input.wait(safety, got);
      taken |= input.take_signals();
    }
    sender.join();
    // Both taken, and by waits that woke for them: a wait that slept to its
    // safety deadline missed a signal's wake-up.
    ASSERT_LT(TerminalInput::now_ns(), safety.deadline_ns)
        << "round " << round << ": a wake-up was lost";
    ASSERT_TRUE(taken.resized && taken.continued) << "round " << round;
    taken = input.take_signals();  // whatever came after the last wait
  }
}

// A Ctrl-Z that the program's starter chose to ignore (a shell without job
// control) stays ignored: the program cannot be continued by anyone there.
// One that is not ignored is the program's to act on.
TEST(TerminalSignalWatch, CtrlZIgnoredAtTheStartStaysIgnored) {
  for (bool ignored : {true, false}) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::signal(SIGTSTP, ignored ? SIG_IGN : SIG_DFL);
      int code = 0;
      {
        TerminalSignalWatch signals;
        struct sigaction now {};
        ::sigaction(SIGTSTP, nullptr, &now);
        if ((now.sa_handler == SIG_IGN) != ignored) code |= 1;
        ::raise(SIGTSTP);  // not ignored: caught, so the process does not stop
        if (signals.take().stop == ignored) code |= 2;
      }
      struct sigaction after {};
      ::sigaction(SIGTSTP, nullptr, &after);
      if ((after.sa_handler == SIG_IGN) != ignored) code |= 4;
      ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, WUNTRACED), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ignored=" << ignored << ": the child stopped or died";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "ignored=" << ignored;
  }
}

// With the input over, a wait with nothing else to wait for says so at once;
// one with a deadline still sleeps to it (the click reader's timed waits).
TEST(TerminalInput, EndedInputEndsWaitsThatHaveNothingElseToWaitFor) {
  Pipe tty;
  TerminalSignalWatch signals;
  TerminalInput input(tty.fd[0], true, {}, signals);
  tty.send("a\x1b");
  ::close(tty.fd[1]);
  tty.fd[1] = -1;
  std::vector<DecodedInput> got;
  while (input.wait(TerminalInput::WaitFor{}, got) != TerminalInput::Woke::Ended) {
  }
  EXPECT_EQ(keys_of(got), (std::vector<int>{'a', key::kEsc}));
  const std::int64_t start = TerminalInput::now_ns();
  EXPECT_EQ(input.wait(until(std::chrono::milliseconds(30)), got), TerminalInput::Woke::Deadline);
  EXPECT_GE(TerminalInput::now_ns() - start, 30'000'000);
}

// A Ctrl-Z that comes while the wait blocks ends it at once, and the request
// stays with the kernel, pending, until the program lets it through.
TEST(TerminalInput, ACtrlZEndsTheWaitAndStaysPending) {
  Pipe tty;
  TerminalSignalWatch signals;
  TerminalInput input(tty.fd[0], true, {}, signals);
  std::thread sender([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::kill(::getpid(), SIGTSTP);
  });
  std::vector<DecodedInput> got;
  const TerminalInput::WaitFor safety = until(std::chrono::seconds(5));
  const TerminalInput::Woke woke = input.wait(safety, got);
  sender.join();
  EXPECT_EQ(woke, TerminalInput::Woke::Signal);
  EXPECT_LT(TerminalInput::now_ns(), safety.deadline_ns) << "the Ctrl-Z did not end the wait";
  EXPECT_TRUE(input.take_signals().stop);
  EXPECT_TRUE(signals.stop_pending());
}

// CPU time of the calling thread, in nanoseconds.
std::int64_t thread_cpu_ns() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

// Once a signal has been taken, the next wait sleeps to its deadline: a
// signal noted but never cleared, or one left to end every wait again, would
// spin there at full speed.
TEST(TerminalInput, AfterASignalTheNextWaitSleeps) {
  for (int sig : {SIGWINCH, SIGCONT}) {
    Pipe tty;
    TerminalSignalWatch signals;
    TerminalInput input(tty.fd[0], true, {}, signals);
    std::vector<DecodedInput> got;
    ::raise(sig);
    EXPECT_EQ(input.wait(until(std::chrono::seconds(5)), got), TerminalInput::Woke::Signal);
    EXPECT_TRUE(input.take_signals().any());
    const std::int64_t cpu = thread_cpu_ns();
    EXPECT_EQ(input.wait(until(std::chrono::milliseconds(300)), got),
              TerminalInput::Woke::Deadline);
    // Asleep, the wait costs a few microseconds of CPU; spinning, most of the
    // 300 ms even on a busy machine.
    EXPECT_LT(thread_cpu_ns() - cpu, 50'000'000) << "signal " << sig << ": the wait spun";
  }
}

// Signals that the program's parent blocked are let in all the same: the
// program relies on them. With the watch gone, the mask is the parent's
// again.
TEST(TerminalSignalWatch, SignalsTheParentBlockedAreLetIn) {
  const int status = testing::in_child([] {
    sigset_t parents;
    sigemptyset(&parents);
    for (int sig : {SIGWINCH, SIGCONT, SIGTSTP}) sigaddset(&parents, sig);
    ::sigprocmask(SIG_BLOCK, &parents, nullptr);
    ::alarm(20);  // a wait that is never ended dies here
    int code = 0;
    {
      Pipe tty;
      TerminalSignalWatch signals;
      TerminalInput input(tty.fd[0], true, {}, signals);
      std::vector<DecodedInput> got;
      ::raise(SIGWINCH);
      if (input.wait(until(std::chrono::seconds(5)), got) != TerminalInput::Woke::Signal ||
          !input.take_signals().resized)
        code |= 1;
      ::raise(SIGCONT);
      if (input.wait(until(std::chrono::seconds(5)), got) != TerminalInput::Woke::Signal ||
          !input.take_signals().continued)
        code |= 2;
    }
    sigset_t after;
    ::sigprocmask(SIG_BLOCK, nullptr, &after);
    for (int sig : {SIGWINCH, SIGCONT, SIGTSTP})
      if (sigismember(&after, sig) != 1) code |= 4;
    return code;
  });
  EXPECT_EQ(status & 1, 0) << "a resize blocked by the parent did not end the wait";
  EXPECT_EQ(status & 2, 0) << "a continue blocked by the parent did not end the wait";
  EXPECT_EQ(status & 4, 0) << "the parent's mask did not come back";
  EXPECT_NE(status, -1) << "the child did not end";
}

// A Ctrl-Z typed just after a key: the wait finds the key, and before the
// read the terminal throws it away as it sends SIGTSTP. The read must not
// wait for the next key: the wait goes on and reaches its deadline (or, in
// the program, the signal). On a pseudo-terminal in the program's modes.
TEST(TerminalInput, InputThrownAwayBeforeTheReadNeverMakesItWait) {
  const int status = testing::in_child([] {
    ::alarm(10);  // a read that waits for ever dies here
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return 64;
    const int tty = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    if (tty < 0) return 64;
    termios modes{};
    ::tcgetattr(tty, &modes);
    ::cfmakeraw(&modes);
    modes.c_cc[VMIN] = 1;  // as curses leaves them: a read waits for a byte
    program_input_modes(modes);
    ::tcsetattr(tty, TCSANOW, &modes);
    TerminalSignalWatch signals;
    TerminalInput input(tty, true, {}, signals);
    bool throw_away = true;
    input.set_before_read([&] {
      if (std::exchange(throw_away, false)) ::tcflush(tty, TCIFLUSH);
    });
    std::vector<DecodedInput> got;
    if (::write(master, "5", 1) != 1) return 64;
    if (input.wait(until(std::chrono::milliseconds(200)), got) != TerminalInput::Woke::Deadline ||
        !got.empty())
      return 1;
    // The next key still comes: the input goes on after the lost one.
    if (::write(master, "7", 1) != 1) return 64;
    if (input.wait(until(std::chrono::seconds(5)), got) != TerminalInput::Woke::Input ||
        keys_of(got) != std::vector<int>{'7'})
      return 2;
    return 0;
  });
  ASSERT_NE(status, 64) << "no pseudo-terminal to be had";
  EXPECT_NE(status, -1) << "the read waited for a key that was thrown away";
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace velcorin
