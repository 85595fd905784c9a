#pragma once
// The relative scratch file: fixed-length records by record number (from 1),
// with two-character file statuses: "00" success, "2x" invalid key (write of
// record 0 or of a record that exists; read of a record that does not), "3x"
// and "9x" other failures.
//
// The file is opened once for the run (see acquire) and held under an
// exclusive lock, so that a second calculator started in the same directory
// cannot empty or delete it. FILE-OPEN-OUTPUT empties that same file. Only a
// regular file of its own is ever used: a symbolic link, FIFO, device or
// directory at the name is refused without being opened or followed, and so
// is a file with more than one link (a hard link), whose other name would be
// emptied with it, and a file that belongs to another user, whose records
// these are not. That look is taken again before every emptying.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/file_status.hpp"

namespace velcorin {

class RelativeFile {
 public:
  RelativeFile(std::string name, std::size_t record_length);
  ~RelativeFile();
  RelativeFile(const RelativeFile&) = delete;
  RelativeFile& operator=(const RelativeFile&) = delete;

  enum class Acquire { Ok, Busy, Failed };
  // Opens (creating if needed, never emptying) the file and takes the run's
  // exclusive lock. Busy: another process holds it. Failed: see error() and
  // failure_reason().
  Acquire acquire();
  int error() const { return errno_; }  // errno of the last failure
  // Why the last operation failed, for a message, in the same words at start
  // and later: for a name refused as not a file of its own "it is a symbolic
  // link, not a regular file" (error() is then ELOOP), "it has more than one
  // link (a hard link), not a file of its own" (EMLINK), "it belongs to
  // another user, not a file of its own" (EPERM) and so on; otherwise the
  // system's words for error(), or nothing when there was no failure. A
  // write that fails for a refused open keeps the open's reason.
  std::string failure_reason() const;

  // What was found at the name when it was refused as not a file of its own.
  enum class Refusal {
    None,
    SymbolicLink,
    Fifo,
    CharacterDevice,
    BlockDevice,
    Directory,
    Socket,
    OtherType,
    HardLink,
    OtherOwner
  };

  FileStatus open_output();  // emptied, when still a file of its own; open for writing by key
  FileStatus open_input();   // open for reading by key
  FileStatus close();
  FileStatus write(unsigned long record_number, std::string_view record);
  FileStatus read(unsigned long record_number, std::string& record);
  bool is_open() const { return mode_ != Mode::Closed; }
  const std::string& name() const { return name_; }
  std::size_t record_length() const { return record_length_; }

  // DELETE-FILE of this file: the name is removed only while it still leads
  // to the file this run holds (same device and inode). Returns 0 or an errno
  // value (EEXIST: the name now holds another file, which is left alone).
  int delete_held();

  // From now on a signal that ends the run removes the file as delete_held
  // does (see terminal_guard.hpp), also after the run moves to a new file.
  void remove_on_signal();

 private:
  FileStatus ensure_acquired();  // "00", "93" when busy, else the failure's status
  Acquire open_locked(int* fd);  // open_regular by name, then the lock
  void hold(int fd);             // fd becomes the run's file; the one held before is let go
  // The failure to report: its errno, and the refusal behind it, if any. The
  // two are set together so that a reason never outlives its failure.
  void set_error(int err, Refusal why = Refusal::None);
  enum class Mode { Closed, Input, Output };
  std::string name_;
  std::size_t record_length_;
  int fd_ = -1;
  int errno_ = 0;
  Refusal refused_ = Refusal::None;
  bool guarded_ = false;
  Mode mode_ = Mode::Closed;
};

// DELETE-FILE: deletes the file named by the text before the first blank.
// Returns 0 or an errno value, which callers may ignore.
int delete_file(std::string_view name30);

}  // namespace velcorin
