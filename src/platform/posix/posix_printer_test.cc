/*
 * Runs PosixPrinter on real files and shell commands in a temporary directory, checking the bytes
 * that arrive and the status that comes back. A command's output is read only after Flush, which
 * has waited for the command to finish. SIGPIPE is ignored from the start, since a write to a
 * finished command would otherwise end the test program.
 */
#include "platform/posix/posix_printer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace platform::posix {
namespace {

class PosixPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    signal(SIGPIPE, SIG_IGN);  // as main does
    char pattern[] = "/tmp/orvant-printer-test.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory_ = pattern;
  }
  void TearDown() override {
    std::string command = "rm -rf '" + directory_ + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  std::string Contents(const std::string& name) {
    std::ifstream in(directory_ + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string directory_;
};

TEST_F(PosixPrinterTest, DeviceIsAppendedTo) {
  std::ofstream(directory_ + "/lp0") << "before\n";
  PosixPrinter printer({PrinterTarget::Kind::kDevice, directory_ + "/lp0"});
  ASSERT_TRUE(printer.Write("line\r\n\f").ok());
  ASSERT_TRUE(printer.Flush().ok());
  ASSERT_TRUE(printer.Write("next job").ok());
  ASSERT_TRUE(printer.Flush().ok());
  // The second job opens the file anew and still adds to its end.
  EXPECT_EQ(Contents("lp0"), "before\nline\r\n\fnext job");
}

TEST_F(PosixPrinterTest, CommandGetsTheBytesAndEachFlushEndsAJob) {
  // The echo runs once cat has seen the end of its input, so each "end" in the file marks one
  // finished job.
  PosixPrinter printer({PrinterTarget::Kind::kCommand,
                        "cat >> '" + directory_ + "/jobs'; echo end >> '" +
                            directory_ + "/jobs'",
                        /*quietCommand=*/true});
  // The literal is split because the f of "first" would be read as another digit of the hex
  // escape.
  ASSERT_TRUE(printer
                  .Write("\x1b\x0f"
                         "first")
                  .ok());
  ASSERT_TRUE(printer.Flush().ok());
  ASSERT_TRUE(printer.Write("second").ok());
  ASSERT_TRUE(printer.Flush().ok());
  EXPECT_EQ(Contents("jobs"),
            "\x1b\x0f"
            "firstend\nsecondend\n");
}

TEST_F(PosixPrinterTest, FailuresAreNotReadyAndStickUntilFlush) {
  // The parent directory is missing, so the file cannot be created either.
  PosixPrinter missing(
      {PrinterTarget::Kind::kDevice, directory_ + "/no/such/device"});
  Status first = missing.Write("x");
  EXPECT_EQ(first.code(), StatusCode::kNotReady);
  EXPECT_NE(first.message().find("Printer not ready"), std::string::npos);
  EXPECT_EQ(missing.Write("y").message(), first.message());
  EXPECT_EQ(missing.Flush().code(), StatusCode::kNotReady);

  // An unplugged device stays a missing device, never a new file.
  const std::string unplugged = "/dev/orvant-test-unplugged-printer";
  PosixPrinter gone({PrinterTarget::Kind::kDevice, unplugged});
  EXPECT_EQ(gone.Write("x").code(), StatusCode::kNotReady);
  EXPECT_NE(access(unplugged.c_str(), F_OK), 0);

  // A command that fails (and stops reading) is an error, not a SIGPIPE.
  PosixPrinter failing({PrinterTarget::Kind::kCommand, "exit 3", true});
  // 1 MiB is more than a pipe holds by default, so the write cannot succeed by leaving everything
  // in the buffer.
  std::string page(1 << 20, 'x');
  (void)failing.Write(page);
  (void)failing.Write(page);
  // Flush reports a failed write ahead of the command's exit status 3; both are kNotReady.
  Status flushed = failing.Flush();
  EXPECT_EQ(flushed.code(), StatusCode::kNotReady);
}

// Asked before a job, the printer says what it can tell without sending
// anything or making a file.
TEST_F(PosixPrinterTest, CheckReadyTellsAMissingDeviceAndMakesNothing) {
  using Kind = PrinterTarget::Kind;
  PosixPrinter file(PrinterTarget{Kind::kDevice, directory_ + "/out.prn"});
  EXPECT_TRUE(file.CheckReady().ok());
  EXPECT_NE(access((directory_ + "/out.prn").c_str(), F_OK), 0);

  PosixPrinter device(PrinterTarget{Kind::kDevice, "/dev/orvant-no-such-lp"});
  platform::Status status = device.CheckReady();
  EXPECT_EQ(status.code(), platform::StatusCode::kNotReady);
  // Only the start is compared, because the reason after it is the host's own error text.
  EXPECT_EQ(
      status.message().rfind("Printer not ready: /dev/orvant-no-such-lp", 0),
      0u)
      << status.message();

  PosixPrinter nowhere(
      PrinterTarget{Kind::kDevice, directory_ + "/missing/out.prn"});
  EXPECT_FALSE(nowhere.CheckReady().ok());
}

}  // namespace
}  // namespace platform::posix
