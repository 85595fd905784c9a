#include "platform/printer.hpp"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string>

// Every line goes out as exactly 80 characters, trailing blanks included, so
// the printout has the same shape whatever the reader does with blanks; a
// shorter line is padded, a longer one cut. The advance follows: CR, then one
// LF per line to advance (CR alone for a count of 0 or less, which overprints
// the next line on this one), or CR FF for a page.
//
// Statuses: "00" success; "35" the device's directory does not exist; "37" no
// permission; "34" no space left; "30" any other failure (error() has the
// errno, as ENXIO for a FIFO that nobody reads or EPIPE for a reader that went
// away); "41" open of an open printer; "42" close of a closed one; "48" a line
// sent to a printer that is not open.

#include "platform/file_status.hpp"

namespace velcorin {

namespace {

constexpr std::size_t kLineWidth = 80;

// One write of the whole line and its advance, so lines of two print runs can
// never interleave mid-line (a line is far below what a pipe writes at once).
// The descriptor does not block: when the printer cannot take the line yet,
// the wait is the hook's (the program's own wait, which also follows the
// terminal), or a plain poll for the descriptor.
int send(int fd, std::string_view line80, std::string_view advance,
         const std::function<void(int)>& waiting) {
  std::string bytes(line80.substr(0, kLineWidth));
  bytes.resize(kLineWidth, ' ');
  bytes += advance;
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n > 0) {
      rest.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n == 0) return EIO;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return errno;
    if (waiting) {
      waiting(fd);
      continue;
    }
    pollfd p{fd, POLLOUT, 0};
    if (::poll(&p, 1, -1) < 0 && errno != EINTR) return errno;
  }
  return 0;
}

}  // namespace

LinePrinter::LinePrinter(std::string device) : device_(std::move(device)) {}

LinePrinter::~LinePrinter() {
  if (fd_ >= 0) ::close(fd_);
}

FileStatus LinePrinter::open_output() {
  if (fd_ >= 0) {
    errno_ = EBUSY;
    return "41";
  }
  // Appending: successive print runs pile up like pages out of a printer.
  // A link is followed, as a name for a printer device is a real use. The open
  // must not wait: a FIFO without a reader fails at once (ENXIO) as a printer
  // that cannot be opened, instead of hanging with the menu on the screen.
  // The descriptor stays non-blocking: send() waits for the printer itself.
  int fd = ::open(device_.c_str(),
                  O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    errno_ = errno;
    return file_status_for_errno(errno_);
  }
  fd_ = fd;
  errno_ = 0;
  return "00";
}

FileStatus LinePrinter::advance_lines(std::string_view line80, int count) {
  if (fd_ < 0) {
    errno_ = EBADF;
    return "48";
  }
  std::string advance = "\r";
  if (count > 0) advance.append(static_cast<std::size_t>(count), '\n');
  if (int err = send(fd_, line80, advance, waiting_); err != 0) {
    errno_ = err;
    return file_status_for_errno(err);
  }
  return "00";
}

FileStatus LinePrinter::advance_page(std::string_view line80) {
  if (fd_ < 0) {
    errno_ = EBADF;
    return "48";
  }
  if (int err = send(fd_, line80, "\r\f", waiting_); err != 0) {
    errno_ = err;
    return file_status_for_errno(err);
  }
  return "00";
}

FileStatus LinePrinter::close() {
  if (fd_ < 0) {
    errno_ = EBADF;
    return "42";
  }
  int fd = fd_;
  fd_ = -1;  // the descriptor is gone even when close reports an error
  if (::close(fd) != 0) {
    errno_ = errno;
    return file_status_for_errno(errno_);
  }
  errno_ = 0;
  return "00";
}

}  // namespace velcorin
