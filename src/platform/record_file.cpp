#include "platform/record_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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
#include "platform/terminal_guard.hpp"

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

using Refusal = RelativeFile::Refusal;

// A file of its own: a regular file under this one name, of the user the run
// is for. With a second name (a hard link) emptying it would empty the file
// under that other name too; another user's file holds records that are not
// ours to empty or delete, whoever may write it. Returns what is wrong, or
// Refusal::None.
Refusal not_own_file(const struct stat& st) {
  switch (st.st_mode & S_IFMT) {
    case S_IFREG:
      break;
    case S_IFLNK:
      return Refusal::SymbolicLink;
    case S_IFIFO:
      return Refusal::Fifo;
    case S_IFCHR:
      return Refusal::CharacterDevice;
    case S_IFBLK:
      return Refusal::BlockDevice;
    case S_IFDIR:
      return Refusal::Directory;
    case S_IFSOCK:
      return Refusal::Socket;
    default:
      return Refusal::OtherType;
  }
  if (st.st_nlink > 1) return Refusal::HardLink;
  if (st.st_uid != ::geteuid()) return Refusal::OtherOwner;
  return Refusal::None;
}

// The errno a refusal is reported with, for its file status and for those
// who look at error().
int refusal_errno(Refusal why) {
  switch (why) {
    case Refusal::None:
      return 0;
    case Refusal::SymbolicLink:
      return ELOOP;
    case Refusal::Directory:
      return EISDIR;
    case Refusal::HardLink:
      return EMLINK;
    case Refusal::OtherOwner:
      return EPERM;
    default:
      return EINVAL;
  }
}

// The words for a refusal, the same whenever it happens: at start, where the
// program prints them, and at a later open, where the file error that ends
// the run gives them as its reason.
const char* refusal_text(Refusal why) {
  switch (why) {
    case Refusal::None:
      return "";
    case Refusal::SymbolicLink:
      return "it is a symbolic link, not a regular file";
    case Refusal::Fifo:
      return "it is a FIFO, not a regular file";
    case Refusal::CharacterDevice:
      return "it is a character device, not a regular file";
    case Refusal::BlockDevice:
      return "it is a block device, not a regular file";
    case Refusal::Directory:
      return "it is a directory, not a regular file";
    case Refusal::Socket:
      return "it is a socket, not a regular file";
    case Refusal::OtherType:
      return "it is something, not a regular file";
    case Refusal::HardLink:
      return "it has more than one link (a hard link), not a file of its own";
    case Refusal::OtherOwner:
      return "it belongs to another user, not a file of its own";
  }
  return "";
}

// Opens the scratch file by name: an existing regular file of its own, or a
// new one. Anything else there is refused without being opened, so that
// neither the name nor what it leads to is touched: a link (symbolic or hard,
// dangling or not) would make us empty, or create, some other file; opening a
// FIFO could hang or wake a writer; a device could do anything; another
// user's file is theirs. The look comes first; O_NOFOLLOW, O_NONBLOCK and the
// check of what was opened close the gap between the look and the open. On
// refusal *refused says what was found, and errno is refusal_errno of it.
int open_regular(const std::string& name, Refusal* refused) {
  *refused = Refusal::None;
  auto refuse = [refused](Refusal why) {
    *refused = why;
    errno = refusal_errno(why);
    return -1;
  };
  struct stat st {};
  if (::lstat(name.c_str(), &st) == 0 && not_own_file(st) != Refusal::None)
    return refuse(not_own_file(st));
  int fd =
      ::open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) return errno == ELOOP ? refuse(Refusal::SymbolicLink) : -1;
  int err = 0;
  if (::fstat(fd, &st) != 0) {
    err = errno;
  } else if (not_own_file(st) != Refusal::None) {
    ::close(fd);
    return refuse(not_own_file(st));
  } else {
    // Reads and writes of a regular file never wait anyway: the flag was
    // there for the open alone.
    int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) err = errno;
  }
  if (err != 0) {
    ::close(fd);
    errno = err;
    return -1;
  }
  return fd;
}

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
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
  if (guarded_) unguard_scratch_file();
  if (fd_ >= 0) ::close(fd_);
}

RelativeFile::Acquire RelativeFile::open_locked(int* fd_out) {
  // Never O_TRUNC: when another calculator holds the file, its records must
  // survive our attempt; only open_output, under our own lock, empties it.
  Refusal refused = Refusal::None;
  int fd = open_regular(name_, &refused);
  if (fd < 0) {
    set_error(errno, refused);
    return Acquire::Failed;
  }
  if (int err = lock_file(fd); err != 0) {
    ::close(fd);
    set_error(err);
    return err == EWOULDBLOCK ? Acquire::Busy : Acquire::Failed;
  }
  *fd_out = fd;
  set_error(0);
  return Acquire::Ok;
}

void RelativeFile::hold(int fd) {
  // The signal guard learns of the new file before the old one is let go, so
  // that it always knows a file that is still held.
  if (guarded_) guard_scratch_file(name_.c_str(), fd);
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

RelativeFile::Acquire RelativeFile::acquire() {
  if (fd_ >= 0) return Acquire::Ok;
  int fd = -1;
  Acquire result = open_locked(&fd);
  if (result == Acquire::Ok) hold(fd);
  return result;
}

void RelativeFile::set_error(int err, Refusal why) {
  errno_ = err;
  refused_ = why;
}

std::string RelativeFile::failure_reason() const {
  if (refused_ != Refusal::None) return refusal_text(refused_);
  return errno_ != 0 ? std::strerror(errno_) : "";
}

void RelativeFile::remove_on_signal() {
  guarded_ = true;
  if (fd_ >= 0) guard_scratch_file(name_.c_str(), fd_);
}

// Not acquired at start-up (or it failed then): try once more at the open,
// so that a directory made writable meanwhile works, and a failure keeps its
// reason.
FileStatus RelativeFile::ensure_acquired() {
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

FileStatus RelativeFile::open_output() {
  if (mode_ != Mode::Closed) return "41";
  if (FileStatus st = ensure_acquired(); !st.success()) return st;
  // The name may no longer lead to our file: removed (DELETE-FILE, or by hand)
  // or replaced. Emptying our unlinked inode would leave nothing on disk under
  // the name, so recreate the file by name and move the lock over to it.
  struct stat by_name {};
  struct stat held {};
  if (::fstat(fd_, &held) != 0) {
    set_error(errno);
    return file_status_for_errno(errno_);
  }
  if (::lstat(name_.c_str(), &by_name) != 0 || !same_file(by_name, held)) {
    int fd = -1;
    switch (open_locked(&fd)) {
      case Acquire::Ok:
        break;
      case Acquire::Busy:  // someone else created and locked a file of that name meanwhile
        return "93";
      case Acquire::Failed:
        return file_status_for_errno(errno_);
    }
    hold(fd);  // opened as a file of its own just now
  } else if (Refusal why = not_own_file(held); why != Refusal::None) {
    // Our file, but given a second name since it was opened (or given to
    // another user): whoever made that name would lose its records with
    // ours. Nothing is cut and the file is not opened, so every write until
    // the next open fails with this reason.
    set_error(refusal_errno(why), why);
    return file_status_for_errno(errno_);
  }
  if (::ftruncate(fd_, 0) != 0) {
    set_error(errno);
    return file_status_for_errno(errno_);
  }
  mode_ = Mode::Output;
  set_error(0);
  return "00";
}

FileStatus RelativeFile::open_input() {
  if (mode_ != Mode::Closed) return "41";
  if (FileStatus st = ensure_acquired(); !st.success()) return st;
  mode_ = Mode::Input;
  set_error(0);
  return "00";
}

FileStatus RelativeFile::close() {
  // The descriptor and its lock stay held for the run; closing only ends the
  // open mode, so no other process can slip in between two input passes.
  if (mode_ == Mode::Closed) {
    set_error(EBADF);
    return "42";
  }
  mode_ = Mode::Closed;
  set_error(0);
  return "00";
}

int RelativeFile::delete_held() {
  if (fd_ < 0) return EBADF;
  struct stat held {};
  struct stat named {};
  if (::fstat(fd_, &held) != 0 || ::lstat(name_.c_str(), &named) != 0) return errno;
  // Removed by hand and made anew by another calculator: that one's file.
  if (!same_file(held, named)) return EEXIST;
  return ::unlink(name_.c_str()) == 0 ? 0 : errno;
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

FileStatus RelativeFile::write(unsigned long record_number, std::string_view record) {
  if (mode_ != Mode::Output) {
    // Keep the reason of a failed open, which is the real cause for the report.
    if (errno_ == 0) set_error(EBADF);
    return "48";
  }
  // The reasons given to "2x" make the report of a failed write say something
  // useful ("File exists"), though the programs act on the status alone.
  if (record_number == 0) {
    set_error(EINVAL);
    return "22";
  }
  if (record.size() != record_length_) {
    set_error(EINVAL);
    return "44";
  }
  const std::size_t slot = record_length_ + 1;
  const off_t offset = slot_offset(record_number, slot);
  if (offset < 0) {
    set_error(EFBIG);
    return "24";
  }

  char mark = 0;
  ssize_t got = read_all_at(fd_, &mark, 1, offset + static_cast<off_t>(record_length_));
  if (got < 0) {
    set_error(errno);
    return file_status_for_errno(errno_);
  }
  if (got == 1 && mark == '\n') {
    set_error(EEXIST);
    return "22";
  }

  std::string bytes(record);
  bytes += '\n';
  if (int err = write_fully(fd_, bytes, offset); err != 0) {
    set_error(err);
    return file_status_for_errno(err);
  }
  return "00";
}

FileStatus RelativeFile::read(unsigned long record_number, std::string& record) {
  if (mode_ != Mode::Input) {
    // Never a "2x" here: the programs take "2" on a read as the end of the data.
    if (errno_ == 0) set_error(EBADF);
    return "47";
  }
  if (record_number == 0) return "23";
  const std::size_t slot = record_length_ + 1;
  const off_t offset = slot_offset(record_number, slot);
  if (offset < 0) return "23";

  std::vector<char> buffer(slot);
  ssize_t got = read_all_at(fd_, buffer.data(), slot, offset);
  if (got < 0) {
    set_error(errno);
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
