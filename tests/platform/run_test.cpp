// The ways out of a run: the terminal put back once, the closers run, the
// exit status and the fatal file error's message.

#include "platform/run.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>

namespace velcorin {
namespace {

TEST(Run, TheTerminalIsRestoredAtMostOnce) {
  int calls = 0;
  set_terminal_restorer([&] { ++calls; });
  restore_terminal();
  restore_terminal();
  EXPECT_EQ(calls, 1);
  restore_terminal();  // nothing registered: harmless
}

TEST(RunDeathTest, EndRunClosesFilesThenRestoresAndExitsWithTheStatus) {
  EXPECT_EXIT(
      {
        set_run_end_hook([] { std::fputs("files closed\n", stderr); });
        set_terminal_restorer([] { std::fputs("terminal restored\n", stderr); });
        end_run(24);
      },
      ::testing::ExitedWithCode(24), "files closed\nterminal restored\n");
}

TEST(RunDeathTest, FileErrorStopRestoresFirstThenNamesProgramFileStatusAndReason) {
  EXPECT_EXIT(
      {
        set_program_name("lqvamort");
        set_terminal_restorer([] { std::fputs("terminal restored\n", stderr); });
        int closes = 0;
        set_run_end_hook([&] {
          // A closer failing in turn must not run the closers again.
          if (++closes == 1) file_error_stop("VELCORIN.DAT", "30", 0);
        });
        file_error_stop("LPT1", "30", ENOSPC);
      },
      ::testing::ExitedWithCode(255),
      "^terminal restored\nlqvamort: LPT1: file status 30: No space left on device\n"
      "lqvamort: VELCORIN.DAT: file status 30\n$");
}

}  // namespace
}  // namespace velcorin
