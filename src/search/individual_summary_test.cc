/*
 * Draws the form on a fake console, writes a person's values into it and reads rows and cells
 * back. The PAF tests pass their record through ModelWith, which encodes it and reads it back as a
 * model, while the GEDCOM cases take their model straight from a builder. ModelWith takes the name
 * file as it stands at the call, so names have to be added before it.
 */
#include "search/individual_summary.h"

#include <gtest/gtest.h>

#include <string>

#include "family/paf_source.h"
#include "paf/date.h"
#include "platform/cp437.h"
#include "search/search_form.h"
#include "tests/support/fakes.h"
#include "tests/support/family_builder.h"

namespace search {
namespace {

constexpr std::string_view kDbDir = "C:\\PAF\\";
using TestDatabase = testing_support::FamilyBuilder;

class IndividualSummaryTest : public ::testing::Test {
 protected:
  // The form comes before the summary because DrawSearchForm clears the screen and would wipe out
  // the values. Person 1 is the given record, the only one ModelWith encodes.
  void Show(const family::Person& record) {
    db_.WriteTo(fake_.files, kDbDir);
    auto platform = fake_.platform();
    fake_.console.SetColours(7, 1);
    DrawSearchForm(fake_.console);
    const family::FamilyModel model = ModelWith(record);
    ShowIndividualSummary(platform, model, 7, 1, model.person(1));
  }

  // The database's names with `record` as its one individual, as the
  // summary's callers read it.
  family::FamilyModel ModelWith(const family::Person& record) const {
    // The headers announce one individual and no marriages, matching the single record that
    // follows the first of them.
    return family::PafModelOf(
        paf::EncodeHeader(1, paf::kIndividualRecordSize) +
            paf::EncodeIndividual(TestDatabase::RecordOf(record)),
        paf::EncodeHeader(0, paf::kMarriageRecordSize), db_.NameFile());
  }

  // Works on a copy of the record Add returns, so the later changes stay out of the builder's own.
  // They reach the screen because Show encodes the record it is handed.
  family::Person Full() {
    family::Person r = db_.Add("Smith", "John", 'M');
    r.given2Name = db_.Name("Henry");
    r.given3Name = db_.Name("Paul");
    r.titleName = db_.Name("Jr");
    r.birthDate = paf::EncodeDateText("ABT 12 JAN 1900");
    r.christeningDate = paf::EncodeDateText("14 JAN 1900");
    r.deathDate = paf::EncodeDateText("BEF 3 MAR 1975");
    r.burialDate = paf::EncodeDateText("AFT 1 APR 1975");
    for (auto [place, prefix] : {std::pair{&r.birthPlace, "Birth"},
                                 {&r.christeningPlace, "Chr"},
                                 {&r.deathPlace, "Death"},
                                 {&r.burialPlace, "Burial"}}) {
      // Level 0 of the birth place gets "Birth1" and level 3 "Birth4". With sixteen distinct
      // texts, a swapped event or level shows up as a wrong row.
      for (int level = 0; level < 4; ++level) {
        (*place)[static_cast<std::size_t>(level)] =
            db_.Name(std::string(prefix) + std::to_string(level + 1));
      }
    }
    return r;
  }

  testing_support::FakePlatform fake_;
  TestDatabase db_;
};

// The dates in Full carry days, months and ABT, BEF or AFT, yet only their years may appear.
TEST_F(IndividualSummaryTest, EveryValueStandsAfterItsLabel) {
  Show(Full());
  const std::string kEquals(79, '='), kHyphens(79, '-');
  const std::string expected[] = {
      /* 1 */ "                              Individual Search",
      /* 2 */ kEquals,
      /* 3 */ "Surname: Smith             Given1: John              Sex: M",
      /* 4 */ "Given2: Henry              Given3: Paul              Title: Jr",
      /* 5 */ kHyphens,
      /* 6 */ "Birth date: 1900",
      /* 7 */ "Place1: Birth1                     Place2: Birth2",
      /* 8 */ "Place3: Birth3                     Place4: Birth4",
      /* 9 */ kHyphens,
      /* 10 */ "Christening date: 1900",
      /* 11 */ "Place1: Chr1                       Place2: Chr2",
      /* 12 */ "Place3: Chr3                       Place4: Chr4",
      /* 13 */ kHyphens,
      /* 14 */ "Death date: 1975",
      /* 15 */ "Place1: Death1                     Place2: Death2",
      /* 16 */ "Place3: Death3                     Place4: Death4",
      /* 17 */ kHyphens,
      /* 18 */ "Burial date: 1975",
      /* 19 */ "Place1: Burial1                    Place2: Burial2",
      /* 20 */ "Place3: Burial3                    Place4: Burial4",
      /* 21 */ kEquals,
  };
  // Screen rows count from 1 and the array from 0, so row 6 is compared with expected[5].
  for (int row = 1; row <= 21; ++row) {
    EXPECT_EQ(fake_.console.Row(row), expected[row - 1]) << "row " << row;
  }
  // The summary must leave the rows below the form alone, where the search puts its prompts and
  // key labels.
  for (int row = 22; row <= 25; ++row) EXPECT_EQ(fake_.console.Row(row), "");
  // The values are in the given colours, which stay set.
  EXPECT_EQ(fake_.console.At(3, 10), (platform::Cell{'S', 7, 1}));
  EXPECT_EQ(fake_.console.Foreground(), 7);
  EXPECT_EQ(fake_.console.Background(), 1);
}

// Without a year the date row ends at its label. The sex letter is shown as stored, even when it
// is neither M nor F.
TEST_F(IndividualSummaryTest, YearZeroShowsNothingAndDeletedShowsD) {
  family::Person& r = db_.Add("Smith", "", 'D');
  r.birthDate = paf::EncodeDateText("12 JAN");  // no year
  Show(r);
  EXPECT_EQ(fake_.console.Row(6), "Birth date:");
  EXPECT_EQ(fake_.console.TextAt(3, 59, 1), "D");
}

// The form is not drawn here, since its clearing would remove the x's laid under the surname.
TEST_F(IndividualSummaryTest, ValuesAreWrittenWholeAndClearNothingAfterThem) {
  family::Person& r = db_.Add("Smith");
  r.birthPlace[1] = db_.Name("ABCDEFGHIJKLMNOPQ");  // 17 characters
  const family::Person record = r;
  db_.WriteTo(fake_.files, kDbDir);
  auto platform = fake_.platform();
  fake_.console.MoveCursor(3, 10);
  fake_.console.Write("xxxxxxxxxx");
  const family::FamilyModel model = ModelWith(record);
  ShowIndividualSummary(platform, model, 14, 4, model.person(1));
  // The five letters cover columns 10 to 14, and the x's in columns 15 to 19 survive.
  EXPECT_EQ(fake_.console.TextAt(3, 10, 10), "Smithxxxxx");
  // Seventeen characters from column 44 end at column 60, so the eighteenth cell is still blank.
  EXPECT_EQ(fake_.console.TextAt(7, 44, 18), "ABCDEFGHIJKLMNOPQ ");
  EXPECT_EQ(fake_.console.At(7, 60).foreground, 14);
  EXPECT_TRUE(fake_.files.written.empty());
}

// A GEDCOM file's names show every letter, shortened by display width to
// their fields (17 cells for the surname): never inside a letter, and a
// wide letter that would overrun the last cell is a blank there.
TEST_F(IndividualSummaryTest, AGedcomFilesNamesShowEveryLetterInTheirFields) {
  // Nine wide letters need 18 cells; eight of them fill 16 and the field's cell 17 becomes a
  // blank. The eighteenth cell of shownSurname lies just past the field and proves that nothing
  // spills over. shownGiven covers only the first 4 cells, so a longer given name is not shortened
  // there, merely read in part. The literals with marks are split because a following a or e would
  // be taken into the hex escape.
  struct Case {
    const char* surname;
    const char* given;
    const char* shownSurname;  // 18 cells from the field's start
    const char* shownGiven;    // 4 cells
  };
  // clang-format off
  const Case cases[] = {
      {"MÜLLER-ŁÓDŹ-ÖSTERGAARD", "Zoë", "MÜLLER-ŁÓDŹ-ÖSTER ", "Zoë "},
      {"山田山田山田山田山", "太郎", "山田山田山田山田  ", "太郎"},
      {"ΠΑΠΑΔΟΠΟΎΛΟΥ", "Σοφία", "ΠΑΠΑΔΟΠΟΎΛΟΥ      ", "Σοφί"},
      // Letters written as a base and its marks: a mark never parts from it.
      {"Jose\xCC\x81-Mari\xCC\x81" "a-Nu\xCC\x81n\xCC\x83" "ez-Ortiz", "Ann",
       "Jose\xCC\x81-Mari\xCC\x81" "a-Nu\xCC\x81n\xCC\x83" "ez- ", "Ann "},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.surname);
    // A new builder for each case makes its person number 1, and a new console keeps the previous
    // case's letters off the screen.
    TestDatabase db;
    family::Person& added = db.Add(c.surname, c.given, 'F');
    added.birthPlace[0] = db.Name("Łódź");
    const family::FamilyModel model = db.GedcomModel();
    testing_support::FakePlatform fake;
    auto platform = fake.platform();
    DrawSearchForm(fake.console);
    ShowIndividualSummary(platform, model, 7, 1, model.person(1));
    EXPECT_EQ(fake.console.LettersAt(3, 10, 18), c.shownSurname);
    EXPECT_EQ(fake.console.LettersAt(3, 36, 4), c.shownGiven);
    EXPECT_EQ(fake.console.LettersAt(7, 9, 5), "Łódź ");
  }
}

}  // namespace
}  // namespace search
