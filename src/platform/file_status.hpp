#pragma once
// The two-character file status that the scratch file and the printer answer
// with, and what they share at the system-call level: the status a failed call
// gives ("35" not found, "37" permission denied, "34" no room, "30" any other
// failure), and writing a buffer out in full.
//
// The programs act on the first character alone: "0" success, "2" invalid key
// (a write of a record that exists; a read of one that does not, which is how
// the end of the data shows), above "2" a failure. The predicates name those
// three tests, so that no caller compares characters by hand.

#include <sys/types.h>

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace velcorin {

class FileStatus {
 public:
  // FileStatus s = "23";
  constexpr FileStatus(const char (&two)[3]) : c_{two[0], two[1]} {}

  bool success() const { return c_[0] == '0'; }
  bool invalid_key() const { return c_[0] == '2'; }
  bool failure() const { return c_[0] > '2'; }

  std::string_view text() const { return {c_, 2}; }
  char operator[](std::size_t i) const { return c_[i]; }
  // The two characters as text, the form callers and reports have always had.
  operator std::string() const { return std::string(text()); }

  friend bool operator==(const FileStatus& s, std::string_view two) { return s.text() == two; }

 private:
  char c_[2];
};

std::ostream& operator<<(std::ostream& out, const FileStatus& status);

FileStatus file_status_for_errno(int err);

// Writes all of bytes, at offset when one is given, else at the file's current
// position (or its end, when it was opened to append). A short write is
// retried for the rest, which either completes or reports the real reason
// (ENOSPC, EFBIG, EIO); it is never taken as success. 0 or the errno.
int write_fully(int fd, std::string_view bytes, std::optional<off_t> offset = std::nullopt);

}  // namespace velcorin
