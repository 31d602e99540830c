#include "search/search_form.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "paf/date.h"
#include "paf/record_layout.h"
#include "search/search_test_support.h"
#include "tests/support/capturing_keyboard.h"
#include "tests/support/fakes.h"
#include "tests/support/family_builder.h"

namespace search {
namespace {

namespace keys = platform::keys;
using platform::Position;
constexpr std::string_view kDbDir = "C:\\PAF\\";
using TestDatabase = testing_support::FamilyBuilder;

// What the screen showed when the program waited for a key.
struct Wait {
  Position cursor;
  std::string row23;
  platform::Cell row23Start;  // row 23, column 1: its colours
};

class SearchIndividualTest : public ::testing::Test {
 protected:
  SearchIndividualTest() : watching_(fake_.keyboard, fake_.console) {}

  void Press(std::initializer_list<platform::KeyCode> keys) {
    fake_.keyboard.Press(keys);
  }
  void Type(std::string_view text) { fake_.keyboard.Type(text); }

  // Runs the search on the database as built so far (written once), and
  // checks that the whole key script was used and nothing was written.
  std::int32_t Run() {
    // A test that prepares the files itself, or needs none, sets written_ beforehand so that
    // nothing is written over its work.
    if (!written_) db_.WriteTo(fake_.files, kDbDir);
    written_ = true;
    platform::Platform platform{fake_.console, watching_,   fake_.sound,
                                fake_.clock,   fake_.files, fake_.printer,
                                fake_.end};
    // SearchIndividual leaves the result alone when nobody is accepted, so it must start at 0
    // here.
    std::int32_t result = 0;
    SearchIndividual(platform, source_, result, 7, 1, 14, 4);
    EXPECT_EQ(fake_.keyboard.remaining(), 0u) << "keys left over";
    EXPECT_TRUE(fake_.files.written.empty());
    EXPECT_TRUE(fake_.files.removed.empty());
    return result;
  }

  std::vector<Wait> waits() const {
    std::vector<Wait> waits;
    for (const testing_support::Picture& picture : watching_.Waits()) {
      waits.push_back({picture.cursor(), picture.Row(23), picture.At(23, 1)});
    }
    return waits;
  }
  std::vector<std::string> Rows23() const {
    std::vector<std::string> rows;
    for (const Wait& wait : waits()) rows.push_back(wait.row23);
    return rows;
  }

  testing_support::FakePlatform fake_;
  testing_support::CapturingKeyboard watching_;
  TestDatabase db_;
  SearchSource source_ =
      testing::PafSearchSource(fake_.files, std::string(kDbDir));
  bool written_ = false;
};

TEST_F(SearchIndividualTest, ShowsTheFormAndGivesUpOnF2ThenY) {
  db_.Add("Smith");
  Press({keys::kF2, 'y'});
  EXPECT_EQ(Run(), -1);

  ASSERT_EQ(waits().size(), 2u);
  EXPECT_EQ(waits()[0].cursor, (Position{3, 10}));
  EXPECT_EQ(waits()[0].row23, "");
  EXPECT_EQ(waits()[1].row23, "Are you sure? (Y/N)");
  EXPECT_EQ(waits()[1].row23Start, (platform::Cell{'A', 7, 1}));

  // Giving up does not clear the screen, so the form can still be read after the call. The labels
  // on row 25 carry the message colours, while the gap between them at column 13 keeps the normal
  // ones.
  const auto& console = fake_.console;
  EXPECT_EQ(console.Row(1), "                              Individual Search");
  EXPECT_EQ(console.Row(3),
            "Surname:                   Given1:                   Sex:");
  EXPECT_EQ(console.Row(21), std::string(79, '='));
  EXPECT_EQ(console.Row(25), "F1 - Search   F2 - Quit");
  EXPECT_EQ(console.At(25, 1), (platform::Cell{'F', 14, 4}));
  EXPECT_EQ(console.At(25, 13), (platform::Cell{' ', 7, 1}));
  EXPECT_EQ(console.At(25, 15), (platform::Cell{'F', 14, 4}));
  EXPECT_EQ(console.At(22, 80), (platform::Cell{' ', 7, 1}));
}

TEST_F(SearchIndividualTest, UpDownTabAndShiftTabMoveBetweenFields) {
  db_.Add("Smith");
  // Each key acts on the field that the row above it led to, so rows cannot be moved or removed on
  // their own. Up and Down are not mirror images: Up from Given1 reaches burial Place4, but Down
  // from there goes to Surname.
  const struct {
    platform::KeyCode key;
    Position next;  // the field the key leads to
  } moves[] = {
      {keys::kUp, {20, 9}},         // Surname -> burial Place3
      {keys::kDown, {3, 10}},       // burial Place3 -> Surname
      {keys::kShiftTab, {20, 44}},  // Surname -> burial Place4
      {keys::kDown, {3, 10}},       // burial Place4 -> Surname
      {keys::kTab, {3, 36}},        // Surname -> Given1
      {keys::kUp, {20, 44}},        // Given1 -> burial Place4
      {keys::kTab, {3, 10}},        // burial Place4 wraps to Surname
      {keys::kEnter, {3, 36}},      // Given1
      {keys::kEnter, {3, 59}},      // Sex
      {keys::kDown, {4, 61}},       // Title
      {keys::kDown, {6, 13}},       // Birth date
      {keys::kDown, {7, 9}},        // birth Place1
      {keys::kDown, {8, 9}},        // birth Place3
      {keys::kTab, {8, 44}},        // birth Place4
      {keys::kUp, {7, 44}},         // birth Place2
      {keys::kDown, {8, 44}},       // birth Place4
      {keys::kDown, {10, 19}},      // Christening date
      {keys::kDown, {11, 9}},       // christening Place1
      {keys::kShiftTab, {10, 19}},  // Christening date
      {keys::kUp, {8, 9}},          // birth Place3
  };
  for (const auto& move : moves) Press({move.key});
  Press({keys::kF2, 'y'});
  Run();
  // There is one wait for each move, then one for F2 and one for Y; the screen after move i is
  // therefore waits()[i + 1].
  ASSERT_EQ(waits().size(), std::size(moves) + 2);
  for (std::size_t i = 0; i < std::size(moves); ++i) {
    EXPECT_EQ(waits()[i + 1].cursor, moves[i].next) << "move " << i + 1;
  }
}

TEST_F(SearchIndividualTest, QuitPromptRepeatsUntilYOrNAndNGoesToSurname) {
  db_.Add("Smith");
  // Keys 0 to 2 open the prompt from Sex; x, Esc, Up and n are read at waits 3 to 6, and the
  // second F2, at wait 7, is back in the form.
  Press({keys::kTab, keys::kTab, keys::kF2, 'x', keys::kEsc, keys::kUp, 'n',
         keys::kF2, 'Y'});
  EXPECT_EQ(Run(), -1);
  const std::vector<std::string> prompt(4, "Are you sure? (Y/N)");
  const std::vector<std::string> rows = Rows23();
  EXPECT_EQ(std::vector<std::string>(rows.begin() + 3, rows.begin() + 7),
            prompt);
  // After N: row 23 blank again, back in Surname (from Sex).
  EXPECT_EQ(waits()[7].row23, "");
  EXPECT_EQ(waits()[7].cursor, (Position{3, 10}));
}

TEST_F(SearchIndividualTest, ANameNotInTheFileKeepsTheUserInTheField) {
  db_.Add("Smith");
  Type("Nobody");
  // The name takes waits 0 to 5 and Enter wait 6, so the message stands at wait 7, where x
  // dismisses it. F2 leaves a field without the check, so the user can quit although the name is
  // still unknown.
  Press({keys::kEnter, 'x', keys::kF2, 'y'});
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(waits()[7].row23, "Name not found in NAME2.DAT.  Hit <Enter>");
  EXPECT_EQ(waits()[8].row23, "");
  EXPECT_EQ(waits()[8].cursor, (Position{3, 10}));
  EXPECT_EQ(fake_.console.TextAt(3, 10, 7), "Nobody ");
}

TEST_F(SearchIndividualTest, F1InAnUnknownPlaceShowsTheMessageNotTheScan) {
  db_.Add("Smith");
  Press({keys::kDown, keys::kDown, keys::kDown});  // birth Place1
  Type("Nowhere");
  // F1 has the current field checked before it can start the scan. Enter then answers the message,
  // and the last two keys give up from birth Place1.
  Press({keys::kF1, keys::kEnter, keys::kF2, 'y'});
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(waits()[11].row23, "Name not found in NAME2.DAT.  Hit <Enter>");
  EXPECT_EQ(waits()[12].cursor, (Position{7, 9}));
  for (const std::string& row : Rows23()) EXPECT_NE(row, "Searching ...");
}

TEST_F(SearchIndividualTest, SexIsRaisedToUpperCaseAndOnlyMOrFLettersPass) {
  db_.Add("Smith", "", 'F');
  db_.Add("Jones", "", 'M');
  Press({keys::kTab, keys::kTab});
  Type("x");
  Press({keys::kEnter});  // refused: the same field again
  Type("m");              // pushes the X out of the one-character field
  Press({keys::kF1, 'y'});
  EXPECT_EQ(Run(), 2);
  EXPECT_EQ(waits()[4].cursor, (Position{3, 59}));
  EXPECT_EQ(waits().back().row23, "RIN = 2  Is this the match? (Y/N)");
}

TEST_F(SearchIndividualTest, ADigitAsSexMatchesNobodyAndTheScanEnds) {
  db_.Add("Smith", "", 'F');
  db_.Add("Jones", "", 'M');
  // A digit is not a letter, so the field check lets it pass. Nobody matches, so there is no
  // prompt to answer and the script ends at F1.
  Press({keys::kTab, keys::kTab, '1', keys::kF1});
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(fake_.console.Row(23), "Searching ...");
}

TEST_F(SearchIndividualTest, WithoutCriteriaEveryIndividualIsOfferedInTurn) {
  db_.Add("Smith");
  db_.Add("Jones");
  db_.Add("Brown");
  // Keys other than Y and N change nothing on either prompt.
  Press({keys::kF1, 'x', keys::kEnter, keys::kEsc, keys::kUp, 'n', 'q',
         keys::kF1, 'y'});
  Press({'N', 'Y', 'n', 'y'});
  EXPECT_EQ(Run(), 0);
  const std::vector<std::string> rows = Rows23();
  // One wait for F1 on the form, five at the first match prompt, three at the first continue
  // prompt, then two for each of RIN 2 and RIN 3 make 13.
  ASSERT_EQ(rows.size(), 13u);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(rows[static_cast<std::size_t>(i)],
              "RIN = 1  Is this the match? (Y/N)");
  }
  EXPECT_EQ(waits()[1].row23Start, (platform::Cell{'R', 14, 4}));
  EXPECT_EQ(rows[6], "Continue with the search? (Y/N)");
  EXPECT_EQ(rows[7], "Continue with the search? (Y/N)");
  EXPECT_EQ(waits()[6].row23Start, (platform::Cell{'C', 14, 4}));
  // The prompt is 31 characters long, so the cursor waits at column 32.
  EXPECT_EQ(waits()[6].cursor, (Position{23, 32}));
  EXPECT_EQ(rows[9], "RIN = 2  Is this the match? (Y/N)");
  EXPECT_EQ(rows[11], "RIN = 3  Is this the match? (Y/N)");
  // The last individual stays on the form with the answer after the prompt.
  EXPECT_EQ(fake_.console.Row(23), "Continue with the search? (Y/N) Y");
  // The answer was typed as a small y but is shown as a capital, in the normal colours.
  EXPECT_EQ(fake_.console.At(23, 33), (platform::Cell{'Y', 7, 1}));
  EXPECT_EQ(fake_.console.TextAt(3, 10, 5), "Brown");
  EXPECT_EQ(fake_.console.Row(25), "");
}

TEST_F(SearchIndividualTest, NToContinueGivesUp) {
  db_.Add("Smith");
  db_.Add("Jones");
  Press({keys::kF1, 'n', 'n'});
  EXPECT_EQ(Run(), -1);
}

// Another surname, another qualifier or another day is no match.
TEST_F(SearchIndividualTest, SurnameAndBirthDateOfferOnlyExactMatches) {
  // RIN 2 differs in the surname and RIN 3 in the qualifier, which leaves RINs 1 and 4 to be
  // offered.
  db_.Add("Smith").birthDate = paf::EncodeDateText("12 JAN 1900");
  db_.Add("Jones").birthDate = paf::EncodeDateText("12 JAN 1900");
  db_.Add("Smith").birthDate = paf::EncodeDateText("ABT 12 JAN 1900");
  db_.Add("Smith").birthDate = paf::EncodeDateText("12 JAN 1900");
  Type("SMITH");
  Press({keys::kEnter, keys::kDown, keys::kDown});
  Type("12 Jan 1900");
  // After F1, n refuses RIN 1, y continues the search and the last y accepts RIN 4.
  Press({keys::kF1, 'n', 'y', 'y'});
  EXPECT_EQ(Run(), 4);
  const std::vector<std::string> rows = Rows23();
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[rows.size() - 3], "RIN = 1  Is this the match? (Y/N)");
  EXPECT_EQ(rows.back(), "RIN = 4  Is this the match? (Y/N)");
  EXPECT_EQ(fake_.console.Row(6), "Birth date: 1900");
}

// Texts kept with a blank before their NUL are shown without it, and the
// search finds them as shown, in the surname and the given name alike, and
// beside a record of the same text without the blank.
TEST_F(SearchIndividualTest, NamesStoredWithTrailingBlanksAreFoundAsShown) {
  db_.Add("Jones", "Mary");
  db_.Add("Jones ", "Agnes ");
  db_.Add("Brown", "Agnes");
  db_.Add("Jones", "Agnes");
  Type("Jones");
  Press({keys::kTab});
  Type("Agnes");
  Press({keys::kF1, 'n', 'y', 'y'});
  EXPECT_EQ(Run(), 4);
  const std::vector<std::string> rows = Rows23();
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[rows.size() - 3], "RIN = 2  Is this the match? (Y/N)");
  EXPECT_EQ(rows.back(), "RIN = 4  Is this the match? (Y/N)");
}

TEST_F(SearchIndividualTest, AFieldLeftByF2IsCheckedBeforeTheScan) {
  db_.Add("Smith", "Paul");
  db_.Add("Smith", "John");
  Press({keys::kTab});
  Type("john");
  // F2 leaves Given1 unchecked; N goes back to Surname; F1 must still
  // search for John.
  Press({keys::kF2, 'n', keys::kF1, 'y'});
  // Were the unchecked text ignored, the search would have no criteria, Paul would be offered
  // first and the y would give 1.
  EXPECT_EQ(Run(), 2);
}

TEST_F(SearchIndividualTest, AnUnknownNameLeftByF2StopsTheScanInItsField) {
  db_.Add("Smith", "Paul");
  Press({keys::kTab});
  Type("Nobody");
  Press({keys::kF2, 'n', keys::kF1, keys::kEnter, keys::kF2, 'y'});
  EXPECT_EQ(Run(), -1);
  const std::vector<std::string> rows = Rows23();
  EXPECT_EQ(rows[rows.size() - 3], "Name not found in NAME2.DAT.  Hit <Enter>");
  // The cursor is in Given1 although F1 was pressed in Surname, because the field that fails the
  // check before the scan becomes the current one.
  EXPECT_EQ(waits()[waits().size() - 2].cursor, (Position{3, 36}));
}

TEST_F(SearchIndividualTest, TheHeaderCountBoundsTheScan) {
  db_.Add("Smith", "", 'M');
  // 0 ends the scan at once; a count no database can have is cut to the
  // largest RIN, past the records the file holds (which read as zeros).
  for (std::int32_t count : {0, 2000000000}) {
    SCOPED_TRACE(count);
    fake_.files = testing_support::MemoryFileSystem();
    db_.set_individualHeaderCount(count);
    db_.WriteTo(fake_.files, kDbDir);
    written_ = true;
    // Asking for F rules out both Smith, who is M, and the records that read as zeros, so no
    // prompt appears and the result stays 0.
    Press({keys::kTab, keys::kTab, 'F', keys::kF1});
    EXPECT_EQ(Run(), 0);
  }
}

TEST_F(SearchIndividualTest, AnUnreadableIndividualsFileIsReportedAndGivesUp) {
  db_.Add("Smith");
  db_.WriteTo(fake_.files, kDbDir);
  written_ = true;
  ASSERT_TRUE(
      fake_.files.Remove(std::string(kDbDir) + paf::kIndividualFileName).ok());
  // The removal above is recorded too, and Run expects that list to be empty, so it is cleared
  // first.
  fake_.files.removed.clear();
  Press({keys::kF1, keys::kEnter});
  EXPECT_EQ(Run(), -1);
  const std::string shown = waits().back().row23;
  EXPECT_NE(shown.find("INDIV2.DAT"), std::string::npos) << shown;
  EXPECT_TRUE(shown.ends_with("  Hit <Enter>")) << shown;
  EXPECT_EQ(waits().back().row23Start.background, 4);
  EXPECT_EQ(fake_.console.Row(23), "");
}

TEST_F(SearchIndividualTest,
       AGedcomFilesNameFieldsTakeLongNamesAndMatchThemWhole) {
  family::FamilyModel model;
  model.set_kind(family::SourceKind::kGedcom);
  model.AddNameText("");
  const std::int32_t longName =
      model.AddNameText("WOLFESCHLEGELSTEINHAUSEN-BERGER");
  const std::int32_t shortName = model.AddNameText("WOLFESCHLEGELSTEIN");
  model.mutablePersons().resize(4);
  model.mutablePersons()[1].surnameName = shortName;
  model.mutablePersons()[2].surnameName = longName;
  model.mutablePersons()[3].surnameName = longName;
  model.set_individualCount(3);
  source_ = SearchSource::OfGedcomModel(model, "tree.ged");
  written_ = true;  // nothing in the file system: the model is the source
  const std::string typed = "wolfeschlegelsteinhausen-Berger";
  Type(typed);
  Press({keys::kF1, 'y'});
  EXPECT_EQ(Run(), 2);
  // The field shows its 17 cells and scrolls: the cursor never leaves it.
  for (std::size_t i = 0; i <= typed.size(); ++i) {
    EXPECT_LE(waits()[i].cursor.column, 26) << "after " << i << " keys";
  }
  EXPECT_EQ(waits()[typed.size()].cursor, (Position{3, 26}));
  EXPECT_EQ(Rows23().back(), "RIN = 2  Is this the match? (Y/N)");
  EXPECT_EQ(fake_.console.TextAt(3, 10, 18), "WOLFESCHLEGELSTEI ");
  EXPECT_TRUE(fake_.files.opened.empty());
}

// A GEDCOM source's years go past a date's twelve bits: the typed year
// finds the person of that year in full, not one whose twelve bits agree
// (4096 and 8192 have the bits of a date without a year), and the summary
// shows it.
struct YearSearch {
  const char* typed;
  std::int32_t rin;
  const char* shown;  // row 6
};

void PrintTo(const YearSearch& search, std::ostream* out) {
  *out << search.typed;
}

class GedcomYearSearchTest : public SearchIndividualTest,
                             public ::testing::WithParamInterface<YearSearch> {
};

TEST_P(GedcomYearSearchTest, FindsTheYearInFull) {
  family::FamilyModel model;
  model.set_kind(family::SourceKind::kGedcom);
  model.AddNameText("");
  const struct {
    int year;
    int qualifier;
    int day;
  } kBirths[] = {
      {0, paf::kQualifierPlain, 12},    {4095, paf::kQualifierPlain, 12},
      {4096, paf::kQualifierPlain, 12}, {9999, paf::kQualifierPlain, 12},
      {8192, paf::kQualifierPlain, 12}, {4096, paf::kQualifierBefore, 0}};
  model.mutablePersons().resize(std::size(kBirths) + 1);
  for (std::size_t i = 0; i < std::size(kBirths); ++i) {
    family::Person& person = model.mutablePersons()[i + 1];
    person.birthDate = paf::EncodedDate::FromFields(
        kBirths[i].year, kBirths[i].day == 0 ? 0 : 1, kBirths[i].day,
        kBirths[i].qualifier);
    person.yearHigh =
        family::YearHighBits(family::PersonEvent::kBirth, kBirths[i].year);
  }
  model.set_individualCount(static_cast<std::int32_t>(std::size(kBirths)));
  source_ = SearchSource::OfGedcomModel(model, "tree.ged");
  written_ = true;  // nothing in the file system: the model is the source
  Press({keys::kEnter, keys::kDown, keys::kDown});
  Type(GetParam().typed);
  Press({keys::kF1, 'y'});
  EXPECT_EQ(Run(), GetParam().rin);
  EXPECT_EQ(fake_.console.Row(6), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Years, GedcomYearSearchTest,
    ::testing::Values(YearSearch{"12 Jan", 1, "Birth date:"},
                      YearSearch{"12 Jan 4095", 2, "Birth date: 4095"},
                      YearSearch{"12 Jan 4096", 3, "Birth date: 4096"},
                      YearSearch{"12 Jan 9999", 4, "Birth date: 9999"},
                      YearSearch{"12 Jan 8192", 5, "Birth date: 8192"},
                      YearSearch{"bef 4096", 6, "Birth date: 4096"}));

}  // namespace
}  // namespace search
