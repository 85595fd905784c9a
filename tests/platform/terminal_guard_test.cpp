// What a signal puts right before the program dies: each case runs in a child
// process that holds a scratch file, arms the terminal restore (its reset
// bytes go into a pipe here) and is then sent the signal.

#include "platform/terminal_guard.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/record_file.hpp"

namespace velcorin {
namespace {

namespace fs = std::filesystem;

constexpr char kReset[] = "<reset>";

// A fresh directory for the scratch file, removed with all in it afterwards.
struct ScratchDir {
  ScratchDir() {
    char templ[] = "/tmp/velcorin-guard-XXXXXX";
    if (::mkdtemp(templ) == nullptr) std::abort();
    dir = templ;
    file = dir / "VELCORIN.DAT";
  }
  ~ScratchDir() { fs::remove_all(dir); }
  fs::path dir, file;
};

struct Ending {
  int status = -1;      // the raw wait status
  std::string written;  // what the child wrote as the terminal reset
};

// Runs in a child: takes the scratch file for a run with its signal guard and
// the terminal restore into a pipe, calls before(), sends itself sig, and
// exits 0 if it lives on.
template <typename F>
Ending signalled(int sig, const fs::path& file, F before) {
  int out[2];
  if (::pipe(out) != 0) return {};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(out[0]);
    rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);  // a crash leaves nothing behind here
    RelativeFile scratch(file.string(), 8);
    if (scratch.acquire() != RelativeFile::Acquire::Ok) ::_exit(90);
    scratch.remove_on_signal();
    termios modes{};
    install_terminal_guard(-1, modes, out[1], kReset);
    before(file, scratch);
    ::raise(sig);
    ::_exit(0);
  }
  ::close(out[1]);
  Ending e;
  // A child that is still there after this long hangs: it is killed, and
  // reads as killed by SIGKILL.
  constexpr int kLimitMs = 20000;
  int waited = 0;
  pollfd pfd{out[0], POLLIN, 0};
  for (;;) {
    int ready = ::poll(&pfd, 1, 100);
    if (ready < 0 && errno == EINTR) continue;
    if (ready > 0) {
      char buf[64];
      ssize_t n = ::read(out[0], buf, sizeof buf);
      if (n <= 0) break;  // the child has gone
      e.written.append(buf, static_cast<std::size_t>(n));
    } else if ((waited += 100) >= kLimitMs) {
      ::kill(pid, SIGKILL);
      break;
    }
  }
  ::close(out[0]);
  ::waitpid(pid, &e.status, 0);
  return e;
}

void nothing(const fs::path&, RelativeFile&) {}

TEST(TerminalGuard, EverySignalThatEndsTheRunRestoresTheTerminalAndDiesOfIt) {
  struct Case {
    int sig;
    bool removes_scratch;
  };
  // The endings a user or the system chooses end the run as Esc does, the
  // unusual ones (a kill -USR1, a timer nobody set) as well; a crash, or a CPU
  // limit reached, leaves the scratch file, as any failure does.
  const Case cases[] = {
      {SIGINT, true},   {SIGTERM, true},  {SIGHUP, true},    {SIGQUIT, true},  {SIGUSR1, true},
      {SIGUSR2, true},  {SIGALRM, true},  {SIGVTALRM, true}, {SIGPROF, true},  {SIGIO, true},
      {SIGPWR, true},   {SIGRTMIN, true}, {SIGRTMAX, true},  {SIGABRT, false}, {SIGSEGV, false},
      {SIGBUS, false},  {SIGFPE, false},  {SIGILL, false},   {SIGTRAP, false}, {SIGSYS, false},
      {SIGXCPU, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(strsignal(c.sig));
    ScratchDir s;
    Ending e = signalled(c.sig, s.file, nothing);
    ASSERT_TRUE(WIFSIGNALED(e.status)) << "status " << e.status;
    EXPECT_EQ(WTERMSIG(e.status), c.sig) << "dies of the signal itself, with its default action";
    EXPECT_EQ(e.written, kReset);
    EXPECT_EQ(fs::exists(s.file), !c.removes_scratch);
  }
}

TEST(TerminalGuard, TheScratchFileIsRemovedOnlyWhileItIsTheOneHeld) {
  ScratchDir s;
  // Removed by hand, and another calculator made its own: that one stays.
  Ending e = signalled(SIGTERM, s.file, [](const fs::path& file, RelativeFile&) {
    fs::remove(file);
    std::ofstream(file) << "another run's records\n";
  });
  EXPECT_TRUE(WIFSIGNALED(e.status));
  EXPECT_TRUE(fs::exists(s.file));
  fs::remove(s.file);

  // Removed by hand, and the next input pass made a new one: the new one goes.
  e = signalled(SIGHUP, s.file, [](const fs::path& file, RelativeFile& scratch) {
    fs::remove(file);
    if (!scratch.open_output().success()) ::_exit(91);
  });
  EXPECT_TRUE(WIFSIGNALED(e.status));
  EXPECT_FALSE(fs::exists(s.file));
}

// Everything the pseudo-terminal's master end has been sent, read once the
// child has gone.
std::string drained(int master) {
  std::string out;
  char buf[64];
  ssize_t n;
  while ((n = ::read(master, buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
  return out;
}

// Output stopped by the program's own terminal, as Ctrl-S does, must not keep
// a signal from ending the run: it is started again and takes the reset.
TEST(TerminalGuard, ATerminalWhoseOutputIsStoppedIsStartedAgainForTheReset) {
  struct Case {
    const char* how;
    void (*stop)(int master, int tty);
  };
  const Case cases[] = {
      {"XOFF typed",
       [](int master, int tty) {
         if (::write(master, "\x13", 1) != 1) ::_exit(92);
         // The terminal reads its input on its own time: once a write that
         // does not wait is refused, output has stopped.
         int probe = ::open(::ttyname(tty), O_WRONLY | O_NONBLOCK | O_NOCTTY);
         for (int i = 0; i < 10000 && ::write(probe, "x", 1) == 1; ++i) ::usleep(1000);
       }},
      {"tcflow(TCOOFF)", [](int, int tty) { ::tcflow(tty, TCOOFF); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    std::string slave = ::ptsname(master);
    ScratchDir s;
    Ending e = signalled(SIGTERM, s.file, [&](const fs::path&, RelativeFile&) {
      int tty = ::open(slave.c_str(), O_RDWR | O_NOCTTY);
      termios modes{};
      if (tty < 0 || ::tcgetattr(tty, &modes) != 0 || !(modes.c_iflag & IXON)) ::_exit(92);
      c.stop(master, tty);
      install_terminal_guard(tty, modes, tty, kReset);
    });
    ASSERT_TRUE(WIFSIGNALED(e.status)) << "status " << e.status;
    EXPECT_EQ(WTERMSIG(e.status), SIGTERM);
    EXPECT_FALSE(fs::exists(s.file));
    std::string shown = drained(master);  // a probe's 'x' may come first
    EXPECT_TRUE(shown.ends_with(kReset)) << shown;
    ::close(master);
  }
}

// Nor may a terminal that reads nothing at all (a hung connection): it is
// given up on, and the scratch file goes all the same.
TEST(TerminalGuard, ATerminalThatReadsNothingIsGivenUpOn) {
  ScratchDir s;
  Ending e = signalled(SIGTERM, s.file, [](const fs::path&, RelativeFile&) {
    int full[2];
    if (::pipe2(full, O_NONBLOCK) != 0) ::_exit(92);
    while (::write(full[1], "x", 1) == 1) {
    }
    ::fcntl(full[1], F_SETFL, 0);  // waiting again, as a terminal does
    termios modes{};
    install_terminal_guard(-1, modes, full[1], kReset);
  });
  ASSERT_TRUE(WIFSIGNALED(e.status)) << "status " << e.status;
  EXPECT_EQ(WTERMSIG(e.status), SIGTERM);
  EXPECT_FALSE(fs::exists(s.file));
}

TEST(TerminalGuard, AnIgnoredSignalStaysIgnored) {
  ScratchDir s;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction old {};
  ::sigaction(SIGHUP, &ignore, &old);  // as nohup leaves it; the child inherits it
  Ending e = signalled(SIGHUP, s.file, nothing);
  ::sigaction(SIGHUP, &old, nullptr);
  ASSERT_TRUE(WIFEXITED(e.status));
  EXPECT_EQ(WEXITSTATUS(e.status), 0);
  EXPECT_EQ(e.written, "");
  EXPECT_TRUE(fs::exists(s.file));
}

// A write that the system refuses with a signal (a reader that went away, a
// file past the size limit of `ulimit -f`) fails instead, with the reason,
// for the caller to report: the program is not killed with the terminal raw.
TEST(TerminalGuard, AWriteRefusedBySignalFailsInsteadOfKilling) {
  struct Case {
    const char* what;
    int (*write)(const fs::path& dir);  // the errno of a write that failed
  };
  const Case cases[] = {
      {"a reader that left",
       [](const fs::path&) {
         int p[2];
         if (::pipe(p) != 0) return 0;
         ::close(p[0]);
         return ::write(p[1], "x", 1) < 0 ? errno : 0;
       }},
      {"a file past the size limit",
       [](const fs::path& dir) {
         int fd = ::open((dir / "LPT1").c_str(), O_WRONLY | O_CREAT, 0644);
         rlimit one_byte{1, 1};
         if (fd < 0 || ::setrlimit(RLIMIT_FSIZE, &one_byte) != 0) return 0;
         return ::pwrite(fd, "xy", 2, 1) < 0 ? errno : 0;
       }},
  };
  const int expected[] = {EPIPE, EFBIG};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].what);
    ScratchDir s;
    pid_t pid = ::fork();
    if (pid == 0) {
      install_signal_guard();
      ::_exit(cases[i].write(s.dir) == expected[i] ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

}  // namespace
}  // namespace velcorin
