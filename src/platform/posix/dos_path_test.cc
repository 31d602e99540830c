/*
 * Checks path mapping, conversion between host and program spelling, and name matching, all on
 * texts alone without touching a disk. Most cases sit in tables whose loops print the failing
 * text.
 */
#include "platform/posix/dos_path.h"

#include <gtest/gtest.h>

namespace platform::posix {
namespace {

TEST(DosPathTest, MapsDrivesRootsAndRelativeTexts) {
  const DriveMap drives = {{'A', "/media/floppy"}, {'C', "/home/me/dos"}};
  struct Case {
    const char* text;
    const char* joined;
    bool trailing;
    bool driveRoot;
  };
  // With "/work" current, the names start as [work]. ".\A\..\B\.\C" pushes A, pops it, then adds B
  // and C, giving /work/B/C. "..\X" pops work itself and gives /X. A drive's directory is held in
  // start and not in names, so ".." after "C:" has nothing to pop.
  const Case cases[] = {
      {"C:\\PAF\\DATA\\", "/home/me/dos/PAF/DATA", true, false},
      {"c:/paf//data", "/home/me/dos/paf/data", false, false},
      {"A:", "/media/floppy", false, true},
      {"a:\\", "/media/floppy", true, true},
      {"A:INDIV2.DAT", "/media/floppy/INDIV2.DAT", false, false},
      {"\\", "/", true, false},
      {"/HOME/ME/PAF\\", "/HOME/ME/PAF", true, false},
      {"DATA\\NAME2.DAT", "/work/DATA/NAME2.DAT", false, false},
      {"", "/work", false, false},
      {".\\A\\..\\B\\.\\C", "/work/B/C", false, false},
      {"C:\\..\\..\\X", "/home/me/dos/X", false, false},  // not above the drive
      {"..\\X", "/X", false, false},  // above the current directory
      {"../../../data/sample", "/data/sample", false, false},  // not above /
  };
  for (const auto& c : cases) {
    auto mapped = MapDosPath(c.text, drives, "/work");
    // ASSERT rather than EXPECT, because the lines below dereference the result.
    ASSERT_TRUE(mapped.ok()) << c.text << ": " << mapped.status().message();
    EXPECT_EQ(mapped->Joined(), c.joined) << c.text;
    EXPECT_EQ(mapped->trailingSeparator, c.trailing) << c.text;
    EXPECT_EQ(mapped->driveRoot, c.driveRoot) << c.text;
  }
}

TEST(DosPathTest, UnmappedDriveIsNotReady) {
  auto mapped = MapDosPath("B:\\DATA\\", {{'A', "/a"}}, "/work");
  ASSERT_FALSE(mapped.ok());
  EXPECT_EQ(mapped.status().code(), StatusCode::kNotReady);
  EXPECT_EQ(mapped.status().message(), "Drive B: is not ready");
  // The explicit length 3 keeps the NUL in the string; built from the literal alone it would end
  // after "A". The second character is not ":", so this is read as a relative name, not a drive.
  EXPECT_EQ(MapDosPath(std::string("A\0B", 3), {}, "/").status().code(),
            StatusCode::kInvalidArgument);
}

TEST(DosPathTest, LongPathsAreNeverCut) {
  std::string text = "\\";
  for (int i = 0; i < 40; ++i) text += "DIRECTORY" + std::to_string(i) + "\\";
  auto mapped = MapDosPath(text, {}, "/");
  ASSERT_TRUE(mapped.ok());
  EXPECT_EQ(mapped->names.size(), 40u);
  // The text ends in a separator, and the empty piece after it adds no name, so the last one is
  // still DIRECTORY39.
  EXPECT_EQ(mapped->names.back(), "DIRECTORY39");
}

TEST(DosPathTest, NamesConvertBetweenCodePage437AndUtf8) {
  auto mapped = MapDosPath("\\M\x81LLER\\", {}, "/");  // 0x81 is ü
  ASSERT_TRUE(mapped.ok());
  EXPECT_EQ(mapped->names[0], "MüLLER");
  auto dos = HostToDosPath("/tmp/müller");
  ASSERT_TRUE(dos.ok());
  EXPECT_EQ(*dos, "\\tmp\\m\x81ller");
  EXPECT_FALSE(HostToDosPath("/tmp/\xE2\x82\xAC").ok());  // the euro sign
}

TEST(DosPathTest, FoldCaseAndWildcards) {
  EXPECT_EQ(FoldCase("INDIV2.DAT"), FoldCase("indiv2.dat"));
  // Ü is U+00DC and folds by adding 0x20 to U+00FC, which is ü.
  EXPECT_EQ(FoldCase("MÜLLER"), FoldCase("müller"));
  EXPECT_NE(FoldCase("A"), FoldCase("B"));
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  // "*.*" matches "DATA" only through the second try, which drops the final ".*" and matches "*"
  // alone. "*A*B" fails on "xAyyBz" because "z" is left over after the B, and retrying from the
  // last "*" finds no further B.
  const Case cases[] = {
      {"*", "data", true},          {"D*", "data", true},
      {"d?ta", "DATA", true},       {"?", "ab", false},
      {"*.DAT", "name2.dat", true}, {"*.DAT", "name2.cfg", false},
      {"*.*", "DATA", true},        {"DATA.*", "DATA", true},
      {"*A*B", "xAyyB", true},      {"*A*B", "xAyyBz", false},
      {"PAF", "PAF2", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match)
        << c.pattern << " / " << c.name;
  }
}

}  // namespace
}  // namespace platform::posix
