// The session on a GEDCOM file: opened from the command line or the
// location menu, its model read once and kept, its names shown with every
// letter, cross-references taken where RINs are, and nothing ever written
// beside it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/cp437.h"
#include "session/config_file.h"
#include "session/session.h"
#include "session/session_test_support.h"

namespace session {
namespace {

using platform::keys::kEnter;
using platform::keys::kEsc;

constexpr char kTree[] = "C:\\TREES\\FAMILY.GED";
constexpr char kTreeText[] =
    "0 HEAD\n1 CHAR UTF-8\n"
    "0 @I1@ INDI\n1 NAME Jürgen /Müller/\n1 SEX M\n1 FAMS @F1@\n"
    "0 @I2@ INDI\n1 NAME Zoë Élise /Müller-Lüdenscheidt-Österberg/\n1 SEX F\n"
    "1 BIRT\n2 DATE 3 MAR 1931\n1 FAMC @F1@\n"
    "0 @I3@ INDI\n1 NAME Ann /Smith/\n1 SEX F\n1 FAMS @F1@\n"
    "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I3@\n1 CHIL @I2@\n"
    "0 TRLR\n";

class GedcomSessionTest : public testing::SessionFixture {
 protected:
  GedcomSessionTest() : session_(platform_, RunSessionReport) {
    files().AddFile(kTree, kTreeText);
    keyboard_.quiet = true;  // no key stops a report
  }
  bool NothingWrittenBesideTheTree() const {
    return std::none_of(
        fakes_.files.written.begin(), fakes_.files.written.end(),
        [](const std::string& path) { return path.starts_with("C:\\TREES"); });
  }
  Session session_;
};

TEST_F(GedcomSessionTest,
       ACrossReferenceLeadsToAUtf8ReportInTheCurrentDirectory) {
  keys().Press({'3', kEnter});  // output: the file, PRINT.DAT by default
  keys().Press('1');            // Know RIN
  keys().Type("@I9@");          // no record has it: asked again in place
  keys().Press(kEnter);
  keys().Type("I2");
  keys().Press({kEnter, 'y', kEnter, '0'});
  EXPECT_EQ(session_.Run(kTree), 0);
  EXPECT_EQ(session_.data().gedcomFile, kTree);
  EXPECT_EQ(session_.data().settings.individualCount, 3);

  EXPECT_TRUE(keyboard_.EverShowed("Redo from start"));
  // The summary: code page 437 on the screen, a long name cut at its field.
  const testing::Picture& summary =
      keyboard_.Showing("Is this the individual?");
  EXPECT_EQ(summary.Row(23), "RIN = 2  Is this the individual? (Y/N)");
  EXPECT_EQ(summary.TextAt(3, 10, 18),
            platform::Utf8ToCp437("Müller-Lüdenschei "));
  EXPECT_EQ(summary.TextAt(3, 36, 4), platform::Utf8ToCp437("Zoë "));

  // The report went to PRINT.DAT in the current directory, in UTF-8 with
  // LF ends and the names in full.
  const std::string printed = files().Contents("C:\\PRINT.DAT");
  EXPECT_NE(printed.find("Zoë Élise MÜLLER-LÜDENSCHEIDT-ÖSTERBERG"),
            std::string::npos)
      << printed;
  EXPECT_NE(printed.find("Jürgen MÜLLER"), std::string::npos) << printed;
  EXPECT_EQ(printed.find('\r'), std::string::npos);
  EXPECT_TRUE(NothingWrittenBesideTheTree());
}

TEST_F(GedcomSessionTest, RinListsTakeCrossReferencesAndAreFoundBesideTheTree) {
  files().AddFile("C:\\TREES\\INPUT.RIN", "@I3@ 1 I9\n");
  keys().Press('1');                   // output: the screen
  keys().Press({'3', kEnter});         // File input, INPUT.RIN
  keys().Press({kEnter, kEsc, kEsc});  // after the reports; back to location
  keys().Press('0');
  std::vector<std::int32_t> reported;
  Session session(platform_, [&](platform::Platform& platform, std::int32_t rin,
                                 SessionData& data) {
    reported.push_back(rin);
    return RunSessionReport(platform, rin, data);
  });
  EXPECT_EQ(session.Run(kTree), 0);
  EXPECT_EQ(reported, (std::vector<std::int32_t>{3, 1}));
  EXPECT_TRUE(keyboard_.EverShowed("Not reported, no RIN from 1 to 3: I9"));
  EXPECT_TRUE(NothingWrittenBesideTheTree());
}

TEST_F(GedcomSessionTest, PrinterSettingsLiveInTheUsersSettingsDirectory) {
  const std::string config = files().userConfigDirectory;
  files().AddFile(config + kConfigFileName, FormatConfigFile([] {
                    report::SessionSettings settings;
                    settings.leftMargin = 9;
                    return settings;
                  }()));
  // A settings file beside the tree is never read.
  files().AddFile(std::string("C:\\TREES\\") + kConfigFileName, "garbage");
  keys().Press({'2', 'S', kEsc, '0'});  // printer, save, back, leave
  EXPECT_EQ(session_.Run(kTree), 0);
  EXPECT_EQ(session_.data().settings.leftMargin, 9);
  EXPECT_TRUE(keyboard_.EverShowed("The settings were saved in " + config +
                                   kConfigFileName + "."));
  EXPECT_EQ(files().Contents(config + kConfigFileName),
            FormatConfigFile(session_.data().settings));
  EXPECT_TRUE(NothingWrittenBesideTheTree());

  // The directory is made when it is missing.
  testing_support::MemoryFileSystem fresh;
  fresh.AddFile(kTree, kTreeText);
  fresh.userConfigDirectory = "C:\\HOME\\NEW\\ORVANT\\";
  fakes_.files = std::move(fresh);
  keys().Press({'2', 'S', kEsc, '0'});
  Session again(platform_, RunSessionReport);
  EXPECT_EQ(again.Run(kTree), 0);
  EXPECT_TRUE(files().Exists("C:\\HOME\\NEW\\ORVANT\\ORVANT.CFG"));
}

TEST_F(GedcomSessionTest, OtherTakesAGedcomFileAndTellsOfOneItCannotRead) {
  files().AddFile("C:\\TREES\\NOTES.TXT", "Dear diary\n");
  keys().Press('4');
  keys().Type("c:\\trees\\notes.txt");
  keys().Press({kEnter, 'x'});  // a file, but not a GEDCOM file
  keys().Press('4');
  keys().Type("c:\\trees\\family.ged");
  keys().Press({kEnter, '0'});
  EXPECT_EQ(session_.Run(""), 0);
  const testing::Picture& told =
      keyboard_.Showing("is a file, but not a GEDCOM file");
  EXPECT_EQ(told.Row(1),
            "What you have selected is a file, but not a GEDCOM file.");
  EXPECT_EQ(told.Row(2), "Tried: c:\\trees\\notes.txt");
  EXPECT_FALSE(
      keyboard_.EverShowed("The directory you have selected does not exist."));
  EXPECT_EQ(session_.data().gedcomFile, "c:\\trees\\family.ged");
  EXPECT_EQ(session_.data().directory, "c:\\trees\\");
  ASSERT_NE(session_.data().source, nullptr);
  EXPECT_TRUE(session_.data().source->gedcom());
  EXPECT_EQ(session_.data().source->individualCount(), 3);
  EXPECT_TRUE(keyboard_.Showing("location of the output")
                  .Shows("c:\\trees\\family.ged, 3 individuals"));
}

// The file's warnings are told under the output menu in code page 437,
// one row each: all four when four fit, else the first three and how many
// more there were.
TEST_F(GedcomSessionTest, WarningsAreToldUnderTheOutputMenu) {
  const auto tree = [](int dangling) {
    std::string text = "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n";
    for (int i = 0; i < dangling; ++i) {
      text += "1 FAMC @F\xC3\xBC" + std::to_string(i) + "@\n";  // line 4 on
    }
    return text;
  };
  const auto warning = [](int i) {
    return "line " + std::to_string(i + 4) + ": FAMC @F\x81" +
           std::to_string(i) + "@ points to no record; ignored";
  };
  files().AddFile("C:\\TREES\\FOUR.GED", tree(4));
  files().AddFile("C:\\TREES\\SIX.GED", tree(6));
  keys().Press('0');
  EXPECT_EQ(session_.Run("C:\\TREES\\FOUR.GED"), 0);
  const testing::Picture four = keyboard_.Showing("location of the output");
  EXPECT_FALSE(four.Shows("more warnings"));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(four.Row(20 + i), warning(i));

  keys().Press('0');
  Session again(platform_, RunSessionReport);
  EXPECT_EQ(again.Run("C:\\TREES\\SIX.GED"), 0);
  const testing::Picture six = keyboard_.Showing("location of the output");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(six.Row(20 + i), warning(i));
  EXPECT_EQ(six.Row(23), "3 more warnings in C:\\TREES\\SIX.GED.");
}

// The report of a GEDCOM source shows every letter, and so does its
// scroll-back, rows wrapped where the screen wrapped them.
TEST_F(GedcomSessionTest, TheScrollBackShowsEveryLetter) {
  std::string text =
      "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Zofia /Żółć/\n"
      "1 SEX F\n1 FAMS @F1@\n0 @F1@ FAM\n1 WIFE @I1@\n";
  for (int child = 2; child <= 41; ++child) {
    text += "1 CHIL @I" + std::to_string(child) + "@\n";
  }
  for (int child = 2; child <= 41; ++child) {
    text += "0 @I" + std::to_string(child) + "@ INDI\n1 NAME 山田 " +
            std::to_string(child) + " /Σοφία/\n1 FAMC @F1@\n";
  }
  files().AddFile(kTree, text + "0 TRLR\n");
  keys().Press({'1', '1'});  // output: the screen; Know RIN
  keys().Type("1");
  keys().Press({kEnter, 'y'});
  for (int page = 0; page < 5; ++page) keys().Press(platform::keys::kPageUp);
  keys().Press({kEnter, '0'});
  EXPECT_EQ(session_.Run(kTree), 0);
  const testing::Picture& top = keyboard_.Showing("Relatives of Zofia ŻÓŁĆ");
  EXPECT_NE(top.Letters(1).find("Relatives of Zofia ŻÓŁĆ"), std::string::npos)
      << top.Letters(1);
  std::string rows;
  for (int row = 2; row <= 23; ++row) rows += top.Letters(row) + "\n";
  EXPECT_NE(rows.find("    30.  山田 30 ΣΟΦΊΑ\n"), std::string::npos) << rows;
}

}  // namespace
}  // namespace session
