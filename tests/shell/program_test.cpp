// The calculator program around the shell: what a run that cannot take the
// terminal leaves behind.

#include "shell/program.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "fake_calculator.hpp"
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
    // Standard output must be a terminal too: a pseudo-terminal stands in.
    const int pty = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (pty < 0 || ::grantpt(pty) != 0 || ::unlockpt(pty) != 0) return 91;
    const int tty = ::open(::ptsname(pty), O_RDWR | O_NOCTTY);
    if (tty < 0 || ::dup2(tty, STDOUT_FILENO) < 0) return 92;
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

}  // namespace
}  // namespace velcorin::testing
