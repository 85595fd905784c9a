#pragma once
// The line-sequential print file on a device name. "LPT1" is a file of that
// name in the current directory, opened for appending, so that successive
// print runs accumulate like pages out of a printer. Each line is the
// 80-character print line followed by CR LF, CR LF LF (two advances) or CR FF.
// A link named LPT1 is followed, as a link to a printer device is a real use.
// A FIFO that nobody reads fails to open at once, and a reader that goes away
// makes the next line fail (EPIPE: SIGPIPE is ignored for the run, see
// terminal_guard.hpp); neither hangs nor kills the program.
// Statuses: "00" success, "30"/"35"/"37" and the like on failure.

#include <functional>
#include <string>
#include <string_view>

#include "platform/file_status.hpp"

namespace velcorin {

class LinePrinter {
 public:
  explicit LinePrinter(std::string device = "LPT1");
  ~LinePrinter();
  LinePrinter(const LinePrinter&) = delete;
  LinePrinter& operator=(const LinePrinter&) = delete;

  FileStatus open_output();
  FileStatus advance_lines(std::string_view line80, int count);  // count 1 or 2
  FileStatus advance_page(std::string_view line80);
  FileStatus close();
  // The wait for a printer that cannot take the line yet (a slow or stalled
  // device, a full pipe): called with the descriptor, it returns once the
  // descriptor can take more or the program has followed its terminal
  // meanwhile; the line is then tried again. It blocks in the kernel. What it
  // throws ends the line, and the print run, at once. Without it, the printer
  // waits for the descriptor alone.
  void set_waiting_hook(std::function<void(int fd)> hook) { waiting_ = std::move(hook); }
  bool is_open() const { return fd_ >= 0; }
  int error() const { return errno_; }
  const std::string& device() const { return device_; }

 private:
  std::string device_;
  int fd_ = -1;
  int errno_ = 0;
  std::function<void(int fd)> waiting_;
};

}  // namespace velcorin
