// Stopping and coming back, as the shell and the kernel see it: each case
// runs the program's side in a child process in a process group of its own
// (as a job of a shell), and the test, as the shell, watches it stop and
// continues it. The child writes a letter as it leaves the screen (L) and as
// it comes back (B), so that each stop can be checked to come after leaving.

#include "platform/terminal_signals.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/terminal_input.hpp"

namespace velcorin {
namespace {

using Clock = std::chrono::steady_clock;

void say(int fd, char c) { [[maybe_unused]] ssize_t n = ::write(fd, &c, 1); }

void drain(int fd, std::string& into) {
  char buf[64];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) into.append(buf, static_cast<std::size_t>(n));
}

// Waits up to 10 s for pid to stop or end; -1 when it did neither.
int wait_stopped_or_ended(pid_t pid) {
  const auto until = Clock::now() + std::chrono::seconds(10);
  while (Clock::now() < until) {
    int st = 0;
    const pid_t r = ::waitpid(pid, &st, WUNTRACED | WNOHANG);
    if (r == pid) return st;
    if (r < 0) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return -1;
}

struct Watched {
  std::vector<int> stops;           // the signal of each stop, in order
  std::vector<std::string> before;  // what the child had written at each stop
  std::string log;                  // all it wrote
  int exit_code = -1;               // -1: it did not end by exit in time
};

// Runs body(log) in a child of a process group of its own. Its parent, this
// test, is in another group of the same session, so the group is not
// orphaned and stop signals stop it as they stop a job. Each stop is
// continued with SIGCONT.
template <typename Body>
Watched watch_child(Body body) {
  Watched w;
  int log[2];
  if (::pipe2(log, O_CLOEXEC) != 0) return w;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(log[0]);
    ::setpgid(0, 0);
    ::_exit(body(log[1]));
  }
  ::close(log[1]);
  ::setpgid(pid, pid);
  ::fcntl(log[0], F_SETFL, O_NONBLOCK);
  for (;;) {
    const int st = wait_stopped_or_ended(pid);
    drain(log[0], w.log);
    if (st == -1) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
      break;
    }
    if (WIFSTOPPED(st)) {
      w.stops.push_back(WSTOPSIG(st));
      w.before.push_back(w.log);
      ::kill(pid, SIGCONT);
      continue;
    }
    if (WIFEXITED(st)) w.exit_code = WEXITSTATUS(st);
    break;
  }
  ::close(log[0]);
  return w;
}

// The program's side: its terminal's signals are watched; leave and come
// back only write their letters (no terminal here: tty -1 is never taken by
// another job).
struct Program {
  explicit Program(int log) : log(log) {}
  // A wait, and what the console does after it: acts on what the signals
  // asked.
  TerminalSignals act() {
    wait_a_moment();
    const TerminalSignals s = std::exchange(taken, {});
    if (s.stop || s.continued) watch.leave_and_come_back(-1, leave, come_back);
    return s;
  }
  // A wait of the program's, for nothing but its signals.
  void wait_a_moment() {
    TerminalInput input(-1, false, {}, watch);
    TerminalInput::WaitFor w;
    w.input = false;
    w.deadline_ns = TerminalInput::now_ns() + 50'000'000;
    std::vector<DecodedInput> got;
    input.wait(w, got);
    taken |= input.take_signals();
  }
  int log;
  TerminalSignalWatch watch;
  TerminalSignals taken;
  std::function<void()> leave = [this] { say(log, 'L'); };
  std::function<void()> come_back = [this] { say(log, 'B'); };
};

struct OrderCase {
  const char* name;
  std::vector<int> signals;  // sent to itself in this order before the program acts
  bool through_a_wait;       // the first one is taken by a wait before the others come
  std::size_t stops;         // how often the program stops (by SIGTSTP)
  const char* log;
};

// A stop and a continue close together: the order in which they came decides,
// as it does under the default actions. A stop followed by a continue leaves
// the program running (it still gives the terminal back and takes it again:
// the shell may have had it); a continue followed by a stop leaves it stopped,
// having left the screen first.
TEST(TerminalSignalWatch, TheOrderOfAStopAndAContinueDecides) {
  const OrderCase cases[] = {
      {"stop then continue", {SIGTSTP, SIGCONT}, false, 0, "LB"},
      {"stop taken by a wait, then continue", {SIGTSTP, SIGCONT}, true, 0, "LB"},
      {"continue then stop", {SIGCONT, SIGTSTP}, false, 1, "LB"},
      {"continue taken by a wait, then stop", {SIGCONT, SIGTSTP}, true, 1, "LB"},
      {"stop alone", {SIGTSTP}, false, 1, "LB"},
      {"stop, continue, stop", {SIGTSTP, SIGCONT, SIGTSTP}, false, 1, "LB"},
  };
  for (const OrderCase& c : cases) {
    const Watched w = watch_child([&c](int log) {
      Program p(log);
      for (std::size_t i = 0; i < c.signals.size(); ++i) {
        ::kill(::getpid(), c.signals[i]);
        if (i == 0 && c.through_a_wait) p.wait_a_moment();
      }
      p.act();
      return 0;
    });
    EXPECT_EQ(w.exit_code, 0) << c.name;
    EXPECT_EQ(w.stops.size(), c.stops) << c.name;
    for (std::size_t i = 0; i < w.stops.size(); ++i) {
      EXPECT_EQ(w.stops[i], SIGTSTP) << c.name;
      EXPECT_EQ(w.before[i], "L") << c.name << ": stopped before leaving the screen";
    }
    EXPECT_EQ(w.log, c.log) << c.name;
  }
}

// A continue that comes while the program is leaving the screen (fg typed at
// once, under a parent that stopped first): the program does not stop itself
// afterwards, which would leave it stopped in the foreground for good.
TEST(TerminalSignalWatch, AContinueWhileLeavingMeansNoStop) {
  const Watched w = watch_child([](int log) {
    Program p(log);
    p.leave = [log] {
      say(log, 'L');
      ::kill(::getpid(), SIGCONT);
    };
    ::kill(::getpid(), SIGTSTP);
    p.act();
    return 0;
  });
  EXPECT_EQ(w.exit_code, 0);
  EXPECT_TRUE(w.stops.empty()) << "stopped after the continue had come";
  EXPECT_EQ(w.log, "LB");
}

// A Ctrl-Z that comes just after the continue, while the program comes back,
// is kept: it stops the program again at its next look at the signals, after
// leaving the screen. And every later Ctrl-Z is the program's own to act on,
// not one that stops it with the default action in the middle of its screen.
TEST(TerminalSignalWatch, AStopAfterTheContinueIsKept) {
  const Watched w = watch_child([](int log) {
    Program p(log);
    bool first = true;
    p.come_back = [&] {
      say(log, 'B');
      if (std::exchange(first, false)) ::kill(::getpid(), SIGTSTP);  // Ctrl-Z just after fg
    };
    ::kill(::getpid(), SIGTSTP);
    p.act();                      // stops; comes back with a new Ctrl-Z typed
    if (!p.act().stop) return 2;  // that one is kept, and stops again
    ::kill(::getpid(), SIGTSTP);  // a third, while the program waits
    if (!p.act().stop) return 3;
    return 0;
  });
  EXPECT_EQ(w.exit_code, 0);
  ASSERT_EQ(w.stops.size(), 3u);
  EXPECT_EQ(w.before, (std::vector<std::string>{"L", "LBL", "LBLBL"}))
      << "a stop that did not come after leaving the screen";
  EXPECT_EQ(w.log, "LBLBLB");
}

// Once the program has stopped and come back, its next wait sleeps: a stop
// request still noted, or still pending, would end every wait at once.
TEST(TerminalSignalWatch, AfterAStopTheNextWaitSleeps) {
  const Watched w = watch_child([](int log) {
    Program p(log);
    ::kill(::getpid(), SIGTSTP);
    p.act();
    timespec before{}, after{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &before);
    TerminalInput input(-1, false, {}, p.watch);
    TerminalInput::WaitFor wait;
    wait.input = false;
    wait.deadline_ns = TerminalInput::now_ns() + 300'000'000;
    std::vector<DecodedInput> got;
    if (input.wait(wait, got) != TerminalInput::Woke::Deadline) return 1;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &after);
    const long cpu_ns =
        (after.tv_sec - before.tv_sec) * 1'000'000'000L + after.tv_nsec - before.tv_nsec;
    return cpu_ns < 50'000'000 ? 0 : 2;  // asleep: microseconds; spinning: most of 300 ms
  });
  EXPECT_EQ(w.stops.size(), 1u);
  EXPECT_EQ(w.exit_code, 0) << "1: a wait ended for a signal already acted on; 2: it spun";
}

// Runs shell(tty) as a shell would run: in a child that leads a session of
// its own with a pseudo-terminal as its terminal, handing the terminal round
// to its jobs. Returns what shell returned; 64 when no pseudo-terminal could
// be had.
template <typename Shell>
int as_a_shell(Shell shell) {
  const pid_t session = ::fork();
  if (session < 0) return 64;
  if (session == 0) {
    ::setsid();
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) ::_exit(64);
    const int tty = ::open(::ptsname(master), O_RDWR);
    if (tty < 0 || ::ioctl(tty, TIOCSCTTY, 0) != 0) ::_exit(64);
    ::signal(SIGTTOU, SIG_IGN);
    ::_exit(shell(tty));
  }
  int st = 0;
  if (::waitpid(session, &st, 0) != session || !WIFEXITED(st)) return 65;
  return WEXITSTATUS(st);
}

// In the background of its terminal (the shell took it when the parent
// stopped), leaving the screen and coming back change the terminal's modes
// and are not stopped by SIGTTOU: the program stops by the user's Ctrl-Z.
// Continued in the background (bg), it stops as SIGTTOU's default would stop
// it, before it takes the terminal; brought to the foreground (fg), it comes
// back.
TEST(TerminalSignalWatch, LeavingFromTheBackgroundAndComingBackInTheForeground) {
  const int code = as_a_shell([](int tty) {
    // The program is a background job.
    int log[2];
    if (::pipe(log) != 0) ::_exit(64);
    const pid_t job = ::fork();
    if (job == 0) {
      ::signal(SIGTTOU, SIG_DFL);
      ::close(log[0]);
      ::setpgid(0, 0);
      TerminalSignalWatch watch;
      const auto touch = [tty] {
        termios t{};
        ::tcgetattr(tty, &t);
        ::tcsetattr(tty, TCSANOW, &t);
      };
      ::kill(::getpid(), SIGTSTP);
      if (!watch.take().stop) ::_exit(1);
      watch.leave_and_come_back(
          tty,
          [&] {
            touch();
            say(log[1], 'L');
          },
          [&] {
            touch();
            say(log[1], 'B');
          });
      ::_exit(0);
    }
    ::close(log[1]);
    ::setpgid(job, job);
    ::fcntl(log[0], F_SETFL, O_NONBLOCK);
    std::string said;
    int code = 0;
    // 1: the Ctrl-Z, after leaving.
    int st = wait_stopped_or_ended(job);
    drain(log[0], said);
    if (!WIFSTOPPED(st) || WSTOPSIG(st) != SIGTSTP || said != "L") code |= 2;
    // 2: bg: continued in the background, it waits for the terminal.
    ::kill(job, SIGCONT);
    st = wait_stopped_or_ended(job);
    drain(log[0], said);
    if (!WIFSTOPPED(st) || WSTOPSIG(st) != SIGTTOU || said != "L") code |= 4;
    // 3: fg: it comes back.
    ::tcsetpgrp(tty, job);
    ::kill(job, SIGCONT);
    st = wait_stopped_or_ended(job);
    if (st == -1 || WIFSTOPPED(st)) {
      ::kill(job, SIGKILL);
      code |= 8;
    } else if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) {
      code |= 16;
    }
    drain(log[0], said);
    if (said != "LB") code |= 32;
    return code;
  });
  ASSERT_NE(code, 64) << "no pseudo-terminal to be had";
  EXPECT_EQ(code & 2, 0) << "the Ctrl-Z did not stop the program after it left";
  EXPECT_EQ(code & 4, 0) << "continued in the background, it did not wait for fg";
  EXPECT_EQ(code & 8, 0) << "after fg, the program stayed stopped";
  EXPECT_EQ(code & 16, 0) << "the program did not end well";
  EXPECT_EQ(code & 32, 0) << "it did not leave and come back once each";
}

// A stop that a continue followed at once: the shell saw the stop, but takes
// the terminal only after the program has come back in the foreground and
// waits. The program must find out that the terminal is gone, leave it
// again, and wait, stopped, for fg, instead of waiting in the background
// where nothing reaches it.
TEST(TerminalSignalWatch, TheTerminalTakenAfterComingBackIsNoticed) {
  const int code = as_a_shell([](int tty) {
    int log[2];
    int go[2];
    if (::pipe(log) != 0 || ::pipe(go) != 0) return 64;
    const pid_t job = ::fork();
    if (job == 0) {
      ::signal(SIGTTOU, SIG_DFL);
      ::close(log[0]);
      ::close(go[1]);
      ::setpgid(0, 0);
      char c;
      if (::read(go[0], &c, 1) != 1) ::_exit(1);  // in the foreground
      TerminalSignalWatch watch;
      const auto leave = [&] { say(log[1], 'L'); };
      const auto come_back = [&] { say(log[1], 'B'); };
      ::kill(::getpid(), SIGTSTP);
      if (!watch.take().stop) ::_exit(1);
      watch.leave_and_come_back(tty, leave, come_back);
      // The program's wait, as long as the test allows.
      TerminalInput input(-1, false, {}, watch);
      TerminalInput::WaitFor w;
      w.input = false;
      w.deadline_ns = TerminalInput::now_ns() + 5'000'000'000;
      std::vector<DecodedInput> got;
      while (input.wait(w, got) == TerminalInput::Woke::Signal) {
        const TerminalSignals s = input.take_signals();
        if (s.stop || s.continued || s.taken_away) watch.leave_and_come_back(tty, leave, come_back);
        if (s.taken_away) ::_exit(0);
      }
      ::_exit(2);  // still waiting at the deadline
    }
    ::close(log[1]);
    ::close(go[0]);
    ::setpgid(job, job);
    ::tcsetpgrp(tty, job);
    say(go[1], 'g');
    ::fcntl(log[0], F_SETFL, O_NONBLOCK);
    std::string said;
    int code = 0;
    // The Ctrl-Z; the continue comes before the shell takes the terminal.
    int st = wait_stopped_or_ended(job);
    if (!WIFSTOPPED(st) || WSTOPSIG(st) != SIGTSTP) code |= 2;
    ::kill(job, SIGCONT);
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (said != "LB" && Clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      drain(log[0], said);
    }
    // Back in the foreground and waiting; now the shell takes the terminal.
    ::tcsetpgrp(tty, ::getpgrp());
    st = wait_stopped_or_ended(job);
    drain(log[0], said);
    if (!WIFSTOPPED(st) || WSTOPSIG(st) != SIGTTOU || said != "LBL") code |= 4;
    // fg.
    ::tcsetpgrp(tty, job);
    ::kill(job, SIGCONT);
    st = wait_stopped_or_ended(job);
    if (st == -1 || WIFSTOPPED(st)) ::kill(job, SIGKILL);
    if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) code |= 8;
    drain(log[0], said);
    if (said != "LBLB") code |= 16;
    return code;
  });
  ASSERT_NE(code, 64) << "no pseudo-terminal to be had";
  EXPECT_EQ(code & 2, 0) << "the Ctrl-Z did not stop the program";
  EXPECT_EQ(code & 4, 0) << "the program did not leave and stop once the terminal was taken";
  EXPECT_EQ(code & 8, 0) << "after fg, the program did not come back and end";
  EXPECT_EQ(code & 16, 0) << "it did not leave and come back twice";
}

}  // namespace
}  // namespace velcorin
