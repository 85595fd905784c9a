// The program's one wait, on a pipe for a terminal: signals that come before
// or during any wait end it and are taken there, none is lost to another,
// and none makes a wait spin.

#include "platform/terminal_input.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "platform/console.hpp"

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

// Two signals a few microseconds apart, sent while the wait blocks: both are
// taken, by one wake-up or two, and no wait sleeps past them. Lost, the second
// would leave the wait asleep until its safety deadline.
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

}  // namespace
}  // namespace velcorin
