#pragma once
// The line-sequential print file on a device name. "LPT1" is a file of that
// name in the current directory, opened for appending, so that successive
// print runs accumulate like pages out of a printer. Each line is the
// 80-character print line followed by CR LF, CR LF LF (two advances) or CR FF.
// Statuses: "00" success, "30"/"35"/"37" and the like on failure.

#include <string>
#include <string_view>

namespace velcorin {

class LinePrinter {
 public:
  explicit LinePrinter(std::string device = "LPT1");
  ~LinePrinter();
  LinePrinter(const LinePrinter&) = delete;
  LinePrinter& operator=(const LinePrinter&) = delete;

  std::string open_output();
  std::string advance_lines(std::string_view line80, int count);  // count 1 or 2
  std::string advance_page(std::string_view line80);
  std::string close();
  bool is_open() const { return fd_ >= 0; }
  int error() const { return errno_; }
  const std::string& device() const { return device_; }

 private:
  std::string device_;
  int fd_ = -1;
  int errno_ = 0;
};

}  // namespace velcorin
