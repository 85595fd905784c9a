#include "platform/record_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "test_support/child.hpp"
#include "test_support/temp_dir.hpp"

namespace velcorin {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLen = 8;

// Each test runs in a fresh directory of its own, as a calculator runs in its
// current directory; the directory and everything in it go afterwards.
class RecordFileTest : public ::testing::Test {
 protected:
  testing::TempDir dir_;
};

TEST_F(RecordFileTest, ReadOfRecordOneOfAnEmptyFileIsInvalidKey) {
  RelativeFile f("VELCORIN.DAT", kLen);
  ASSERT_EQ(f.acquire(), RelativeFile::Acquire::Ok);
  ASSERT_EQ(f.open_output(), "00");
  ASSERT_EQ(f.close(), "00");
  ASSERT_EQ(f.open_input(), "00");
  std::string rec = "untouched";
  EXPECT_EQ(f.read(1, rec)[0], '2');
  EXPECT_EQ(rec, "untouched");
}

TEST_F(RecordFileTest, RecordsComeBackByNumberWhateverTheWritingOrder) {
  RelativeFile f("VELCORIN.DAT", kLen);
  ASSERT_EQ(f.acquire(), RelativeFile::Acquire::Ok);
  ASSERT_EQ(f.open_output(), "00");
  // Record 4 first leaves a hole at 3; records may start with anything,
  // including the NUL that a hole reads back as.
  EXPECT_EQ(f.write(4, "44444444"), "00");
  EXPECT_EQ(f.write(1, std::string("\0bc11111", 8)), "00");
  EXPECT_EQ(f.write(2, "22222222"), "00");
  ASSERT_EQ(f.close(), "00");

  ASSERT_EQ(f.open_input(), "00");
  std::string rec;
  EXPECT_EQ(f.read(2, rec), "00");
  EXPECT_EQ(rec, "22222222");
  EXPECT_EQ(f.read(1, rec), "00");
  EXPECT_EQ(rec, std::string("\0bc11111", 8));
  EXPECT_EQ(f.read(4, rec), "00");
  EXPECT_EQ(rec, "44444444");
  EXPECT_EQ(f.read(3, rec)[0], '2') << "a hole is no record";
  EXPECT_EQ(f.read(5, rec)[0], '2') << "past the last record";
  EXPECT_EQ(f.read(0, rec)[0], '2');
  EXPECT_EQ(f.read(~0UL, rec)[0], '2') << "beyond any file offset";
  ASSERT_EQ(f.close(), "00");
}

TEST_F(RecordFileTest, RecordsWrittenInOrderAreLinesOfText) {
  RelativeFile f("VELCORIN.DAT", kLen);
  ASSERT_EQ(f.open_output(), "00");  // acquires on its own when not yet acquired
  ASSERT_EQ(f.write(1, "00000001"), "00");
  ASSERT_EQ(f.write(2, "00000002"), "00");
  EXPECT_EQ(testing::read_file("VELCORIN.DAT"), "00000001\n00000002\n");
}

TEST_F(RecordFileTest, InvalidWritesAreRefusedWithoutChangingTheFile) {
  struct Case {
    const char* what;
    unsigned long number;
    std::string record;
    char first;
  };
  const Case cases[] = {
      {"record 0", 0, "XXXXXXXX", '2'},
      {"a record that exists", 1, "XXXXXXXX", '2'},
      {"a record number beyond any file offset", ~0UL, "XXXXXXXX", '2'},
      {"a record shorter than the file's", 3, "XXX", '4'},
      {"a record longer than the file's", 3, "XXXXXXXXX", '4'},
  };
  RelativeFile f("VELCORIN.DAT", kLen);
  ASSERT_EQ(f.acquire(), RelativeFile::Acquire::Ok);
  ASSERT_EQ(f.open_output(), "00");
  ASSERT_EQ(f.write(1, "11111111"), "00");
  for (const Case& c : cases) {
    std::string st = f.write(c.number, c.record);
    EXPECT_EQ(st[0], c.first) << c.what << ": " << st;
  }
  EXPECT_EQ(testing::read_file("VELCORIN.DAT"), "11111111\n");
}

TEST_F(RecordFileTest, OpenOutputEmptiesTheFile) {
  RelativeFile f("VELCORIN.DAT", kLen);
  ASSERT_EQ(f.acquire(), RelativeFile::Acquire::Ok);
  ASSERT_EQ(f.open_output(), "00");
  ASSERT_EQ(f.write(1, "11111111"), "00");
  ASSERT_EQ(f.write(2, "22222222"), "00");
  ASSERT_EQ(f.close(), "00");

  ASSERT_EQ(f.open_output(), "00");
  EXPECT_EQ(fs::file_size("VELCORIN.DAT"), 0u);
  EXPECT_EQ(f.write(1, "aaaaaaaa"), "00") << "record 1 no longer exists";
  ASSERT_EQ(f.close(), "00");
  ASSERT_EQ(f.open_input(), "00");
  std::string rec;
  EXPECT_EQ(f.read(1, rec), "00");
  EXPECT_EQ(rec, "aaaaaaaa");
  EXPECT_EQ(f.read(2, rec)[0], '2');
}

TEST_F(RecordFileTest, AcquireNeverEmptiesAnExistingFile) {
  { std::ofstream("VELCORIN.DAT") << "11111111\n"; }
  RelativeFile f("VELCORIN.DAT", kLen);
  ASSERT_EQ(f.acquire(), RelativeFile::Acquire::Ok);
  EXPECT_EQ(testing::read_file("VELCORIN.DAT"), "11111111\n");
}

TEST_F(RecordFileTest, ASecondProcessFindsTheFileBusyAndLeavesItAlone) {
  RelativeFile f("VELCORIN.DAT", kLen);
  ASSERT_EQ(f.acquire(), RelativeFile::Acquire::Ok);
  ASSERT_EQ(f.open_output(), "00");
  ASSERT_EQ(f.write(1, "11111111"), "00");

  // The lock belongs to an open file description, so only another process
  // (or another open) can meet it: fork stands in for a second calculator.
  int child = testing::in_child([] {
    RelativeFile other("VELCORIN.DAT", kLen);
    if (other.acquire() != RelativeFile::Acquire::Busy) return 1;
    // Even its open for output must not empty the file it could not lock.
    if (other.open_output()[0] == '0') return 2;
    return 0;
  });
  EXPECT_EQ(child, 0);
  EXPECT_EQ(testing::read_file("VELCORIN.DAT"), "11111111\n");
}

TEST_F(RecordFileTest, TheLockEndsWithTheRun) {
  {
    RelativeFile f("VELCORIN.DAT", kLen);
    ASSERT_EQ(f.acquire(), RelativeFile::Acquire::Ok);
  }
  int child = testing::in_child([] {
    RelativeFile other("VELCORIN.DAT", kLen);
    return other.acquire() == RelativeFile::Acquire::Ok ? 0 : 1;
  });
  EXPECT_EQ(child, 0);
}

TEST_F(RecordFileTest, AFileRemovedMeanwhileIsRecreatedAndStaysLocked) {
  RelativeFile f("VELCORIN.DAT", kLen);
  ASSERT_EQ(f.acquire(), RelativeFile::Acquire::Ok);
  ASSERT_EQ(f.open_output(), "00");
  ASSERT_EQ(f.write(1, "11111111"), "00");
  ASSERT_EQ(f.close(), "00");
  ASSERT_EQ(delete_file("VELCORIN.DAT                  "), 0);
  ASSERT_FALSE(fs::exists("VELCORIN.DAT"));

  ASSERT_EQ(f.open_output(), "00");
  EXPECT_TRUE(fs::exists("VELCORIN.DAT"));
  ASSERT_EQ(f.write(1, "22222222"), "00");
  EXPECT_EQ(testing::read_file("VELCORIN.DAT"), "22222222\n")
      << "records go to the file under the name";
  int child = testing::in_child([] {
    RelativeFile other("VELCORIN.DAT", kLen);
    return other.acquire() == RelativeFile::Acquire::Busy ? 0 : 1;
  });
  EXPECT_EQ(child, 0) << "the lock moved to the new file";
}

TEST_F(RecordFileTest, AFileThatCannotBeOpenedFailsAndSoDoEveryLaterWrite) {
  struct Case {
    const char* what;
    std::string name;
    int err;
  };
  fs::create_directory("VELCORIN.DAT");
  const Case cases[] = {
      {"the name is a directory", "VELCORIN.DAT", EISDIR},
      {"the directory does not exist", "missing/VELCORIN.DAT", ENOENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RelativeFile f(c.name, kLen);
    EXPECT_EQ(f.acquire(), RelativeFile::Acquire::Failed);
    EXPECT_EQ(f.error(), c.err);
    std::string st = f.open_output();
    EXPECT_GT(st[0], '2') << st;
    EXPECT_FALSE(f.is_open());
    // The shell does not look at the open's status; the write must fail, not
    // with "0" and not as an invalid key, and keep the open's reason.
    st = f.write(1, "11111111");
    EXPECT_GT(st[0], '2') << st;
    EXPECT_EQ(f.error(), c.err);
  }
}

TEST_F(RecordFileTest, AcquireFailsInADirectoryThatCannotBeWritten) {
  const int err = testing::as_ordinary_user([] {
    fs::create_directory("ro");
    fs::permissions("ro", fs::perms::owner_read | fs::perms::owner_exec);
    RelativeFile f("ro/VELCORIN.DAT", kLen);
    return f.acquire() == RelativeFile::Acquire::Failed ? f.error() : 0;
  });
  EXPECT_EQ(err, EACCES);
  EXPECT_FALSE(fs::exists("ro/VELCORIN.DAT"));
}

TEST_F(RecordFileTest, OperationsInTheWrongModeAreNeitherSuccessNorInvalidKey) {
  RelativeFile f("VELCORIN.DAT", kLen);
  ASSERT_EQ(f.acquire(), RelativeFile::Acquire::Ok);
  std::string rec;
  auto neither = [](const std::string& st) { return st[0] != '0' && st[0] != '2'; };
  EXPECT_PRED1(neither, f.write(1, "11111111")) << "closed";
  EXPECT_PRED1(neither, f.read(1, rec)) << "closed";
  EXPECT_PRED1(neither, f.close()) << "closed twice";
  ASSERT_EQ(f.open_output(), "00");
  EXPECT_PRED1(neither, f.read(1, rec)) << "open for output";
  EXPECT_PRED1(neither, f.open_input()) << "already open";
  ASSERT_EQ(f.close(), "00");
  ASSERT_EQ(f.open_input(), "00");
  EXPECT_PRED1(neither, f.write(1, "11111111")) << "open for input";
}

TEST_F(RecordFileTest, AShortWriteIsAFailureAndLeavesNoRecordBehind) {
  // A file size limit halfway through record 2 makes the kernel write part of
  // it and then refuse the rest: the status must say so and the half-written
  // slot must not read back as a record.
  int child = testing::in_child([] {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit lim{};
    lim.rlim_cur = lim.rlim_max = kLen + 1 + 4;
    if (::setrlimit(RLIMIT_FSIZE, &lim) != 0) return 10;
    RelativeFile f("VELCORIN.DAT", kLen);
    if (f.open_output() != "00") return 11;
    if (f.write(1, "11111111") != "00") return 12;
    std::string st = f.write(2, "22222222");
    if (st[0] <= '2') return 13;
    if (f.error() != EFBIG) return 14;
    f.close();
    if (f.open_input() != "00") return 15;
    std::string rec;
    if (f.read(2, rec)[0] != '2') return 16;
    return 0;
  });
  EXPECT_EQ(child, 0);
  EXPECT_EQ(fs::file_size("VELCORIN.DAT"), kLen + 1 + 4);
}

TEST_F(RecordFileTest, DeleteFileTakesTheNameBeforeTheFirstBlank) {
  { std::ofstream("VELCORIN.DAT") << "x"; }
  { std::ofstream("VELCORIN.DAT B") << "x"; }
  EXPECT_EQ(delete_file("VELCORIN.DAT B                "), 0);
  EXPECT_FALSE(fs::exists("VELCORIN.DAT"));
  EXPECT_TRUE(fs::exists("VELCORIN.DAT B"));
  EXPECT_EQ(delete_file("VELCORIN.DAT                  "), ENOENT);
  EXPECT_NE(delete_file("                              "), 0);
}

// A shared directory is a place where others can put things under the name.
// A hard link is a regular file, but emptying it would empty the file under
// its other name too.
TEST_F(RecordFileTest, ANameThatIsNotARegularFileOfItsOwnIsRefusedAndLeftAsItIs) {
  struct Case {
    const char* what;
    std::string name;
    void (*make)();
    std::string reason;
  };
  const Case cases[] = {
      {"a link to another file", "VELCORIN.DAT",
       [] { fs::create_symlink("precious", "VELCORIN.DAT"); },
       "it is a symbolic link, not a regular file"},
      {"a link to nothing", "VELCORIN.DAT", [] { fs::create_symlink("made", "VELCORIN.DAT"); },
       "it is a symbolic link, not a regular file"},
      {"a FIFO", "VELCORIN.DAT", [] { ASSERT_EQ(::mkfifo("VELCORIN.DAT", 0644), 0); },
       "it is a FIFO, not a regular file"},
      {"a device", "/dev/null", [] {}, "it is a character device, not a regular file"},
      {"a hard link to another file", "VELCORIN.DAT",
       [] { fs::create_hard_link("precious", "VELCORIN.DAT"); },
       "it has more than one link (a hard link), not a file of its own"},
  };
  { std::ofstream("precious") << "someone's data\n"; }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    fs::remove("VELCORIN.DAT", ec);
    c.make();
    const fs::file_status before = fs::symlink_status(c.name);
    RelativeFile f(c.name, kLen);
    EXPECT_EQ(f.acquire(), RelativeFile::Acquire::Failed);
    EXPECT_EQ(f.failure_reason(), c.reason);
    // Nor does a later open get through (the shell does not look at it).
    EXPECT_TRUE(f.open_output().failure());
    EXPECT_TRUE(f.write(1, "11111111").failure());
    EXPECT_EQ(fs::symlink_status(c.name).type(), before.type());
    EXPECT_EQ(testing::read_file("precious"), "someone's data\n");
    EXPECT_FALSE(fs::exists("made")) << "a link to nothing must not create its target";
  }
}

TEST_F(RecordFileTest, ALinkPutInPlaceOfTheFileDuringTheRunIsNotFollowed) {
  { std::ofstream("precious") << "someone's data\n"; }
  RelativeFile f("VELCORIN.DAT", kLen);
  ASSERT_EQ(f.acquire(), RelativeFile::Acquire::Ok);
  ASSERT_EQ(f.open_output(), "00");
  ASSERT_EQ(f.close(), "00");
  fs::remove("VELCORIN.DAT");
  fs::create_symlink("precious", "VELCORIN.DAT");
  EXPECT_TRUE(f.open_output().failure());
  EXPECT_TRUE(f.write(1, "11111111").failure());
  EXPECT_EQ(testing::read_file("precious"), "someone's data\n");
  EXPECT_TRUE(fs::is_symlink("VELCORIN.DAT"));
}

// Each open for output looks again before it empties anything: the file held
// since the start may have been given a second name meanwhile, or the name
// may now be a second link to some other file.
TEST_F(RecordFileTest, AHardLinkMadeDuringTheRunIsNeverEmptied) {
  struct Case {
    const char* what;
    void (*link)();    // done while the file is closed, between two input passes
    const char* kept;  // the other name, whose records must survive
    const char* records;
  };
  const Case cases[] = {
      {"a second name for the file held", [] { fs::create_hard_link("VELCORIN.DAT", "kept"); },
       "kept", "11111111\n"},
      {"the name replaced by a link to another file",
       [] {
         fs::remove("VELCORIN.DAT");
         fs::create_hard_link("precious", "VELCORIN.DAT");
       },
       "precious", "someone's data\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    fs::remove("VELCORIN.DAT", ec);
    fs::remove("kept", ec);
    { std::ofstream("precious") << "someone's data\n"; }
    RelativeFile f("VELCORIN.DAT", kLen);
    ASSERT_EQ(f.open_output(), "00");
    ASSERT_EQ(f.write(1, "11111111"), "00");
    ASSERT_EQ(f.close(), "00");
    c.link();

    EXPECT_TRUE(f.open_output().failure());
    EXPECT_EQ(f.error(), EMLINK);
    EXPECT_TRUE(f.write(1, "22222222").failure());
    EXPECT_EQ(f.error(), EMLINK) << "the write keeps the reason the open failed";
    EXPECT_EQ(testing::read_file(c.kept), c.records);
    EXPECT_EQ(fs::hard_link_count(c.kept), 2u);

    // The second name gone, the file is the run's own again.
    fs::remove(c.kept);
    EXPECT_EQ(f.open_output(), "00");
    EXPECT_EQ(fs::file_size("VELCORIN.DAT"), 0u);
  }
}

// A file of another user under the name holds their records, whoever may
// write to it (root in a shared directory, anyone in a world-writable one): it
// is refused as a hard link is, at start and at every later open, before
// anything is cut. Only root can give a file away, so only root can test this.
TEST_F(RecordFileTest, AFileOfAnotherUserIsNeverEmptiedNorDeleted) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  constexpr uid_t kNobody = 65534;
  const std::string reason = "it belongs to another user, not a file of its own";
  auto owner = [] {
    struct stat st {};
    return ::lstat("VELCORIN.DAT", &st) == 0 ? st.st_uid : ~uid_t{0};
  };

  {
    SCOPED_TRACE("there at start");
    { std::ofstream("VELCORIN.DAT") << "nobody's records\n"; }
    ASSERT_EQ(::chown("VELCORIN.DAT", kNobody, kNobody), 0);
    RelativeFile f("VELCORIN.DAT", kLen);
    EXPECT_EQ(f.acquire(), RelativeFile::Acquire::Failed);
    EXPECT_EQ(f.error(), EPERM);
    EXPECT_EQ(f.failure_reason(), reason);
    EXPECT_TRUE(f.open_output().failure());
    EXPECT_TRUE(f.write(1, "11111111").failure());
    EXPECT_EQ(f.failure_reason(), reason) << "the write keeps the reason the open failed";
    EXPECT_NE(f.delete_held(), 0);
    EXPECT_EQ(testing::read_file("VELCORIN.DAT"), "nobody's records\n");
    EXPECT_EQ(owner(), kNobody);
    fs::remove("VELCORIN.DAT");
  }

  struct Case {
    const char* what;
    void (*meanwhile)();  // done while the file is closed, between two input passes
    const char* records;  // what VELCORIN.DAT holds, and keeps
  };
  const Case cases[] = {
      {"the name replaced by another user's file",
       [] {
         fs::remove("VELCORIN.DAT");
         { std::ofstream("VELCORIN.DAT") << "nobody's records\n"; }
         ASSERT_EQ(::chown("VELCORIN.DAT", kNobody, kNobody), 0);
       },
       "nobody's records\n"},
      {"the file held given to another user",
       [] { ASSERT_EQ(::chown("VELCORIN.DAT", kNobody, kNobody), 0); }, "11111111\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RelativeFile f("VELCORIN.DAT", kLen);
    ASSERT_EQ(f.open_output(), "00");
    ASSERT_EQ(f.write(1, "11111111"), "00");
    ASSERT_EQ(f.close(), "00");
    c.meanwhile();

    EXPECT_TRUE(f.open_output().failure());
    EXPECT_EQ(f.error(), EPERM);
    EXPECT_TRUE(f.write(1, "22222222").failure());
    EXPECT_EQ(f.failure_reason(), reason) << "the write keeps the reason the open failed";
    EXPECT_EQ(testing::read_file("VELCORIN.DAT"), c.records);
    EXPECT_EQ(owner(), kNobody);
    fs::remove("VELCORIN.DAT");
  }
}

TEST_F(RecordFileTest, DeleteHeldRemovesOnlyTheFileThisRunHolds) {
  RelativeFile f("VELCORIN.DAT", kLen);
  ASSERT_EQ(f.acquire(), RelativeFile::Acquire::Ok);
  ASSERT_EQ(f.open_output(), "00");
  ASSERT_EQ(f.close(), "00");

  // Removed by hand, and another calculator has made its own file since.
  fs::remove("VELCORIN.DAT");
  { std::ofstream("VELCORIN.DAT") << "another run's records\n"; }
  EXPECT_EQ(f.delete_held(), EEXIST);
  EXPECT_EQ(testing::read_file("VELCORIN.DAT"), "another run's records\n");

  // Ours again (the next input pass moves to the file under the name).
  fs::remove("VELCORIN.DAT");
  ASSERT_EQ(f.open_output(), "00");
  ASSERT_EQ(f.close(), "00");
  EXPECT_EQ(f.delete_held(), 0);
  EXPECT_FALSE(fs::exists("VELCORIN.DAT"));
  EXPECT_EQ(f.delete_held(), ENOENT) << "nothing left to delete";
}

}  // namespace
}  // namespace velcorin
