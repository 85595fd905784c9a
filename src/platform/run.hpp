#pragma once
// End of the run: whatever the way out, the terminal is restored first and the
// files still open are closed.

#include <functional>
#include <string>
#include <string_view>

namespace velcorin {

// The program name used in error reports ("lqvamort").
void set_program_name(std::string name);
const std::string& program_name();

// The console registers how to put the terminal back; restore_terminal() runs
// it at most once (further calls do nothing) and is safe to call at any time.
void set_terminal_restorer(std::function<void()> restorer);
void restore_terminal();

// Closers of files still open, run by end_run and file_error_stop.
void set_run_end_hook(std::function<void()> hook);

// END-RUN: run-end hook, terminal restored, process exits with status.
[[noreturn]] void end_run(int status);

// FILE-ERROR-STOP: terminal restored, one line on stderr naming the program,
// the file, its status and the system's reason (errno_value, 0 for none), then
// exit status -1.
[[noreturn]] void file_error_stop(std::string_view file, std::string_view status, int errno_value);

}  // namespace velcorin
