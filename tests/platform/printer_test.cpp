/*
 * Exercises LinePrinter against a file named LPT1 in each test's own directory, which a
 * default-constructed printer writes to and printout() reads back. Statuses are two-character
 * strings where "00" is success and a first character above '2' is failure, with error() holding
 * the errno that caused it. Each line is cut or padded to 80 characters, then a carriage return
 * and its advance. Output is appended across runs. An open that fails leaves is_open() false and
 * every later write failing too.
 */
#include "platform/printer.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "test_support/child.hpp"
#include "test_support/temp_dir.hpp"

namespace velcorin {
namespace {

namespace fs = std::filesystem;

class PrinterTest : public ::testing::Test {
 protected:
  // printout() and padded() build the expected bytes. resize(80, ' ') pads a short line with
  // blanks and would cut a longer one, as the printer does.
  static std::string printout() { return testing::read_file("LPT1"); }
  static std::string padded(std::string s) {
    s.resize(80, ' ');
    return s;
  }
  testing::TempDir dir_;
};

TEST_F(PrinterTest, EachLineIsEightyCharactersAndItsAdvance) {
  LinePrinter p;
  ASSERT_EQ(p.open_output(), "00");
  const std::string full(80, 'F');
  // Each line is padded to 80, then "\r" and one "\n" per advanced line. "TITLE   " and "TITLE"
  // come out the same, and advancing 2 gives "\r\n\n".
  EXPECT_EQ(p.advance_lines("TITLE   ", 1), "00");
  EXPECT_EQ(p.advance_lines(full, 2), "00");
  EXPECT_EQ(p.advance_lines(std::string(80, ' '), 1), "00");
  // A page advance cuts the 88-character text back to its first 80 and ends it with "\r\f" instead
  // of line feeds.
  EXPECT_EQ(p.advance_page(full + "overflow"), "00");
  EXPECT_EQ(p.close(), "00");
  EXPECT_EQ(printout(), padded("TITLE") + "\r\n" +  //
                            full + "\r\n\n" +       //
                            std::string(80, ' ') + "\r\n" + full + "\r\f");
}

TEST_F(PrinterTest, PrintRunsAccumulate) {
  for (const char* text : {"first run", "second run"}) {
    LinePrinter p;
    ASSERT_EQ(p.open_output(), "00");
    ASSERT_EQ(p.advance_page(text), "00");
    ASSERT_EQ(p.close(), "00");
  }
  // Two separate opens of LPT1 leave both pages in order, so open_output appends rather than
  // truncating.
  EXPECT_EQ(printout(), padded("first run") + "\r\f" + padded("second run") + "\r\f");
}

TEST_F(PrinterTest, APrinterThatCannotBeOpenedGivesAStatusAboveTwo) {
  struct Case {
    const char* what;
    std::string device;
    int err;
  };
  fs::create_directory("LPT1");
  const Case cases[] = {
      {"a directory named LPT1", "LPT1", EISDIR},
      {"a device in a directory that does not exist", "missing/LPT1", ENOENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LinePrinter p(c.device);
    std::string st = p.open_output();
    // A failed open and every later line or page call report a first status character above '2'.
    EXPECT_GT(st[0], '2') << st;
    EXPECT_EQ(p.error(), c.err);
    EXPECT_FALSE(p.is_open());
    // The lines sent after a failed open fail as well.
    st = p.advance_lines("x", 1);
    EXPECT_GT(st[0], '2') << st;
    st = p.advance_page("x");
    EXPECT_GT(st[0], '2') << st;
  }
}

TEST_F(PrinterTest, AReadOnlyPrinterFileCannotBeOpened) {
  const int err = testing::as_ordinary_user([] {
    { std::ofstream("LPT1") << "earlier printout"; }
    fs::permissions("LPT1", fs::perms::owner_read);
    LinePrinter p;
    const std::string st = p.open_output();
    // Returns the errno only when the open reported failure. A successful open returns 0 and fails
    // the EACCES check.
    return st[0] > '2' ? p.error() : 0;
  });
  EXPECT_EQ(err, EACCES);
  EXPECT_EQ(printout(), "earlier printout");
}

TEST_F(PrinterTest, AWriteTheDeviceRefusesIsAFailure) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  LinePrinter p("/dev/full");
  ASSERT_EQ(p.open_output(), "00");
  std::string st = p.advance_lines("x", 1);
  EXPECT_GT(st[0], '2') << st;
  // Writes to /dev/full always fail with ENOSPC on Linux, even though its open succeeds.
  EXPECT_EQ(p.error(), ENOSPC);
  st = p.advance_page("x");
  EXPECT_GT(st[0], '2') << st;
}

TEST_F(PrinterTest, AFifoThatNobodyReadsIsAPrinterThatCannotBeOpened) {
  ASSERT_EQ(::mkfifo("LPT1", 0644), 0);
  ::alarm(30);  // were the open to wait, this ends the test instead of hanging it
  LinePrinter p;
  FileStatus st = p.open_output();
  ::alarm(0);
  EXPECT_TRUE(st.failure()) << st;
  // ENXIO is what a non-blocking open for writing gives on a FIFO with no reader. Getting it here
  // shows the open did not wait for a reader.
  EXPECT_EQ(p.error(), ENXIO);
  EXPECT_FALSE(p.is_open());
}

}  // namespace
}  // namespace velcorin
