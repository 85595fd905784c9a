// A file that fails under the shell ends the run as a FatalFileError that
// names the file, its status and the reason, after the shell has closed the
// files still open; a failed scratch file stays on disk.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>

#include "fake_calculator.hpp"
#include "platform/run.hpp"
#include "session.hpp"

namespace velcorin::testing {
namespace {

namespace fs = std::filesystem;

// A file size limit for this process, put back afterwards: the disk "fills
// up" at that size. Writing past it fails with EFBIG (SIGXFSZ, which would
// kill the tests, is ignored meanwhile).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit lim = old_;
    lim.rlim_cur = bytes;
    ok_ = ::setrlimit(RLIMIT_FSIZE, &lim) == 0;
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }
  bool ok() const { return ok_; }

 private:
  rlimit old_{};
  void (*old_handler_)(int) = nullptr;
  bool ok_ = false;
};

class FatalFileTest : public ::testing::Test {
 protected:
  TempDir dir;  // first: the files below live in it
  FakeCalculator calc;
  VirtualConsole console;
  RelativeFile scratch{"VELCORIN.DAT", calc.record_length()};
  LinePrinter printer{"LPT1"};

  void SetUp() override {
    console.set_date("260615");
    ASSERT_EQ(scratch.acquire(), RelativeFile::Acquire::Ok);
  }
  void enter_count(int n) {
    console.push_text(std::to_string(n));
    console.push_key(key::kEnter);
  }
  // Print on the menu, once the menu waits for it.
  void click_print() { console.push_click(24, 2, console.now() + 200); }
  // Runs the shell; the error it ends with, or nothing when it ended without one.
  std::optional<FatalFileError> run_shell() {
    Shell shell(calc, console, scratch, printer);
    try {
      shell.run();
    } catch (const FatalFileError& e) {
      return e;
    }
    return std::nullopt;
  }
};

TEST_F(FatalFileTest, AFailedScratchWriteClosesTheFileLeavesItAndNamesIt) {
  // Room for two records of 10 characters and their newline, and a few bytes.
  constexpr rlim_t kRoom = 2 * 11 + 4;
  enter_count(5);
  std::optional<FatalFileError> error;
  {
    FileSizeLimit limit(kRoom);
    ASSERT_TRUE(limit.ok());
    error = run_shell();
  }
  ASSERT_TRUE(error.has_value()) << "the run must end on the failed write";
  EXPECT_EQ(error->file(), "VELCORIN.DAT");
  EXPECT_EQ(error->status(), "34");
  EXPECT_EQ(error->error(), EFBIG);
  EXPECT_STREQ(error->what(), "VELCORIN.DAT: file status 34: File too large");
  EXPECT_FALSE(scratch.is_open());
  ASSERT_TRUE(fs::exists(dir.path() / "VELCORIN.DAT")) << "a failed scratch file stays on disk";
  EXPECT_EQ(read_file(dir.path() / "VELCORIN.DAT").substr(0, 22), "0001 REC01\n0002 REC02\n");
  EXPECT_EQ(calc.computations, 0) << "the menu is never reached";
}

TEST_F(FatalFileTest, AFailedPrinterEndsThePrintRunWithEveryFileClosed) {
  struct Case {
    const char* what;
    void (*make_lpt1)();
    const char* status;
    int err;
  };
  const Case cases[] = {
      {"a printer that cannot be opened (a directory)", [] { fs::create_directory("LPT1"); }, "30",
       EISDIR},
      // A link named LPT1 is followed, as one to a printer device would be;
      // this device refuses every line.
      {"a printer that refuses the lines", [] { fs::create_symlink("/dev/full", "LPT1"); }, "34",
       ENOSPC},
  };
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all("LPT1");
    c.make_lpt1();
    enter_count(3);
    click_print();
    std::optional<FatalFileError> error = run_shell();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->file(), "LPT1");
    EXPECT_EQ(error->status(), c.status);
    EXPECT_EQ(error->error(), c.err);
    EXPECT_FALSE(printer.is_open());
    EXPECT_FALSE(scratch.is_open()) << "open for the print run: closed at the end of the run";
    EXPECT_TRUE(fs::exists(dir.path() / "VELCORIN.DAT")) << "left on disk after a fatal error";
    EXPECT_EQ(calc.computations, 1);
    calc.computations = 0;
  }
  fs::remove_all("LPT1");
}

}  // namespace
}  // namespace velcorin::testing
