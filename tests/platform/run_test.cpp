// The ways out of a run: the terminal put back once, the closers run, the
// exit status and the fatal file error's message.

#include "platform/run.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>

namespace velcorin {
namespace {

// Restoring twice must run the registered restorer once; the third call checks that restoring with
// nothing left to run does not fail.
TEST(Run, TheTerminalIsRestoredAtMostOnce) {
  int calls = 0;
  set_terminal_restorer([&] { ++calls; });
  restore_terminal();
  restore_terminal();
  EXPECT_EQ(calls, 1);
  restore_terminal();  // nothing registered: harmless
}

// The regex checks that the run-end hook writes before the restorer, and ExitedWithCode checks
// that the status given to end_run is the process's exit code.
TEST(RunDeathTest, EndRunClosesFilesThenRestoresAndExitsWithTheStatus) {
  EXPECT_EXIT(
      {
        set_run_end_hook([] { std::fputs("files closed\n", stderr); });
        set_terminal_restorer([] { std::fputs("terminal restored\n", stderr); });
        end_run(24);
      },
      ::testing::ExitedWithCode(24), "files closed\nterminal restored\n");
}

// Anchors keep stderr to exactly these lines: the restore comes first, ENOSPC adds its reason
// text, errno 0 adds none, and the failing closer gives just one more line.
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
        std::exit(run_guarded([]() -> int { file_error_stop("LPT1", "30", ENOSPC); }));
      },
      ::testing::ExitedWithCode(255),
      "^terminal restored\nlqvamort: LPT1: file status 30: No space left on device\n"
      "lqvamort: VELCORIN.DAT: file status 30\n$");
}

TEST(RunDeathTest, NoExceptionLeavesTheTopLevel) {
  struct Case {
    const char* what;
    void (*fail)();
    const char* line;
  };
  // Every case ends with exit code 255, and the restore, one message line and then the closers, in
  // that order.
  const Case cases[] = {
      {"a fatal file error", [] { file_error_stop("VELCORIN.DAT", "34", EFBIG); },
       "lqvtax: VELCORIN.DAT: file status 34: File too large"},
      {"a standard exception", [] { throw std::length_error("too long"); }, "lqvtax: too long"},
      {"no memory", [] { throw std::bad_alloc(); }, "lqvtax: out of memory"},
      {"anything else", [] { throw 42; }, "lqvtax: stopped by an unexpected error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EXIT(
        {
          set_program_name("lqvtax");
          set_terminal_restorer([] { std::fputs("terminal restored\n", stderr); });
          set_run_end_hook([] { std::fputs("files closed\n", stderr); });
          std::exit(run_guarded([&c] {
            // fail always leaves by throwing; the return only gives the lambda an int result for
            // run_guarded.
            c.fail();
            return 0;
          }));
        },
        ::testing::ExitedWithCode(255),
        std::string("^terminal restored\n") + c.line + "\nfiles closed\n$");
  }
}

TEST(Run, TheTopLevelGivesTheRunsOwnStatus) {
  // With nothing thrown, the lambda's own value comes back as the result instead of ending the
  // process.
  EXPECT_EQ(run_guarded([] { return 25; }), 25);
}

}  // namespace
}  // namespace velcorin
