#include "session/title_screen.h"

#include <gtest/gtest.h>

#include "platform/host_text.h"
#include "tests/support/fakes.h"

namespace session {
namespace {

TEST(TitleScreenTest, ShadesTheScreenAndShowsTheNameBlockAboveTheMenus) {
  testing_support::MemoryConsole console;
  console.SetColours(3, 5);
  DrawTitleScreen(console);

  for (int row : {1, 9, 10, 17, 24}) {
    EXPECT_EQ(console.RowText(row), std::string(80, '\xB2')) << row;
  }
  EXPECT_EQ(console.RowText(25), std::string(80, ' '));
  EXPECT_EQ(console.At(25, 80), (platform::Cell{' ', 7, 0}));
  EXPECT_EQ(console.At(10, 40), (platform::Cell{0xB2, 7, 0}));

  // The block: framed, rows 2 to 8, the rest of those rows still shaded.
  EXPECT_EQ(console.At(2, 15).byte, 0xC9);
  EXPECT_EQ(console.At(8, 66).byte, 0xBC);
  EXPECT_EQ(console.At(5, 14).byte, 0xB2);
  EXPECT_EQ(console.At(5, 67).byte, 0xB2);
  EXPECT_NE(console.RowText(4).find("O  R  V  A  N  T"), std::string::npos);
  EXPECT_NE(console.RowText(5).find("PAF database"), std::string::npos);
  EXPECT_NE(console.RowText(6).find(std::string("Version ") + ORVANT_VERSION),
            std::string::npos);

  EXPECT_EQ(console.Foreground(), 7);
  EXPECT_EQ(console.Background(), 0);
}

// Once a database is open, the block's last row names it: the directory,
// shortened from its start to fit, and the number of individuals.
TEST(TitleScreenTest, ShowsTheDatabaseInUseBelowTheVersion) {
  EXPECT_EQ(DatabaseInUse("", 0), "");
  EXPECT_EQ(DatabaseInUse("/data/sample/", 198),
            "/data/sample/, 198 individuals");
  EXPECT_EQ(DatabaseInUse("C:\\PAF\\", 1), "C:\\PAF\\, 1 individual");
  const std::string line = DatabaseInUse(
      "/home/someone/genealogy/the family of my grandmother/paf/", 32767);
  EXPECT_EQ(line, "...ily of my grandmother/paf/, 32767 individuals");
  EXPECT_EQ(line.size(), 48u);
  // A directory from the command line with letters the screen lacks: each
  // is one "?", and the cut never splits one.
  EXPECT_EQ(DatabaseInUse(platform::HostToProgramText(
                              "/home/someone/genealogy/\xC5\x81\xC3\xB3"
                              "d\xC5\xBA and \xC5\x81\xC3\xB3"
                              "d\xC5\xBA/paf/"),
                          12),
            ".../genealogy/?\xA2"
            "d? and ?\xA2"
            "d?/paf/, 12 individuals");

  testing_support::MemoryConsole console;
  DrawTitleScreen(console, line);
  EXPECT_EQ(console.RowText(7).substr(15, 50), " " + line + " ");
  DrawTitleScreen(console);
  EXPECT_EQ(console.RowText(7).substr(15, 50), std::string(50, ' '));
}

}  // namespace
}  // namespace session
