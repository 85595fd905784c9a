#include "platform/record_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <string>
#include <vector>

// On-disk layout. Record n (from 1) lives in slot n, at byte offset
// (n - 1) * (L + 1) for records of L characters: the record's characters
// followed by one '\n'. The '\n' comes last and is what makes a slot a record:
// a slot exists when it lies wholly within the file and its last byte is '\n'.
// A hole left by writing record 5 before record 2 reads back as NUL bytes, and a
// write that failed half way never reaches the terminator, so neither can pass
// for a record, whatever characters the record itself holds. The file stays a
// readable text file of one record per line while it is written in order.
//
// Statuses, beyond the "00" / "2x" the programs act on:
//   "22" write of record 0 or of a record that exists
//   "23" read of a record that does not exist (0, a hole, past the end)
//   "24" a record number too large for a file offset
//   "30" an I/O failure (error() has the errno), "34" no space / file too large
//   "35" / "37" the file cannot be opened: a missing directory / no permission
//   "41" open of an open file, "42" close of a closed file
//   "44" a record whose length is not the file's record length
//   "47" read of a file not open for input, "48" write of a file not open for output
//   "93" another process holds the file

#include "platform/file_status.hpp"

namespace velcorin {

namespace {

// Reads up to size bytes at offset; returns the count read or -1 (errno set).
ssize_t read_all_at(int fd, char* data, std::size_t size, off_t offset) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = ::pread(fd, data + done, size - done, offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(done);
}

int open_file(const std::string& name) {
  return ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
}

// The lock is taken without waiting: a second calculator must be told at once
// that the file is in use, not hang until the first one ends.
int lock_file(int fd) {
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

}  // namespace

RelativeFile::RelativeFile(std::string name, std::size_t record_length)
    : name_(std::move(name)), record_length_(record_length) {}

RelativeFile::~RelativeFile() {
  if (fd_ >= 0) ::close(fd_);
}

RelativeFile::Acquire RelativeFile::acquire() {
  if (fd_ >= 0) return Acquire::Ok;
  // Never O_TRUNC: when another calculator holds the file, its records must
  // survive our attempt; only open_output, under our own lock, empties it.
  int fd = open_file(name_);
  if (fd < 0) {
    errno_ = errno;
    return Acquire::Failed;
  }
  if (int err = lock_file(fd); err != 0) {
    ::close(fd);
    errno_ = err;
    return err == EWOULDBLOCK ? Acquire::Busy : Acquire::Failed;
  }
  fd_ = fd;
  return Acquire::Ok;
}

// Not acquired at start-up (or it failed then): try once more at the open,
// so that a directory made writable meanwhile works, and a failure keeps its
// reason.
std::string RelativeFile::ensure_acquired() {
  if (fd_ >= 0) return "00";
  switch (acquire()) {
    case Acquire::Ok:
      return "00";
    case Acquire::Busy:
      return "93";
    case Acquire::Failed:
      break;
  }
  return file_status_for_errno(errno_);
}

std::string RelativeFile::open_output() {
  if (mode_ != Mode::Closed) return "41";
  if (std::string st = ensure_acquired(); st != "00") return st;
  // The name may no longer lead to our file: removed (DELETE-FILE, or by hand)
  // or replaced. Emptying our unlinked inode would leave nothing on disk under
  // the name, so recreate the file by name and move the lock over to it.
  struct stat by_name {};
  struct stat held {};
  if (::fstat(fd_, &held) != 0) {
    errno_ = errno;
    return file_status_for_errno(errno_);
  }
  bool same = ::stat(name_.c_str(), &by_name) == 0 && by_name.st_dev == held.st_dev &&
              by_name.st_ino == held.st_ino;
  if (!same) {
    int fd = open_file(name_);
    if (fd < 0) {
      errno_ = errno;
      return file_status_for_errno(errno_);
    }
    if (int err = lock_file(fd); err != 0) {
      // Someone else created and locked a file of that name meanwhile.
      ::close(fd);
      errno_ = err;
      return err == EWOULDBLOCK ? "93" : file_status_for_errno(err);
    }
    ::close(fd_);
    fd_ = fd;
    if (::fstat(fd_, &held) != 0) {
      errno_ = errno;
      return file_status_for_errno(errno_);
    }
  }
  // Only a regular file can be emptied; a device (as /dev/null) has nothing to
  // empty and is used as it is.
  if (S_ISREG(held.st_mode) && ::ftruncate(fd_, 0) != 0) {
    errno_ = errno;
    return file_status_for_errno(errno_);
  }
  mode_ = Mode::Output;
  errno_ = 0;
  return "00";
}

std::string RelativeFile::open_input() {
  if (mode_ != Mode::Closed) return "41";
  if (std::string st = ensure_acquired(); st != "00") return st;
  mode_ = Mode::Input;
  errno_ = 0;
  return "00";
}

std::string RelativeFile::close() {
  // The descriptor and its lock stay held for the run; closing only ends the
  // open mode, so no other process can slip in between two input passes.
  if (mode_ == Mode::Closed) {
    errno_ = EBADF;
    return "42";
  }
  mode_ = Mode::Closed;
  errno_ = 0;
  return "00";
}

namespace {

// Byte offset of slot n, or -1 when it (and its slot) cannot be addressed.
off_t slot_offset(unsigned long n, std::size_t slot) {
  const auto max = static_cast<unsigned long long>(std::numeric_limits<off_t>::max());
  if (slot > max) return -1;
  unsigned long long index = n - 1;
  if (index > (max - slot) / slot) return -1;
  return static_cast<off_t>(index * slot);
}

}  // namespace

std::string RelativeFile::write(unsigned long record_number, std::string_view record) {
  if (mode_ != Mode::Output) {
    // Keep the reason of a failed open, which is the real cause for the report.
    if (errno_ == 0) errno_ = EBADF;
    return "48";
  }
  // The reasons given to "2x" make the report of a failed write say something
  // useful ("File exists"), though the programs act on the status alone.
  if (record_number == 0) {
    errno_ = EINVAL;
    return "22";
  }
  if (record.size() != record_length_) {
    errno_ = EINVAL;
    return "44";
  }
  const std::size_t slot = record_length_ + 1;
  const off_t offset = slot_offset(record_number, slot);
  if (offset < 0) {
    errno_ = EFBIG;
    return "24";
  }

  char mark = 0;
  ssize_t got = read_all_at(fd_, &mark, 1, offset + static_cast<off_t>(record_length_));
  if (got < 0) {
    errno_ = errno;
    return file_status_for_errno(errno_);
  }
  if (got == 1 && mark == '\n') {
    errno_ = EEXIST;
    return "22";
  }

  std::string bytes(record);
  bytes += '\n';
  if (int err = write_fully(fd_, bytes, offset); err != 0) {
    errno_ = err;
    return file_status_for_errno(err);
  }
  return "00";
}

std::string RelativeFile::read(unsigned long record_number, std::string& record) {
  if (mode_ != Mode::Input) {
    // Never a "2x" here: the programs take "2" on a read as the end of the data.
    if (errno_ == 0) errno_ = EBADF;
    return "47";
  }
  if (record_number == 0) return "23";
  const std::size_t slot = record_length_ + 1;
  const off_t offset = slot_offset(record_number, slot);
  if (offset < 0) return "23";

  std::vector<char> buffer(slot);
  ssize_t got = read_all_at(fd_, buffer.data(), slot, offset);
  if (got < 0) {
    errno_ = errno;
    return file_status_for_errno(errno_);
  }
  if (static_cast<std::size_t>(got) < slot || buffer[slot - 1] != '\n') return "23";
  record.assign(buffer.data(), record_length_);
  return "00";
}

int delete_file(std::string_view name30) {
  // The name ends at the first blank; a NUL ends it as well, so that a record
  // area never filled with blanks cannot smuggle bytes past the end of a name.
  std::size_t end = name30.find_first_of(std::string_view(" \0", 2));
  std::string name(name30.substr(0, end));
  if (name.empty()) return ENOENT;
  return ::unlink(name.c_str()) == 0 ? 0 : errno;
}

}  // namespace velcorin
