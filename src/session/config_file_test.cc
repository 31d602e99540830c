/*
 * Fixes the text FormatConfigFile writes, how ApplyConfigFile reads sound and damaged texts, and
 * how files are loaded and saved around them. The first tests work on plain strings; those on
 * ConfigFileSaveTest run LoadConfigFile and SaveConfigFile against a MemoryFileSystem, new for
 * each test. File tests build their expected contents with FormatConfigFile, so the byte layout
 * itself rests on the tests with literal text.
 */
#include "session/config_file.h"

#include <gtest/gtest.h>

#include "tests/support/fakes.h"

namespace session {
namespace {

using report::SessionSettings;
using testing_support::MemoryFileSystem;

// The printer part of the settings, for comparing two of them.
auto PrinterFields(const SessionSettings& s) {
  // make_tuple copies the values, so a temporary SessionSettings may be passed in. Code bytes past
  // the counts are compared too. A printer field missing from this list would go unchecked in the
  // round trip.
  return std::make_tuple(
      s.compressedPrint, s.compressedOnCount, s.compressedOnCodes,
      s.compressedOffCount, s.compressedOffCodes, s.topMargin, s.bottomMargin,
      s.leftMargin, s.rightMargin, s.paperHeight, s.paperWidth);
}

// The text is spelled out, so a change made to writer and reader alike still fails here. A codes
// line with one code is one full group and four empty ones: 5 x 4 = 20 characters.
TEST(ConfigFileTest, StartUpValuesAreWrittenByteForByte) {
  EXPECT_EQ(FormatConfigFile(SessionSettings{}),
            "N\r\n"
            " 1 \r\n"
            "\\015\\   \\   \\   \\   \r\n"
            " 1 \r\n"
            "\\018\\   \\   \\   \\   \r\n"
            " 6 \r\n"
            " 6 \r\n"
            " 0 \r\n"
            " 0 \r\n"
            " 66 \r\n"
            " 80 \r\n");
}

TEST(ConfigFileTest, CodesLinesAreTwentyCharactersWhateverTheCount) {
  SessionSettings settings;
  settings.compressedPrint = true;
  // Codes past the count are deliberately not zero: with a count of 2, the 7, 0 and 255 must come
  // out as empty groups.
  settings.compressedOnCodes = {15, 27, 7, 0, 255};
  settings.compressedOnCount = 2;
  settings.compressedOffCodes = {1, 2, 3, 4, 5};
  settings.compressedOffCount = 5;
  std::string text = FormatConfigFile(settings);
  EXPECT_EQ(text.substr(0, 3), "C\r\n");
  // The CR LF at both ends of the search text pins the whole line, so a line of any other length
  // would not match.
  EXPECT_NE(text.find("\r\n\\015\\027\\   \\   \\   \r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n\\001\\002\\003\\004\\005\r\n"), std::string::npos);

  // The code bytes are still 15, 27 and so on; the count of 0 alone must empty all five groups.
  settings.compressedOnCount = 0;
  EXPECT_NE(
      FormatConfigFile(settings).find(" 0 \r\n\\   \\   \\   \\   \\   \r\n"),
      std::string::npos);
}

TEST(ConfigFileTest, WrittenFileReadsBackToTheSameSettings) {
  SessionSettings saved;
  saved.compressedPrint = true;
  // The codes past each count have to be 0 here. They are written as empty groups, which read back
  // as 0, so any other value would not survive the round trip.
  saved.compressedOnCodes = {27, 15, 0, 0, 0};
  saved.compressedOnCount = 2;
  saved.compressedOffCodes = {18, 0, 0, 0, 0};
  saved.compressedOffCount = 1;
  // 999 is the largest margin the reader accepts.
  saved.topMargin = 999;
  saved.bottomMargin = 3;
  saved.leftMargin = 10;
  saved.rightMargin = 5;
  saved.paperHeight = 72;
  saved.paperWidth = 132;

  SessionSettings loaded;
  loaded.individualCount = 41;  // not a printer setting: must stay
  ApplyConfigFile(FormatConfigFile(saved), &loaded);
  EXPECT_EQ(PrinterFields(loaded), PrinterFields(saved));
  EXPECT_EQ(loaded.individualCount, 41);
}

// Unused codes start at 255, so the zeros prove that blank groups are read as 0 and not skipped.
TEST(ConfigFileTest, EmptyCodeGroupsReadAsZero) {
  SessionSettings loaded;
  ApplyConfigFile(FormatConfigFile(SessionSettings{}), &loaded);
  EXPECT_EQ(loaded.compressedOnCodes,
            (std::array<std::uint8_t, 5>{15, 0, 0, 0, 0}));
}

// Each damaged file changes only what it holds validly.
TEST(ConfigFileTest, DamagedFilesKeepTheValidPart) {
  // A plain function pointer is enough for the checks because the lambdas capture nothing. The
  // text is a std::string so that one case can hold NUL bytes.
  struct Case {
    const char* what;
    std::string text;
    void (*expect)(const SessionSettings&);
  };
  const Case cases[] = {
      {"lower-case c keeps the flag", "c\r\n",
       [](const SessionSettings& s) { EXPECT_FALSE(s.compressedPrint); }},
      {"short file: first lines apply, rest stays", "C\n 3 \n\\027\\001\\002\n",
       [](const SessionSettings& s) {
         EXPECT_TRUE(s.compressedPrint);
         EXPECT_EQ(s.compressedOnCount, 3);
         // The codes line has three groups in place of five. Groups that are absent, unlike blank
         // ones, leave their bytes at the starting 255. The lines here also end in LF alone.
         EXPECT_EQ(s.compressedOnCodes,
                   (std::array<std::uint8_t, 5>{27, 1, 2, 255, 255}));
         EXPECT_EQ(s.compressedOffCount, 1);
         EXPECT_EQ(s.topMargin, 6);
         EXPECT_EQ(s.paperWidth, 80);
       }},
      {"counts outside 0..5 are ignored", "N\r\n 6 \r\n\r\n-1 \r\n",
       [](const SessionSettings& s) {
         // The empty third line stands for the codes, which puts -1 on the fourth line, the
         // compressed-off count.
         EXPECT_EQ(s.compressedOnCount, 1);
         EXPECT_EQ(s.compressedOffCount, 1);
       }},
      {"a code above 255 or not a number keeps its byte",
       "N\r\n 3 \r\n\\300\\0x1\\042\r\n",
       [](const SessionSettings& s) {
         // 300 is too large, so the first byte stays 15; 0x1 is no decimal number, so the second
         // stays 255; 042 is read as decimal 42, not as octal.
         EXPECT_EQ(s.compressedOnCount, 3);
         EXPECT_EQ(s.compressedOnCodes,
                   (std::array<std::uint8_t, 5>{15, 255, 42, 255, 255}));
       }},
      {"bad margins are ignored, good ones taken",
       "N\r\n 1 \r\n\\015\r\n 1 \r\n\\018\r\n-4 \r\n12x\r\n 1000 \r\n"
       "  7  extra\r\n\r\n 0 \r\n",
       [](const SessionSettings& s) {
         // Lines six to eleven in order: -4 is negative, 12x has a letter joined to the number,
         // 1000 is above 999, 7 counts because a blank parts it from the extra text, the empty
         // line keeps 66, and 0 is a valid width.
         EXPECT_EQ(s.topMargin, 6);
         EXPECT_EQ(s.bottomMargin, 6);
         EXPECT_EQ(s.leftMargin, 0);
         EXPECT_EQ(s.rightMargin, 7);
         EXPECT_EQ(s.paperHeight, 66);
         EXPECT_EQ(s.paperWidth, 0);
       }},
      {"binary garbage changes nothing", std::string("\x01\xff\n\x00\x00", 5),
       [](const SessionSettings& s) {
         EXPECT_EQ(PrinterFields(s), PrinterFields(SessionSettings{}));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from fresh defaults, so the values a check expects to stay are the start-up
    // ones.
    SessionSettings settings;
    ApplyConfigFile(c.text, &settings);
    c.expect(settings);
  }
}

class ConfigFileSaveTest : public ::testing::Test {
 protected:
  void SetUp() override { files_.AddDirectory("C:\\PAF\\DATA"); }
  MemoryFileSystem files_;
};

TEST_F(ConfigFileSaveTest, SaveReplacesTheFileThroughAWorkFile) {
  files_.AddFile("C:\\PAF\\DATA\\ORVANT.CFG", "old");
  SessionSettings settings;
  settings.topMargin = 12;
  ASSERT_TRUE(SaveConfigFile(files_, "C:\\PAF\\DATA\\", settings).ok());
  EXPECT_EQ(files_.Contents("C:\\PAF\\DATA\\ORVANT.CFG"),
            FormatConfigFile(settings));
  EXPECT_FALSE(files_.Exists("C:\\PAF\\DATA\\ORVANT.NEW"));
  // The contents alone could not tell a direct overwrite from a replacement; the single rename
  // does.
  ASSERT_EQ(files_.renamed.size(), 1u);

  SessionSettings loaded;
  ASSERT_TRUE(LoadConfigFile(files_, "C:\\PAF\\DATA\\", &loaded).ok());
  EXPECT_EQ(loaded.topMargin, 12);
}

// A work name that is taken, by a file or by a link to one, is left alone:
// the save writes under another name, never through the link.
TEST_F(ConfigFileSaveTest, SaveNeverWritesThroughATakenWorkName) {
  files_.AddFile("C:\\HOME\\SECRET", "keep");
  files_.AddLink("C:\\PAF\\DATA\\ORVANT.NEW", "C:\\HOME\\SECRET");
  SessionSettings settings;
  settings.paperWidth = 132;
  ASSERT_TRUE(SaveConfigFile(files_, "C:\\PAF\\DATA\\", settings).ok());
  EXPECT_EQ(files_.Contents("C:\\HOME\\SECRET"), "keep");
  EXPECT_EQ(files_.Contents("C:\\PAF\\DATA\\ORVANT.CFG"),
            FormatConfigFile(settings));
  // The work file under the substitute name must be gone as well once the save is done.
  EXPECT_FALSE(files_.Exists("C:\\PAF\\DATA\\ORVANT.NEW.1"));
}

TEST_F(ConfigFileSaveTest, FailedSaveLeavesTheOldFileAndNoWorkFile) {
  files_.AddFile("C:\\PAF\\DATA\\ORVANT.CFG", "old");
  files_.MakeReadOnly("C:\\PAF\\DATA");
  EXPECT_FALSE(
      SaveConfigFile(files_, "C:\\PAF\\DATA\\", SessionSettings{}).ok());
  EXPECT_EQ(files_.Contents("C:\\PAF\\DATA\\ORVANT.CFG"), "old");
  EXPECT_FALSE(files_.Exists("C:\\PAF\\DATA\\ORVANT.NEW"));
}

TEST_F(ConfigFileSaveTest, DiskFullLeavesTheOldFileAndNoWorkFile) {
  files_.AddFile("C:\\PAF\\DATA\\ORVANT.CFG", "old");
  // The start-up settings take 89 bytes, so they cannot fit in 10.
  files_.LimitSpace(10);
  EXPECT_FALSE(
      SaveConfigFile(files_, "C:\\PAF\\DATA\\", SessionSettings{}).ok());
  EXPECT_EQ(files_.Contents("C:\\PAF\\DATA\\ORVANT.CFG"), "old");
  EXPECT_FALSE(files_.Exists("C:\\PAF\\DATA\\ORVANT.NEW"));
}

// A damaged file says so in one line naming it; what could not be read
// stays as it was.
// A damaged file is told in one line naming it; what could not be read
// stays as it was.
TEST_F(ConfigFileSaveTest, ADamagedFileIsToldAndItsUnreadableSettingsStay) {
  const std::string kPath = "C:\\PAF\\DATA\\ORVANT.CFG";
  SessionSettings settings;
  // 33 differs from the start-up margin of 6, so a reset to the defaults would show.
  settings.topMargin = 33;
  std::string warning;
  files_.AddFile(kPath, std::string("\x01\xff\n", 3));
  ASSERT_TRUE(
      LoadConfigFile(files_, "C:\\PAF\\DATA\\", &settings, &warning).ok());
  EXPECT_EQ(warning, kPath +
                         " holds no printer settings; the settings in force "
                         "stay.");
  EXPECT_EQ(settings.topMargin, 33);

  std::string text = FormatConfigFile(SessionSettings{});
  // The first " 6 " is the top margin, as the counts before it are 1, and " 66 " does not match.
  // Three characters replace three, so only that line becomes unusable.
  text.replace(text.find(" 6 "), 3, "six");  // the top margin
  files_.AddFile(kPath, text);
  warning.clear();
  ASSERT_TRUE(
      LoadConfigFile(files_, "C:\\PAF\\DATA\\", &settings, &warning).ok());
  EXPECT_EQ(warning, kPath + ": 1 of its 11 settings are unreadable and stay.");
  EXPECT_EQ(settings.topMargin, 33);
  EXPECT_EQ(settings.paperHeight, 66);

  files_.AddFile(kPath, FormatConfigFile(SessionSettings{}));
  // Emptied first, so that the text of the load before cannot be taken for a warning about the
  // sound file.
  warning.clear();
  ASSERT_TRUE(
      LoadConfigFile(files_, "C:\\PAF\\DATA\\", &settings, &warning).ok());
  EXPECT_EQ(warning, "");
}

// A file past 64 KB is damaged, told as an unreadable one is, however
// sound its first lines: the settings in force stay.
TEST_F(ConfigFileSaveTest, AFileLongerThan64KilobytesIsNotRead) {
  const std::string kPath = "C:\\PAF\\DATA\\ORVANT.CFG";
  SessionSettings stored;
  stored.topMargin = 20;
  const std::string text = FormatConfigFile(stored);
  // The last size accepted, the first one refused, and one far beyond at 3 MB.
  for (const std::size_t size :
       {std::size_t{65536}, std::size_t{65537}, std::size_t{3} << 20}) {
    SCOPED_TRACE(size);
    // The blanks come after the last CR LF and so behind the eleven settings lines, which is why
    // the 65536-byte file loads without a warning.
    files_.AddFile(kPath, text + std::string(size - text.size(), ' '));
    SessionSettings settings;
    std::string warning;
    platform::Status loaded =
        LoadConfigFile(files_, "C:\\PAF\\DATA\\", &settings, &warning);
    // Holds for the refused sizes too: their failure is told by the status message, not through
    // the warning.
    EXPECT_EQ(warning, "");
    if (size == 65536) {
      EXPECT_TRUE(loaded.ok());
      EXPECT_EQ(settings.topMargin, 20);
      continue;
    }
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.message(),
              kPath + " cannot be read; the printer settings in force stay.");
    // The top margin of 20 in the sound first lines must not have been applied.
    EXPECT_EQ(PrinterFields(settings), PrinterFields(SessionSettings{}));
  }
}

TEST_F(ConfigFileSaveTest, MissingFileLoadsNothing) {
  SessionSettings settings;
  settings.topMargin = 33;
  ASSERT_TRUE(LoadConfigFile(files_, "C:\\PAF\\DATA\\", &settings).ok());
  EXPECT_EQ(settings.topMargin, 33);
}

}  // namespace
}  // namespace session
