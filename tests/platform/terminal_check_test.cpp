// Which terminals the programs refuse before making anything, and what they
// say: one line that names TERM and what is needed.

#include "platform/terminal_check.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace velcorin {
namespace {

TEST(TerminalCheck, ATerminalThatCannotMoveTheCursorIsRefusedByName) {
  struct Case {
    const char* term;
    std::optional<std::string> refusal;
  };
  const std::string needed = "this program needs a terminal that can move the cursor";
  const Case cases[] = {
      {nullptr, "TERM is not set; " + needed},
      {"", "TERM is not set; " + needed},
      {"nosuchterm", "TERM=nosuchterm is not a terminal type known here; " + needed},
      {"dumb", "TERM=dumb cannot move the cursor; " + needed},
      // A hostile value cannot put controls on the user's terminal.
      {"\033]0;x\a", "TERM=?]0;x? is not a terminal type known here; " + needed},
      {"vt100", std::nullopt},
      {"xterm", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term ? c.term : "(unset)");
    EXPECT_EQ(terminal_refusal(c.term), c.refusal);
  }
}

TEST(TerminalCheck, OutputThatIsNotATerminalIsRefused) {
  int p[2];
  ASSERT_EQ(pipe(p), 0);
  EXPECT_EQ(output_refusal(p[1]),
            "standard output is not a terminal; this program draws its screens on a terminal");
  close(p[0]);
  close(p[1]);

  const int pty = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(pty, 0);
  ASSERT_EQ(grantpt(pty), 0);
  ASSERT_EQ(unlockpt(pty), 0);
  const int tty = open(ptsname(pty), O_RDWR | O_NOCTTY);
  ASSERT_GE(tty, 0);
  EXPECT_EQ(output_refusal(tty), std::nullopt);
  close(tty);
  close(pty);
}

}  // namespace
}  // namespace velcorin
