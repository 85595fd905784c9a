#pragma once
// A whole program session on the virtual console, in a temporary directory
// that becomes the current directory for the session (the scratch file and
// "LPT1" live there), removed afterwards.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/printer.hpp"
#include "platform/record_file.hpp"
#include "platform/virtual_console.hpp"
#include "shell/calculator.hpp"
#include "shell/shell.hpp"
#include "test_support/temp_dir.hpp"

namespace velcorin::testing {

// Usage: Session s(calc); script keys and clicks on s.console; int status = s.run();
// then look at s.console, s.lpt1(), s.scratch_exists(). When the script runs
// out the run ends as at end of input (like Esc), so the screen shows where the
// session stopped.
class Session {
 public:
  explicit Session(Calculator& calc)
      : calc_(calc), scratch_("VELCORIN.DAT", calc.record_length()), printer_("LPT1") {
    console.set_date("260615");
  }
  int run() {
    if (scratch_.acquire() != RelativeFile::Acquire::Ok) std::abort();
    Shell shell(calc_, console, scratch_, printer_);
    return shell.run();
  }
  std::string lpt1() const { return read_file(dir_.path() / "LPT1"); }
  std::string scratch() const { return read_file(dir_.path() / "VELCORIN.DAT"); }
  bool scratch_exists() const { return std::filesystem::exists(dir_.path() / "VELCORIN.DAT"); }
  const std::filesystem::path& dir() const { return dir_.path(); }

  VirtualConsole console;

 private:
  TempDir dir_;
  Calculator& calc_;
  RelativeFile scratch_;
  LinePrinter printer_;
};

}  // namespace velcorin::testing
