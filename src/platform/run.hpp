#pragma once
// End of the run: whatever the way out, the terminal is restored first and the
// files still open are closed.

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/file_status.hpp"

namespace velcorin {

// The program name used in error reports ("lqvamort").
void set_program_name(std::string name);
const std::string& program_name();

// The console registers how to put the terminal back; restore_terminal() runs
// it at most once (further calls do nothing) and is safe to call at any time.
void set_terminal_restorer(std::function<void()> restorer);
void restore_terminal();

// Closers of files still open, run by end_run and at the end of run_guarded.
void set_run_end_hook(std::function<void()> hook);

// END-RUN: run-end hook, terminal restored, process exits with status.
[[noreturn]] void end_run(int status);

// A fatal file error: the file, its status and the reason (errno, 0 for none).
// what() is the report without the program's name:
// "LPT1: file status 30: No space left on device". The reason is given in the
// system's words for errno, unless reason gives better ones: a file refused
// for what it is says so as it would at start ("VELCORIN.DAT: file status 48:
// it is a FIFO, not a regular file"), where errno alone would only say
// "Invalid argument".
class FatalFileError : public std::runtime_error {
 public:
  FatalFileError(std::string file, FileStatus status, int errno_value,
                 std::string_view reason = {});
  const std::string& file() const { return file_; }
  FileStatus status() const { return status_; }
  int error() const { return errno_; }

 private:
  std::string file_;
  FileStatus status_;
  int errno_;
};

// FILE-ERROR-STOP: throws the FatalFileError, which unwinds the run to the
// program's top level (run_guarded); whoever holds files on the way closes
// them.
[[noreturn]] void file_error_stop(std::string_view file, FileStatus status, int errno_value,
                                  std::string_view reason = {});

// The program's top level: runs body and returns the exit status it gives.
// Nothing escapes: a FatalFileError, or any other exception, ends the run with
// the terminal restored first, then one line on stderr naming the program and
// what went wrong, the run-end hook, and status -1.
int run_guarded(const std::function<int()>& body);

}  // namespace velcorin
