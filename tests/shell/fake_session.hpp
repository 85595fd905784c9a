#pragma once
// A session of the stand-in calculator with its events scripted as a user
// makes them: the shell's own tests start from here.

#include <gtest/gtest.h>

#include <string>

#include "fake_calculator.hpp"
#include "session.hpp"

namespace velcorin::testing {

class FakeSessionTest : public ::testing::Test {
 protected:
  FakeCalculator calc;
  Session s{calc};

  void enter_count(int n) {
    s.console.push_text(std::to_string(n));
    s.console.push_key(key::kEnter);
  }
  // Each click, and each key after a click, comes two seconds after the
  // event before it, so that it arrives while the program waits for it (the
  // click reader throws away what comes in the first 0.20 s of a call).
  long later() {
    t_ = (t_ == 0 ? s.console.now() : t_) + 200;
    return t_;
  }
  void click(int row, int col) { s.console.push_click(row, col, later()); }
  void key_later(int k) { s.console.push_key(k, later()); }
  void resize_later(int lines, int cols) { s.console.push_resize(lines, cols, later()); }
  // A click that must still be pending when the run ends: proof that the run
  // ended by the command under test, not by the script running out.
  void sentinel() { click(12, 40); }
  bool ended_by_command() { return s.console.pending_events() > 0; }

 private:
  long t_ = 0;
};

}  // namespace velcorin::testing
