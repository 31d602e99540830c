// The real program in a pseudo-terminal: what it shows, and that it gives
// the terminal back as it found it, however it ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/e2e/pty_program.h"

namespace e2e {
namespace {

bool Canonical(const termios& modes) {
  return (modes.c_lflag & ICANON) != 0 && (modes.c_lflag & ECHO) != 0;
}

class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/orvant-e2e.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory_ = pattern;
  }
  void TearDown() override { rmdir(directory_.c_str()); }

  // The terminal is as it was before the program: out of the alternate
  // screen, cursor shown, line editing and echo back on.
  void ExpectRestored(const PtyProgram& program) {
    EXPECT_FALSE(program.alternateScreen());
    EXPECT_TRUE(program.cursorVisible());
    EXPECT_TRUE(Canonical(program.TerminalModes()));
  }

  std::string directory_;
};

constexpr const char* kLocationTitle = " Where is the PAF database located? ";

TEST_F(TerminalTest, ShowsTheFirstMenuAndEndsCleanly) {
  PtyProgram program;
  ASSERT_TRUE(program.Start({}));
  ASSERT_TRUE(program.WaitForText(11, 21, kLocationTitle));
  std::string shaded;
  for (int i = 0; i < 80; ++i) shaded += "▓";
  EXPECT_EQ(program.Row(1), shaded);
  EXPECT_EQ(program.CellColours(1, 1), std::make_pair(7, 0));
  EXPECT_EQ(program.CellColours(11, 21), std::make_pair(14, 7));  // title
  EXPECT_EQ(program.Row(25), std::string(80, ' '));
  EXPECT_TRUE(program.alternateScreen());
  EXPECT_FALSE(Canonical(program.TerminalModes()));

  program.Type("0");  // "0.  Return to System"
  EXPECT_EQ(program.WaitExit(), 0);
  ExpectRestored(program);
}

// Keys go through the terminal's escape sequences and the key decoder to
// the menus, and typed text through line entry with its echo.
TEST_F(TerminalTest, MenusAndLineEntryGetTheirKeys) {
  PtyProgram program;
  ASSERT_TRUE(program.Start({}));
  ASSERT_TRUE(program.WaitForText(11, 21, kLocationTitle));
  auto highlighted = [&](int row) {
    return program.CellColours(row, 22) == std::make_pair(15, 0);
  };
  program.Pump(milliseconds(100));
  ASSERT_TRUE(highlighted(12)) << program.ScreenDump();
  program.Press("Down");
  program.Press("Down");
  program.Pump(milliseconds(300));
  EXPECT_TRUE(highlighted(14));
  EXPECT_FALSE(highlighted(12));
  program.Press("Up");
  program.Pump(milliseconds(300));
  EXPECT_TRUE(highlighted(13));

  program.Type("4");  // "4.  Other"
  ASSERT_TRUE(program.WaitForText(18, 25, "Location of PAF database: "));

  program.Type(directory_);
  program.Press("Backspace");
  program.Type(directory_.substr(directory_.size() - 1));
  ASSERT_TRUE(program.WaitForText(18, 51, directory_));  // echoed
  program.Press("Enter");
  ASSERT_TRUE(program.WaitForTextAnywhere("does not contain a PAF database"));
  program.Type("x");
  ASSERT_TRUE(program.WaitForText(11, 21, kLocationTitle));
  program.Type("0");
  EXPECT_EQ(program.WaitExit(), 0);
}

// The menu's frame and hint come out as their glyphs, not as raw bytes or
// substitutes, and Enter takes the highlighted item.
TEST_F(TerminalTest, MenuFrameAndHintAreGlyphsAndEnterChooses) {
  PtyProgram program;
  ASSERT_TRUE(program.Start({}));
  ASSERT_TRUE(program.WaitForTextAnywhere("\u25C4\u2500\u2518"));
  program.Pump(milliseconds(100));
  const std::string top = program.Row(11);
  EXPECT_NE(top.find("\u2554 Where"), std::string::npos) << top;  // corner
  EXPECT_NE(top.find("\u2550\u2557"), std::string::npos) << top;
  EXPECT_NE(program.Row(12).find("\u2551"), std::string::npos);  // side
  const std::string bottom = program.Row(17);
  EXPECT_NE(bottom.find("\u255A"), std::string::npos) << bottom;
  EXPECT_NE(bottom.find(" <Character> \u2191 \u2193 or \u25C4\u2500\u2518"),
            std::string::npos)
      << bottom;

  for (int i = 0; i < 3; ++i) program.Press("Down");  // to "4.  Other"
  program.Press("Enter");
  ASSERT_TRUE(program.WaitForText(18, 25, "Location of PAF database: "));
  program.Press("Enter");
  ASSERT_TRUE(program.WaitForTextAnywhere("Hit any key to try again."));
  program.Type("x");
  ASSERT_TRUE(program.WaitForText(11, 21, kLocationTitle));
  program.Type("0");
  EXPECT_EQ(program.WaitExit(), 0);
}

TEST_F(TerminalTest, SigtermRestoresTheTerminal) {
  PtyProgram program;
  ASSERT_TRUE(program.Start({}));
  ASSERT_TRUE(program.WaitForText(11, 21, kLocationTitle));
  ASSERT_FALSE(Canonical(program.TerminalModes()));

  program.Signal(SIGTERM);
  EXPECT_EQ(program.WaitExit(), 128 + SIGTERM);
  ExpectRestored(program);
  const std::string& output = program.output();
  EXPECT_NE(output.rfind("\033[?1049l"), std::string::npos);  // rmcup
  EXPECT_NE(output.rfind("\033[?25h"), std::string::npos);    // cursor shown
}

TEST_F(TerminalTest, HangUpAndInterruptRestoreTheTerminalToo) {
  for (int signal : {SIGHUP, SIGINT}) {
    PtyProgram program;
    ASSERT_TRUE(program.Start({}));
    ASSERT_TRUE(program.WaitForText(11, 21, kLocationTitle));
    program.Signal(signal);
    EXPECT_EQ(program.WaitExit(), 128 + signal) << signal;
    ExpectRestored(program);
  }
}

TEST_F(TerminalTest, TooSmallTerminalGetsAMessageUntilEnlarged) {
  PtyProgram program;
  ASSERT_TRUE(program.Start({}, {}, 20, 60));
  ASSERT_TRUE(
      program.WaitForTextAnywhere("Orvant needs a terminal of at least"));
  EXPECT_TRUE(program.WaitForTextAnywhere("this one is 60 x 20"));

  // A key only makes the program look at the size again: the "0" that would
  // end it from the menu nobody can see does nothing.
  program.Type("0");
  program.Pump(milliseconds(300));
  EXPECT_TRUE(program.running());
  EXPECT_TRUE(program.WaitForTextAnywhere("this one is 60 x 20"));

  program.Resize(30, 100);  // larger than needed: the top-left 80 x 25
  ASSERT_TRUE(program.WaitForText(11, 21, kLocationTitle));
  EXPECT_EQ(program.Row(26), std::string(100, ' '));
  EXPECT_EQ(program.CellColours(1, 80), std::make_pair(7, 0));
  program.Type("0");
  EXPECT_EQ(program.WaitExit(), 0);
}

// The menus hide the cursor; a line being typed shows it at its end.
TEST_F(TerminalTest, TheCursorShowsWhileALineIsTyped) {
  PtyProgram program;
  ASSERT_TRUE(program.Start({}));
  ASSERT_TRUE(program.WaitForText(11, 21, kLocationTitle));
  EXPECT_FALSE(program.cursorVisible());
  program.Type("4");
  ASSERT_TRUE(program.WaitForText(18, 25, "Location of PAF database: "));
  program.Type("ab");
  ASSERT_TRUE(program.WaitForText(18, 51, "ab"));
  program.Pump(milliseconds(100));
  EXPECT_TRUE(program.cursorVisible());
  EXPECT_EQ(program.Cursor(), std::make_pair(18, 53));
  program.Press("Esc");  // back to the menu, which hides it again
  program.Pump(milliseconds(300));
  EXPECT_FALSE(program.cursorVisible());
  program.Type("0");
  EXPECT_EQ(program.WaitExit(), 0);
  ExpectRestored(program);
}

// A terminal without cursor addressing cannot show the screen; it is
// refused at start as an unknown one is, and left as it was.
TEST_F(TerminalTest, ATerminalThatCannotMoveTheCursorIsRefused) {
  PtyProgram program;
  ASSERT_TRUE(program.Start({}, {"TERM=dumb"}));
  EXPECT_EQ(program.WaitExit(), 1);
  EXPECT_NE(program.output().find("cannot use the terminal of type dumb"),
            std::string::npos)
      << program.output();
  EXPECT_TRUE(Canonical(program.TerminalModes()));
}

TEST_F(TerminalTest, UncaughtExceptionAndProgramEndRestoreTheTerminal) {
  {
    PtyProgram program;
    program.UseExecutable(KeyEchoExecutable());
    ASSERT_TRUE(program.Start({"throw"}));
    ASSERT_TRUE(program.WaitForText(1, 1, "Ready (throw)"));
    program.Type("x");
    EXPECT_EQ(program.WaitExit(), 128 + SIGABRT);
    ExpectRestored(program);
  }
  {
    PtyProgram program;
    program.UseExecutable(KeyEchoExecutable());
    ASSERT_TRUE(program.Start({"end"}));
    ASSERT_TRUE(program.WaitForText(1, 1, "Ready (end)"));
    program.Type("x");
    EXPECT_EQ(program.WaitExit(), 3);
    ExpectRestored(program);
    // The message comes on the restored terminal, after the screen is gone.
    const std::string& output = program.output();
    auto restored = output.rfind("\033[?1049l");
    ASSERT_NE(restored, std::string::npos);
    EXPECT_NE(output.find("Ended on purpose", restored), std::string::npos);
  }
}

// A report writes line after line and polls for a key after each; the
// screen is updated a few times a second, not once a line.
TEST_F(TerminalTest, ManyLinesCostFewScreenUpdates) {
  PtyProgram program;
  program.UseExecutable(KeyEchoExecutable());
  ASSERT_TRUE(program.Start({"flood"}));
  ASSERT_TRUE(program.WaitForText(25, 1, "Flooded", milliseconds(60000)));
  std::string last = program.Row(25);
  std::printf("%s\n", last.c_str());
  long lines = 0, elapsed = 0, updates = 0;
  ASSERT_EQ(
      std::sscanf(last.c_str(), "Flooded %ld lines in %ld ms, %ld updates",
                  &lines, &elapsed, &updates),
      3)
      << last;
  EXPECT_LT(updates, lines / 20);
  EXPECT_TRUE(program.WaitForText(23, 4, "20000  Somebody"));
}

TEST_F(TerminalTest, CommandLineAnswersWithoutTheScreen) {
  {
    PtyProgram program;
    ASSERT_TRUE(program.Start({"--version"}));
    EXPECT_EQ(program.WaitExit(), 0);
    EXPECT_NE(program.output().find("orvant "), std::string::npos);
  }
  {
    PtyProgram program;
    ASSERT_TRUE(program.Start({"--no-such-option"}));
    EXPECT_EQ(program.WaitExit(), 2);
    EXPECT_NE(program.output().find("Try 'orvant --help'"), std::string::npos);
    EXPECT_TRUE(Canonical(program.TerminalModes()));
  }
}

}  // namespace
}  // namespace e2e
