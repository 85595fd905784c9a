#pragma once
// The relative scratch file: fixed-length records by record number (from 1),
// with two-character file statuses: "00" success, "2x" invalid key (write of
// record 0 or of a record that exists; read of a record that does not), "3x"
// and "9x" other failures.
//
// The file is opened once for the run (see acquire) and held under an
// exclusive lock, so that a second calculator started in the same directory
// cannot empty or delete it. FILE-OPEN-OUTPUT empties that same file.

#include <cstddef>
#include <string>
#include <string_view>

namespace velcorin {

class RelativeFile {
 public:
  RelativeFile(std::string name, std::size_t record_length);
  ~RelativeFile();
  RelativeFile(const RelativeFile&) = delete;
  RelativeFile& operator=(const RelativeFile&) = delete;

  enum class Acquire { Ok, Busy, Failed };
  // Opens (creating if needed, never emptying) the file and takes the run's
  // exclusive lock. Busy: another process holds it. Failed: see error().
  Acquire acquire();
  int error() const { return errno_; }  // errno of the last failure

  std::string open_output();  // emptied; open for writing by key
  std::string open_input();   // open for reading by key
  std::string close();
  std::string write(unsigned long record_number, std::string_view record);
  std::string read(unsigned long record_number, std::string& record);
  bool is_open() const { return mode_ != Mode::Closed; }
  const std::string& name() const { return name_; }
  std::size_t record_length() const { return record_length_; }

 private:
  std::string ensure_acquired();  // "00", "93" when busy, else the failure's status
  enum class Mode { Closed, Input, Output };
  std::string name_;
  std::size_t record_length_;
  int fd_ = -1;
  int errno_ = 0;
  Mode mode_ = Mode::Closed;
};

// DELETE-FILE: deletes the file named by the text before the first blank.
// Returns 0 or an errno value, which callers may ignore.
int delete_file(std::string_view name30);

}  // namespace velcorin
