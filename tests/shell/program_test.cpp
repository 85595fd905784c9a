// The calculator program around the shell: what a run leaves behind when it
// cannot take the terminal, and what it says when its scratch file cannot be
// removed at its end.

#include "shell/program.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "fake_calculator.hpp"
#include "platform/run.hpp"
#include "platform/virtual_console.hpp"
#include "test_support/child.hpp"
#include "test_support/temp_dir.hpp"

namespace velcorin::testing {
namespace {

namespace fs = std::filesystem;

// curses can still fail to start after the terminal was found fit (a screen
// too large to hold, no memory left): the scratch file made for the run goes,
// as for any terminal that cannot be driven, and one line says why.
TEST(Program, ARunThatCannotTakeTheTerminalLeavesNoScratchFile) {
  TempDir dir;
  int status = in_child([] {
    ::setenv("TERM", "xterm", 1);  // a terminal that passes the check
    if (!output_to_pseudo_terminal()) return 91;
    std::FILE* err = std::freopen("err.txt", "w", stderr);
    if (err == nullptr) return 90;
    FakeCalculator calc;
    return run_program(calc, "lqvfake", []() -> std::unique_ptr<Console> {
      throw std::runtime_error("cannot drive this terminal");
    });
  });
  EXPECT_EQ(status, 255);
  EXPECT_FALSE(fs::exists("VELCORIN.DAT"));
  EXPECT_EQ(read_file("err.txt"), "lqvfake: cannot drive this terminal\n");
}

// The events of a run that ends one way or another, as a user makes them: each
// one after the one before, late enough for the click reader to take it.
struct Ending {
  const char* what;
  void (*script)(VirtualConsole& c, long& t);
  int status;
};

void enter_three(VirtualConsole& c, long&) {
  c.push_text("3");
  c.push_key(key::kEnter);
}

const Ending kEndings[] = {
    {"Exit on the menu",
     [](VirtualConsole& c, long& t) {
       enter_three(c, t);
       c.push_key('e', t += 200);
     },
     25},
    {"Esc on the input screen", [](VirtualConsole& c, long&) { c.push_key(key::kEsc); }, 0},
    {"Esc at the notice that asks for a larger terminal",
     [](VirtualConsole& c, long& t) {
       enter_three(c, t);
       c.push_click(24, 14, t += 200);  // no command: the menu waits on
       c.push_resize(20, 80, t += 200);
       c.push_key(key::kEsc, t += 200);
     },
     0},
    {"the end of the input", [](VirtualConsole&, long&) {}, 0},
};

// Runs calc's program on a virtual console scripted by ending; stderr goes
// to err.txt, where the terminal's restore writes "restored" so that the order
// of the two shows. For a child process.
int run_to(Calculator& calc, const Ending& ending) {
  ::setenv("TERM", "xterm", 1);  // a terminal that passes the check
  if (!output_to_pseudo_terminal()) return 92;
  if (std::freopen("err.txt", "w", stderr) == nullptr) return 90;
  return run_program(calc, "lqvfake", [&ending]() -> std::unique_ptr<Console> {
    set_terminal_restorer([] {
      std::fputs("restored\n", stderr);
      std::fflush(stderr);
    });
    auto console = std::make_unique<VirtualConsole>();
    console->set_date("260615");
    long t = console->now();
    ending.script(*console, t);
    return console;
  });
}

// A directory where the scratch file cannot be removed (read-only to an
// ordinary user): every way the run ends says so, once the terminal is given
// back, and keeps its status.
TEST(Program, AScratchFileThatCannotBeRemovedIsReportedAtEveryEnding) {
  for (const Ending& ending : kEndings) {
    SCOPED_TRACE(ending.what);
    TempDir dir;
    int status = as_ordinary_user([&ending] {
      // Made beforehand: the read-only directory can take no new file.
      { std::ofstream("VELCORIN.DAT") << "left from before\n"; }
      { std::ofstream("err.txt"); }
      if (::chmod(".", 0555) != 0) return 91;
      FakeCalculator calc;
      return run_to(calc, ending);
    });
    EXPECT_EQ(status, ending.status);
    EXPECT_EQ(read_file("err.txt"),
              "restored\nlqvfake: cannot remove \"VELCORIN.DAT\": Permission denied\n");
    EXPECT_TRUE(fs::exists("VELCORIN.DAT"));
  }
}

// A scratch file that is already gone, or whose name now leads to another
// calculator's file (left alone on purpose), is nothing to report.
TEST(Program, AScratchFileNotOursToRemoveIsNoFailure) {
  struct Case {
    const char* what;
    void (*meanwhile)();
    bool left;
  };
  const Case cases[] = {
      {"removed by hand", [] { fs::remove("VELCORIN.DAT"); }, false},
      {"replaced by another calculator's file",
       [] {
         fs::remove("VELCORIN.DAT");
         std::ofstream("VELCORIN.DAT") << "another run's records\n";
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    // The calculator's computation is where the file changes under the run.
    struct Meddling : FakeCalculator {
      void (*meanwhile)() = nullptr;
      void after_compute() override {
        FakeCalculator::after_compute();
        meanwhile();
      }
    };
    int status = in_child([&c] {
      Meddling calc;
      calc.meanwhile = c.meanwhile;
      return run_to(calc, kEndings[0]);  // Exit on the menu
    });
    EXPECT_EQ(status, 25);
    EXPECT_EQ(read_file("err.txt"), "restored\n");
    EXPECT_EQ(fs::exists("VELCORIN.DAT"), c.left);
  }
}

// A name that is not a file of its own is refused at start, and when it is
// put in place of the scratch file during the run, at the next input pass; the
// write that follows ends the run as a file error. Both say why in the same
// words, whatever the errno behind them.
TEST(Program, AScratchFileRefusedDuringTheRunGivesTheReasonGivenAtStart) {
  struct Case {
    const char* what;
    void (*make)();  // puts it at VELCORIN.DAT, where nothing is
    const char* reason;
  };
  std::vector<Case> cases = {
      {"a FIFO", [] { ::mkfifo("VELCORIN.DAT", 0644); }, "it is a FIFO, not a regular file"},
      {"a symbolic link", [] { fs::create_symlink("precious", "VELCORIN.DAT"); },
       "it is a symbolic link, not a regular file"},
      {"a hard link", [] { fs::create_hard_link("precious", "VELCORIN.DAT"); },
       "it has more than one link (a hard link), not a file of its own"},
      {"a directory", [] { fs::create_directory("VELCORIN.DAT"); },
       "it is a directory, not a regular file"},
  };
  // Only root can give a file away.
  if (::geteuid() == 0)
    cases.push_back({"another user's file",
                     [] {
                       { std::ofstream("VELCORIN.DAT") << "nobody's records\n"; }
                       if (::chown("VELCORIN.DAT", 65534, 65534) != 0) std::abort();
                     },
                     "it belongs to another user, not a file of its own"});
  // Change on the menu, then Enter on the input screen: the computation's
  // first write meets the refused open.
  const Ending change_and_compute = {"Change, then a computation",
                                     [](VirtualConsole& c, long& t) {
                                       enter_three(c, t);
                                       c.push_key('c', t += 200);
                                       c.push_key(key::kEnter, t += 200);
                                     },
                                     255};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      TempDir dir;
      { std::ofstream("precious") << "someone's data\n"; }
      c.make();
      int status = in_child([] {
        FakeCalculator calc;
        const int st = run_to(calc, kEndings[0]);
        std::fflush(stderr);  // the child ends with _exit, which flushes nothing
        return st;
      });
      EXPECT_EQ(status, 255);
      EXPECT_EQ(read_file("err.txt"), std::string("lqvfake: cannot open \"VELCORIN.DAT\" in this "
                                                  "directory: ") +
                                          c.reason + "\n");
    }
    {
      TempDir dir;
      { std::ofstream("precious") << "someone's data\n"; }
      struct Meddling : FakeCalculator {
        void (*make)() = nullptr;
        void after_compute() override {
          FakeCalculator::after_compute();
          if (computations == 1) {
            fs::remove("VELCORIN.DAT");
            make();
          }
        }
      };
      int status = in_child([&c, &change_and_compute] {
        Meddling calc;
        calc.make = c.make;
        return run_to(calc, change_and_compute);
      });
      EXPECT_EQ(status, 255);
      EXPECT_EQ(read_file("err.txt"),
                std::string("restored\nlqvfake: VELCORIN.DAT: file status 48: ") + c.reason + "\n");
      EXPECT_EQ(read_file("precious"), "someone's data\n");
    }
  }
}

}  // namespace
}  // namespace velcorin::testing
