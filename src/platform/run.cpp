#include "platform/run.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// The hook runs once: a closer that itself ends the run (a failing close
// reported through file_error_stop) must not start the closers again.
void run_end_hook() {
  std::function<void()> hook = std::exchange(hook_slot(), nullptr);
  if (hook) hook();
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

void file_error_stop(std::string_view file, std::string_view status, int errno_value) {
  // The terminal first, so that the message lands on the normal screen and
  // stays readable after the program has gone.
  restore_terminal();
  std::string line =
      program_name() + ": " + std::string(file) + ": file status " + std::string(status);
  if (errno_value != 0) line += std::string(": ") + std::strerror(errno_value);
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
  run_end_hook();
  std::exit(-1);
}

}  // namespace velcorin
