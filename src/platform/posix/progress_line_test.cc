#include "platform/posix/progress_line.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "tests/support/memory_console.h"

namespace platform::posix {
namespace {

using std::chrono::milliseconds;

// A clock the test moves, and standard error as a pipe read back.
class ProgressLineTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(pipe2(fds_, O_NONBLOCK), 0); }
  void TearDown() override {
    close(fds_[0]);
    close(fds_[1]);
  }
  std::function<ProgressLine::Clock::time_point()> Now() {
    return [this] { return now_; };
  }
  std::string Written() {
    std::string bytes;
    char buffer[256];
    ssize_t n;
    while ((n = read(fds_[0], buffer, sizeof buffer)) > 0) {
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
  }

  int fds_[2] = {-1, -1};
  ProgressLine::Clock::time_point now_{};
};

// Nothing before half a second; then the line, drawn again only when the
// percent grows, and cleared at the end.
TEST_F(ProgressLineTest, ATerminalSeesTheLineOnlyForLongWork) {
  StandardErrorProgress progress(fds_[1], true, Now());
  progress.Begin("Reading TREE.GED");
  progress.Advance(10, 100);
  now_ += milliseconds(499);
  progress.Advance(40, 100);
  EXPECT_EQ(Written(), "");
  now_ += milliseconds(1);
  progress.Advance(43, 100);
  progress.Advance(43, 100);
  progress.Advance(20, 100);  // a piece read again goes back: not shown
  EXPECT_EQ(Written(), "\rReading TREE.GED \xE2\x80\xA6 43 %\x1B[K");
  progress.Advance(150, 100);
  progress.End();
  EXPECT_EQ(Written(), "\rReading TREE.GED \xE2\x80\xA6 100 %\x1B[K\r\x1B[K");

  // Work that ends within half a second leaves nothing to clear.
  progress.Begin("Reading SMALL.GED");
  progress.Advance(100, 100);
  progress.End();
  EXPECT_EQ(Written(), "");
}

TEST_F(ProgressLineTest, NothingIsWrittenWhereStandardErrorIsNoTerminal) {
  StandardErrorProgress progress(fds_[1], false, Now());
  progress.Begin("Reading TREE.GED");
  now_ += milliseconds(800);
  progress.Advance(50, 100);
  progress.End();
  EXPECT_EQ(Written(), "");
}

TEST_F(ProgressLineTest, TheConsoleLineIsCentredAndTakenAway) {
  testing_support::MemoryConsole console;
  ConsoleProgress progress(console, 20, Now());
  progress.Begin("Reading TREE.GED");
  now_ += milliseconds(600);
  progress.Advance(7, 10);
  const std::string line = "Reading TREE.GED ... 70 %";
  EXPECT_EQ(console.Row(20), std::string((80 - line.size()) / 2, ' ') + line);
  progress.End();
  EXPECT_EQ(console.Row(20), "");
}

}  // namespace
}  // namespace platform::posix
