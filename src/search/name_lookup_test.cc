/*
 * Checks the look-up against a PAF database held in fake files and against a GEDCOM model in
 * memory. Both the returned number and row 23 matter, because a miss shows a message there, waits
 * for a key and blanks it again.
 */
#include "search/name_lookup.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "search/search_test_support.h"
#include "tests/support/capturing_keyboard.h"
#include "tests/support/fakes.h"
#include "tests/support/family_builder.h"

namespace search {
namespace {

constexpr std::string_view kDbDir = "C:\\PAF\\";
using TestDatabase = testing_support::FamilyBuilder;

class NameLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order gives the numbers: Miller is 1, Adams 2 and Smith 3, the result expected for
    // "smith" below. Smithson is there to show that a longer name with the same start is not taken
    // for it.
    for (const char* text : {"Miller", "Adams", "Smith", "Baker", "Young",
                             "Smithson", "New York", "Zeeland"}) {
      db_.Name(text);
    }
    db_.WriteTo(fake_.files, kDbDir);
  }

  testing_support::FakePlatform fake_;
  TestDatabase db_;
};

TEST_F(NameLookupTest, FindNameNumberTellsTheUserWhenTheNameIsNotThere) {
  auto platform = fake_.platform();
  fake_.console.SetColours(7, 1);
  // The key has to be queued before the call, which waits for one after the message. That none
  // remains afterwards shows that the wait took place.
  fake_.keyboard.Press('x');
  EXPECT_EQ(
      FindNameNumber(platform,
                     testing::PafSearchSource(fake_.files, std::string(kDbDir)),
                     "Nobody"),
      0);
  EXPECT_EQ(fake_.keyboard.remaining(), 0u);
  // The message was blanked with 60 blanks in the current colours.
  EXPECT_EQ(fake_.console.Row(23), "");
  // Column 60 has the current background from the blanking, while column 61 was never written and
  // keeps background 0.
  EXPECT_EQ(fake_.console.At(23, 60).background, 1);
  EXPECT_EQ(fake_.console.At(23, 61).background, 0);

  EXPECT_EQ(
      FindNameNumber(platform,
                     testing::PafSearchSource(fake_.files, std::string(kDbDir)),
                     "smith"),
      3);
  EXPECT_TRUE(fake_.files.written.empty());
}

// A letter beyond a-z is found in either case in a PAF database too.
TEST_F(NameLookupTest, APafDatabaseIsSearchedInAnyCaseOfItsLetters) {
  // SetUp has already written the files, so they are written again to include this name.
  const std::int16_t angstrom = db_.Name("\x8Fngstr\x94m");  // Ångström
  db_.WriteTo(fake_.files, kDbDir);
  auto platform = fake_.platform();
  const SearchSource source =
      testing::PafSearchSource(fake_.files, std::string(kDbDir));
  // The first text is in capitals throughout, the second differs from the stored name only in its
  // first letter.
  for (const char* typed : {"\x8FNGSTR\x99M", "\x86ngstr\x94m"}) {
    EXPECT_EQ(FindNameNumber(platform, source, typed), angstrom) << typed;
  }
  EXPECT_EQ(fake_.console.Row(23), "");
}

TEST_F(NameLookupTest,
       AGedcomFileIsSearchedWholeInAnyCaseAndNamedWhenItLacksAName) {
  TestDatabase named;
  named.Name("Ärger-Müller van der Heijden-Brown");
  const family::FamilyModel model = named.GedcomModel();
  const SearchSource source =
      SearchSource::OfGedcomModel(model, "/home/ann/trees/family.ged");
  auto platform = fake_.platform();
  fake_.console.SetColours(7, 1);
  EXPECT_EQ(
      FindNameNumber(platform, source, "äRGER-MÜLLER VAN DER HEIJDEN-BROWN"),
      1);
  EXPECT_TRUE(HoldsName(model, "ärger-müller van der heijden-brown"));
  // The beginning of a name is not enough; the whole text has to match.
  EXPECT_FALSE(HoldsName(model, "Ärger-Müller"));
  EXPECT_FALSE(HoldsName(model, ""));

  testing_support::ScriptedKeyboard answers;
  answers.Press('x');
  testing_support::CapturingKeyboard keyboard(answers, fake_.console);
  // Only the keyboard is replaced, so that the screen can be seen at the moment of the wait. After
  // the call the message is already blanked.
  platform::Platform watched{fake_.console, keyboard,    fake_.sound,
                             fake_.clock,   fake_.files, fake_.printer,
                             fake_.end};
  EXPECT_EQ(FindNameNumber(watched, source, "Nobody"), 0);
  // The path has 26 characters and fits, so it appears without the leading dots.
  EXPECT_EQ(keyboard.Waits().back().Row(23),
            "Name not found in /home/ann/trees/family.ged.  Hit <Enter>");
  EXPECT_EQ(fake_.console.Row(23), "");
  // The model was handed over ready-made, so the look-up opens no file.
  EXPECT_TRUE(fake_.files.opened.empty());
}

}  // namespace
}  // namespace search
