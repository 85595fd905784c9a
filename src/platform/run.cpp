#include "platform/run.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <utility>

namespace velcorin {
namespace {

std::string& name_slot() {
  static std::string name = "velcorin";
  return name;
}
std::function<void()>& restorer_slot() {
  static std::function<void()> f;
  return f;
}
std::function<void()>& hook_slot() {
  static std::function<void()> f;
  return f;
}

// The hook runs once: a closer that itself fails must not start the closers
// again.
void run_end_hook() {
  std::function<void()> hook = std::exchange(hook_slot(), nullptr);
  if (hook) hook();
}

std::string file_error_text(std::string_view file, FileStatus status, int errno_value,
                            std::string_view reason) {
  std::string text = std::string(file) + ": file status " + std::string(status.text());
  if (!reason.empty())
    text += std::string(": ") + std::string(reason);
  else if (errno_value != 0)
    text += std::string(": ") + std::strerror(errno_value);
  return text;
}

void report(const char* what) {
  std::fprintf(stderr, "%s: %s\n", program_name().c_str(), what);
  std::fflush(stderr);
}

// What went wrong, in one line for stderr.
std::string describe(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::bad_alloc&) {
    return "out of memory";
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "stopped by an unexpected error";
  }
}

}  // namespace

void set_program_name(std::string name) { name_slot() = std::move(name); }
const std::string& program_name() { return name_slot(); }

void set_terminal_restorer(std::function<void()> restorer) {
  restorer_slot() = std::move(restorer);
}

void restore_terminal() {
  // Taken out before it runs, so the terminal is put back at most once even
  // when restoring fails part way or is reached again from an error path.
  std::function<void()> restorer = std::exchange(restorer_slot(), nullptr);
  if (restorer) restorer();
}

void set_run_end_hook(std::function<void()> hook) { hook_slot() = std::move(hook); }

void end_run(int status) {
  run_end_hook();
  restore_terminal();
  std::exit(status);
}

FatalFileError::FatalFileError(std::string file, FileStatus status, int errno_value,
                               std::string_view reason)
    : std::runtime_error(file_error_text(file, status, errno_value, reason)),
      file_(std::move(file)),
      status_(status),
      errno_(errno_value) {}

void file_error_stop(std::string_view file, FileStatus status, int errno_value,
                     std::string_view reason) {
  throw FatalFileError(std::string(file), status, errno_value, reason);
}

int run_guarded(const std::function<int()>& body) {
  std::exception_ptr error;
  try {
    return body();
  } catch (...) {
    error = std::current_exception();
  }
  // The terminal first, so that the message lands on the normal screen and
  // stays readable after the program has gone.
  restore_terminal();
  report(describe(error).c_str());
  try {
    run_end_hook();
  } catch (...) {
    // A closer that fails in turn is reported as well; the run still ends.
    report(describe(std::current_exception()).c_str());
  }
  return -1;
}

}  // namespace velcorin
