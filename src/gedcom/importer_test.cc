/*
 * Runs the GEDCOM import against an in-memory file system and checks its stages separately:
 * splitting a name, mapping text to a tree, turning the tree into records, and writing the three
 * database files. The fixture places one small GEDCOM text and an empty target directory, and the
 * tests that write a database read the result back as raw bytes or through the dump. Tests of the
 * mapping rules skip the files and pass short texts to ImportGedcom, then look at the tree and the
 * exact warnings. RINs and marriage numbers start at 1 while the tree's vectors start at 0, so RIN
 * 2 is persons[1].
 */
#include "gedcom/importer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "gedcom/dump.h"
#include "gedcom/gedcom_source.h"
#include "gedcom/paf_writer.h"
#include "paf/records.h"
#include "tests/support/fakes.h"

namespace gedcom {
namespace {

using testing_support::MemoryFileSystem;

// The expected bytes and the dump text below all depend on this content. It has eleven different
// texts, seven from names and four from the place, with "Smith" shared by two persons. Adding or
// changing one text can renumber every name record.
constexpr char kSmallGedcom[] =
    "0 HEAD\n1 CHAR UTF-8\n"
    "0 @I1@ INDI\n1 NAME John Henry /Smith/ Jr\n1 SEX M\n"
    "1 BIRT\n2 DATE ABT 1900\n2 PLAC Boston, Suffolk, Massachusetts, USA\n"
    "1 FAMS @F1@\n"
    "0 @I2@ INDI\n1 NAME Mary /Jones/\n1 SEX F\n"
    "1 DEAT\n2 DATE 12 JAN 1950\n1 FAMS @F1@\n"
    "0 @I3@ INDI\n1 NAME Ann /Smith/\n1 SEX F\n1 FAMC @F1@\n"
    "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n"
    "0 TRLR\n";

class ImporterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    files.AddFile("C:\\IN\\SMALL.GED", kSmallGedcom);
    files.AddDirectory("C:\\DB");
  }
  // Cuts one fixed-size record out of a database file. Record 0 is the header, so RIN or marriage
  // n starts at n * size: RIN 2 is at byte 184 of INDIV2.DAT. A file that ends inside the record
  // gives a shorter string, which fails the comparison.
  std::string Record(const char* name, std::size_t number, std::size_t size) {
    return files.Contents(std::string("C:\\DB\\") + name)
        .substr(number * size, size);
  }
  MemoryFileSystem files;
  std::vector<Warning> warnings;
};

TEST_F(ImporterTest, SmallFileByteForByte) {
  ASSERT_TRUE(
      ImportGedcomFile(files, "C:\\IN\\SMALL.GED", "C:\\DB", &warnings).ok());
  EXPECT_TRUE(warnings.empty());
  // Each file holds one header record more than its data: three persons, one family and eleven
  // names give 4, 2 and 12 records.
  EXPECT_EQ(files.Contents("C:\\DB\\INDIV2.DAT").size(), 4 * 92u);
  EXPECT_EQ(files.Contents("C:\\DB\\MARR2.DAT").size(), 2 * 28u);
  EXPECT_EQ(files.Contents("C:\\DB\\NAME2.DAT").size(), 12 * 21u);

  // The header is the count, right-aligned in eleven characters, then zeros up to the record size:
  // 11 + 81 = 92 here and 11 + 17 = 28 for marriages.
  EXPECT_EQ(Record("INDIV2.DAT", 0, 92),
            std::string("          3") + std::string(81, '\0'));
  EXPECT_EQ(Record("MARR2.DAT", 0, 28),
            std::string("          1") + std::string(17, '\0'));
  // Unlike the other two files, the name file's header carries no count, only zeros.
  EXPECT_EQ(Record("NAME2.DAT", 0, 21), std::string(21, '\0'));

  // The eleven texts sorted (ANN BOSTON HENRY JOHN JONES JR MARY
  // MASSACHUSETTS SMITH SUFFOLK USA) and numbered root first.
  struct Name {
    // Numbers of the name records that root the subtrees sorting before and after this text; 0
    // means there is none.
    std::int16_t before;
    const char* text;
    std::int16_t after;
  } names[] = {{2, "Jr", 7},     {3, "Henry", 5},         {4, "Boston", 0},
               {0, "Ann", 0},    {6, "Jones", 0},         {0, "John", 0},
               {8, "Smith", 10}, {9, "Massachusetts", 0}, {0, "Mary", 0},
               {11, "USA", 0},   {0, "Suffolk", 0}};
  // The table is in record order: a node, then its whole "before" side, then its "after" side. Jr
  // is the middle of the eleven and gets 1; Henry, the middle of the five before it, gets 2;
  // Smith, the middle of the five after it, gets 7 once Henry's side has used 2 to 6. Of two texts
  // the later becomes the parent, so Boston is 3 and Ann, before it, is 4.
  for (std::size_t i = 0; i < std::size(names); ++i) {
    paf::NameRecord expected;
    expected.beforeName = names[i].before;
    std::string text = names[i].text;
    std::copy(text.begin(), text.end(), expected.text.begin());
    expected.afterName = names[i].after;
    EXPECT_EQ(Record("NAME2.DAT", i + 1, 21), paf::EncodeNameRecord(expected))
        << text;
  }

  // John: surname 7, given 6 and 2, title 1, M, ABT 1900, places 3 11 8 10.
  EXPECT_EQ(Record("INDIV2.DAT", 1, 92).substr(0, 23),
            std::string("\x07\0\x06\0\x02\0\0\0\x01\0M\x76\xC0\x01\0"
                        "\x03\0\x0B\0\x08\0\x0A\0",
                        23));
  // The literal above fixes the byte order without help from the encoder. The records built here
  // go through the encoder and so cover the remaining bytes as well, including the fields that
  // must stay zero.
  paf::IndividualRecord john;
  john.surnameName = 7;
  john.given1Name = 6;
  john.given2Name = 2;
  john.titleName = 1;
  john.sex = 'M';
  // The first twelve bits are the year, 0x76C = 1900; month and day are zero, and the final 1 is
  // the qualifier for ABT.
  john.birthDate = paf::EncodedDate{{0x76, 0xC0, 0x01, 0x00}};
  john.birthPlace = {3, 11, 8, 10};
  john.firstMarriage = 1;
  paf::IndividualRecord mary;
  mary.surnameName = 5;
  mary.given1Name = 9;
  mary.sex = 'F';
  // 0x79E is 1950, and the bits after it, 00001 01100 10, read as month 1, day 12 and qualifier 2,
  // a plain date.
  mary.deathDate = paf::EncodedDate{{0x79, 0xE0, 0xB2, 0x00}};
  mary.firstMarriage = 1;
  paf::IndividualRecord ann;
  ann.surnameName = 7;
  ann.given1Name = 4;
  ann.sex = 'F';
  // Ann is an only child: the family's firstChildRin leads to her, and her own nextSiblingRin
  // stays 0, which ends the chain.
  ann.parentsMarriage = 1;
  EXPECT_EQ(Record("INDIV2.DAT", 1, 92), paf::EncodeIndividual(john));
  EXPECT_EQ(Record("INDIV2.DAT", 2, 92), paf::EncodeIndividual(mary));
  EXPECT_EQ(Record("INDIV2.DAT", 3, 92), paf::EncodeIndividual(ann));
  paf::MarriageRecord family;
  family.husbandRin = 1;
  family.wifeRin = 2;
  family.firstChildRin = 3;
  EXPECT_EQ(Record("MARR2.DAT", 1, 28), paf::EncodeMarriage(family));
}

TEST_F(ImporterTest, DumpGivesBackWhatTheFileSaid) {
  // The directory is given with a closing backslash here and without one to the dump; both must
  // reach the same files.
  ASSERT_TRUE(
      ImportGedcomFile(files, "C:\\IN\\SMALL.GED", "C:\\DB\\", &warnings).ok());
  auto dump = DumpDatabase(files, "C:\\DB");
  ASSERT_TRUE(dump.ok()) << dump.status().message();
  // The whole text is compared, so a line for an event the file does not give would fail too.
  // Surnames are in capitals only in the heading line; the stored text keeps its case. Number 0
  // with an empty text stands for a name part that is absent.
  EXPECT_EQ(
      *dump,
      "individuals 3\n"
      "RIN 1 sex M: SMITH, John Henry Jr\n"
      "  names: surname 7 \"Smith\" given1 6 \"John\" given2 2 \"Henry\" "
      "given3 0 \"\" title 1 \"Jr\"\n"
      "  birth: ABT 1900 at \"Boston\" \"Suffolk\" \"Massachusetts\" \"USA\"\n"
      "  links: parentsMarriage 0 nextSiblingRin 0 firstMarriage 1\n"
      "RIN 2 sex F: JONES, Mary\n"
      "  names: surname 5 \"Jones\" given1 9 \"Mary\" given2 0 \"\" "
      "given3 0 \"\" title 0 \"\"\n"
      "  death: 12 JAN 1950\n"
      "  links: parentsMarriage 0 nextSiblingRin 0 firstMarriage 1\n"
      "RIN 3 sex F: SMITH, Ann\n"
      "  names: surname 7 \"Smith\" given1 4 \"Ann\" given2 0 \"\" "
      "given3 0 \"\" title 0 \"\"\n"
      "  links: parentsMarriage 1 nextSiblingRin 0 firstMarriage 0\n"
      "marriages 1\n"
      "MARRIAGE 1 husband 1 wife 2 husbandNextMarriage 0 wifeNextMarriage 0\n"
      "  children: 3\n");
}

TEST_F(ImporterTest, DumpOfADamagedDatabaseEnds) {
  // A count far past what links can reach, and a children's chain that
  // loops back on itself.
  paf::IndividualRecord looping;
  // RIN 1 names itself as its next sibling, so following the family's children without a stop
  // would never end.
  looping.nextSiblingRin = 1;
  paf::MarriageRecord family;
  family.firstChildRin = 1;
  // The header claims two thousand million persons, but only one record follows it.
  files.AddFile("C:\\DB\\INDIV2.DAT", paf::EncodeHeader(2000000000, 92) +
                                          paf::EncodeIndividual(looping));
  files.AddFile("C:\\DB\\MARR2.DAT",
                paf::EncodeHeader(1, 28) + paf::EncodeMarriage(family));
  files.AddFile("C:\\DB\\NAME2.DAT", std::string(21, '\0'));
  auto dump = DumpDatabase(files, "C:\\DB");
  ASSERT_TRUE(dump.ok());
  // The dump stops at 32767, the largest number a signed 16-bit link can hold, whatever the header
  // says. Persons past the end of the file are shown as empty records rather than failing the
  // dump.
  EXPECT_NE(dump->find("RIN 32767 sex none: ,\n"), std::string::npos);
  EXPECT_EQ(dump->find("RIN 32768"), std::string::npos);
  // Finding the marriage shows that the dump went on past the persons, and its return shows that
  // the looping chain of children was cut.
  EXPECT_NE(dump->find("MARRIAGE 1 "), std::string::npos);
}

TEST_F(ImporterTest, RefusesADirectoryThatHoldsADatabase) {
  // One file is enough for a refusal, whichever of the three it is and in whatever case its name
  // is written.
  for (const char* existing :
       {"C:\\DB\\indiv2.dat", "C:\\DB\\Marr2.Dat", "C:\\DB\\NAME2.DAT"}) {
    // A new file system for each name keeps the cases apart: with a shared one, the file of an
    // earlier round would cause the refusal by itself.
    MemoryFileSystem fresh;
    fresh.AddFile("C:\\IN\\SMALL.GED", kSmallGedcom);
    fresh.AddFile(existing, "keep me");
    platform::Status status =
        ImportGedcomFile(fresh, "C:\\IN\\SMALL.GED", "C:\\DB", &warnings);
    EXPECT_EQ(status.code(), platform::StatusCode::kInvalidArgument);
    EXPECT_NE(status.message().find("already holds"), std::string::npos);
    EXPECT_TRUE(fresh.written.empty()) << existing;
    EXPECT_EQ(fresh.Contents(existing), "keep me");
  }
}

TEST_F(ImporterTest, TooManyIndividualsWritesNothing) {
  std::string big = "0 HEAD\n";
  // One person more than the 32767 that a 16-bit RIN can number. The count must be checked before
  // the first file is written, as the test expects no write at all.
  for (int i = 1; i <= 32768; ++i)
    big += "0 @I" + std::to_string(i) + "@ INDI\n";
  files.AddFile("C:\\IN\\BIG.GED", big);
  platform::Status status =
      ImportGedcomFile(files, "C:\\IN\\BIG.GED", "C:\\DB", &warnings);
  EXPECT_FALSE(status.ok());
  EXPECT_NE(status.message().find("32768 individuals"), std::string::npos)
      << status.message();
  EXPECT_TRUE(files.written.empty());
}

TEST_F(ImporterTest, AFailedWriteLeavesNoHalfDatabase) {
  // The names take 12 * 21 = 252 bytes and the individuals 4 * 92 = 368. This relies on the names
  // being written first: the failure then comes with one file already complete, and that file has
  // to be removed again.
  files.LimitSpace(300);  // NAME2.DAT fits, INDIV2.DAT does not
  EXPECT_FALSE(
      ImportGedcomFile(files, "C:\\IN\\SMALL.GED", "C:\\DB", &warnings).ok());
  EXPECT_FALSE(HoldsDatabaseFile(files, "C:\\DB"));
}

TEST_F(ImporterTest, NamesSplitIntoTheirFields) {
  // Without slashes there is no surname, so "John Smith" gives two given names; a surname whose
  // closing slash is missing runs to the end of the value.
  struct Case {
    const char* value;
    const char* surname;
    const char* given1;
    const char* given2;
    const char* given3;
    const char* title;
  } cases[] = {
      {"John Henry /Smith/ Jr", "Smith", "John", "Henry", "", "Jr"},
      {"Anna Maria Louisa Theresa /von Habsburg/", "von Habsburg", "Anna",
       "Maria", "Louisa Theresa", ""},
      {"/Smith/", "Smith", "", "", "", ""},
      {"John Smith", "", "John", "Smith", "", ""},
      {"John /Smith", "Smith", "John", "", "", ""},
      {"  John   /  Smith  /  III ", "Smith", "John", "", "", "III"},
      {"A B C  D\tE /X/", "X", "A", "B", "C D E", ""},
      {"", "", "", "", "", ""},
  };
  for (const Case& c : cases) {
    MappedPerson person;
    // Must live as long as `person` is read, since given3 may be a view into it: "C  D\tE" has
    // uneven gaps, so "C D E" does not exist in the value and has to be built here.
    std::string joined;
    SplitName(c.value, &person, &joined);
    EXPECT_EQ(person.surname, c.surname) << c.value;
    EXPECT_EQ(person.given1, c.given1) << c.value;
    EXPECT_EQ(person.given2, c.given2) << c.value;
    EXPECT_EQ(person.given3, c.given3) << c.value;
    EXPECT_EQ(person.title, c.title) << c.value;
  }
}

TEST_F(ImporterTest, MappingRules) {
  // @F@ is the first FAM record and so family 1, @G@ is family 2. @B@ names @G@ before @F@, which
  // makes family 2 its parents' family although its number is higher.
  auto imported = ImportGedcom(
      "0 @A@ INDI\n1 NAME First /One/\n1 NAME Second /Two/\n1 SEX D\n"
      "1 BIRT\n2 DATE 1 JAN 1800\n1 BIRT\n2 DATE 2 FEB 1802\n"
      "0 @B@ INDI\n1 NAME Bo /Two/\n2 NSFX Sr\n1 SEX X\n"
      "1 FAMC @NOWHERE@\n1 FAMC @G@\n1 FAMC @F@\n"
      "0 @C@ INDI\n1 NAME (Unknown) //\n2 GIVN x\n"
      "0 @F@ FAM\n1 HUSB @A@\n"
      "0 @G@ FAM\n1 CHIL @B@\n1 CHIL @GHOST@\n");
  ASSERT_TRUE(imported.ok());
  const FamilyTree& tree = imported->tree;
  ASSERT_EQ(tree.persons.size(), 3u);
  EXPECT_EQ(tree.persons[0].surname, "One");
  EXPECT_EQ(tree.persons[0].sex, 'D');
  // The first BIRT counts, so the date is that of 1800 and not 1802; the last argument, 2, is the
  // plain qualifier.
  EXPECT_EQ(tree.persons[0].birthDate,
            paf::EncodedDate::FromFields(1800, 1, 1, 2));
  EXPECT_EQ(tree.persons[1].title, "Sr");
  // X becomes U because ImportGedcom maps for a database.
  EXPECT_EQ(tree.persons[1].sex, 'U');
  EXPECT_EQ(tree.persons[1].parentsFamily, 2);  // the first FAMC that exists
  EXPECT_EQ(tree.persons[2].sex, 'U');
  // A GIVN that names what the value does not is the given name.
  EXPECT_EQ(tree.persons[2].given1, "x");
  ASSERT_EQ(tree.families.size(), 2u);
  // The partner comes from the family's HUSB line alone; @A@ has no FAMS pointing back.
  EXPECT_EQ(tree.families[0].husband, 1);
  // The CHIL that points to @GHOST@ is dropped and leaves no gap in the list.
  EXPECT_EQ(tree.families[1].children, std::vector<int>{2});
  // Two FAMC without PEDI are two birth families; the database keeps the
  // first.
  ASSERT_EQ(imported->warnings.size(), 4u);
  EXPECT_EQ(ShownWarning(imported->warnings[0]),
            "@B@ is also the child of family 1, which a database cannot hold "
            "beside family 2; left out");
  EXPECT_EQ(ShownWarning(imported->warnings[1]),
            "@B@ has two birth families; both are followed");
  EXPECT_NE(ShownWarning(imported->warnings[2]).find("line 13"),
            std::string::npos)
      << ShownWarning(imported->warnings[2]);
  EXPECT_NE(ShownWarning(imported->warnings[3]).find("@GHOST@"),
            std::string::npos);
}

// The words of PEDI, _FREL and _MREL in any case, a GEDCOM 7 OTHER by its
// PHRASE; DEAT with or without a date; RESN's restrictions.
TEST_F(ImporterTest, KindsOfLinksAndWhatADateCannotSay) {
  using family::LinkKind;
  const struct {
    const char* under;  // the lines under FAMC
    LinkKind kind;
  } pedigrees[] = {
      {"", LinkKind::kUnknown},
      {"2 PEDI birth\n", LinkKind::kBirth},
      {"2 PEDI BIRTH\n", LinkKind::kBirth},
      {"2 PEDI adopted\n", LinkKind::kAdopted},
      {"2 PEDI FOSTER\n", LinkKind::kFoster},
      {"2 PEDI sealing\n", LinkKind::kSealing},
      {"2 PEDI OTHER\n3 PHRASE Step\n", LinkKind::kStep},
      {"2 PEDI OTHER\n3 PHRASE godchild\n", LinkKind::kUnknown},
      {"2 PEDI Private\n", LinkKind::kUnknown},
  };
  for (const auto& c : pedigrees) {
    // PEDI does not tell the parents apart, so the one kind is expected on both sides of the link.
    auto imported = ImportGedcom(std::string("0 @A@ INDI\n1 FAMC @F@\n") +
                                 c.under + "0 @F@ FAM\n1 CHIL @A@\n");
    ASSERT_TRUE(imported.ok());
    EXPECT_EQ(imported->tree.persons[0].parentKinds,
              family::LinkKinds(c.kind, c.kind))
        << c.under;
  }
  const struct {
    // A null pointer means that the line is left out of the text, which differs from a line that
    // says "Unknown".
    const char* frel;
    const char* mrel;
    LinkKind father;
    LinkKind mother;
  } stated[] = {
      {"Natural", "Adopted", LinkKind::kBirth, LinkKind::kAdopted},
      {"step", nullptr, LinkKind::kStep, LinkKind::kUnknown},
      {nullptr, "Foster", LinkKind::kUnknown, LinkKind::kFoster},
      {"Unknown", "sealing", LinkKind::kUnknown, LinkKind::kSealing},
  };
  for (const auto& c : stated) {
    std::string text = "0 @A@ INDI\n0 @F@ FAM\n1 CHIL @A@\n";
    // The lines can simply be appended because CHIL is the last line of the text, so level 2 falls
    // under it.
    if (c.frel != nullptr) text += std::string("2 _FREL ") + c.frel + "\n";
    if (c.mrel != nullptr) text += std::string("2 _MREL ") + c.mrel + "\n";
    auto imported = ImportGedcom(text);
    ASSERT_TRUE(imported.ok());
    ASSERT_EQ(imported->tree.families[0].childKinds.size(), 1u);
    const auto& kinds = imported->tree.families[0].childKinds[0];
    EXPECT_EQ(kinds.father.value_or(LinkKind::kUnknown), c.father);
    EXPECT_EQ(kinds.mother.value_or(LinkKind::kUnknown), c.mother);
    // value_or gives kUnknown both for a missing _FREL and for one that says "Unknown"; only
    // has_value tells the two apart, and a stated "Unknown" must count as stated.
    EXPECT_EQ(kinds.father.has_value(), c.frel != nullptr);
  }
  // @A@ has a bare DEAT and @B@ a dated one, and both set the death flag. RESN may be a list:
  // PRIVACY is taken out of "PRIVACY, LOCKED", while LOCKED alone sets no flag, nor does a BIRT
  // without a date.
  auto imported = ImportGedcom(
      "0 @A@ INDI\n1 DEAT\n1 RESN confidential\n"
      "0 @B@ INDI\n1 DEAT Y\n2 DATE 1 JAN 1900\n1 RESN PRIVACY, LOCKED\n"
      "0 @C@ INDI\n1 BIRT\n1 RESN locked\n");
  ASSERT_TRUE(imported.ok());
  const std::vector<Person>& persons = imported->tree.persons;
  EXPECT_EQ(persons[0].flags,
            family::Person::kDeathKnown | family::Person::kConfidential);
  EXPECT_EQ(persons[1].flags,
            family::Person::kDeathKnown | family::Person::kPrivacy);
  EXPECT_EQ(persons[2].flags, 0);
  // SEX X is X read directly, U in a database.
  const std::string x = "0 @A@ INDI\n1 SEX X\n";
  auto direct = LoadGedcomModel(x);
  ASSERT_TRUE(direct.ok());
  EXPECT_EQ(direct->model.person(1).sex, 'X');
  EXPECT_EQ(direct->model.person(1).flags, 0);
  EXPECT_EQ(ImportGedcom(x)->tree.persons[0].sex, 'U');
}

// A quoted value that starts with a combining mark is shown without it,
// as the mark marks no letter: as the value alone converts.
TEST_F(ImporterTest, AQuotedValueStartingWithAMarkIsShownWithoutIt) {
  // The bytes CC 81 and CC 88 are the UTF-8 forms of the combining acute accent and diaeresis. One
  // stands before a pointer and two before a date, so a single mark and a run of them are both
  // covered.
  auto imported = ImportGedcom(
      "0 @I1@ INDI\n1 FAMC \xCC\x81@F9@\n1 BIRT\n2 DATE \xCC\x81\xCC\x88"
      "late\n");
  ASSERT_TRUE(imported.ok());
  ASSERT_EQ(imported->warnings.size(), 2u);
  EXPECT_EQ(ShownWarning(imported->warnings[0]),
            "line 2: FAMC @F9@ points to no record; ignored");
  EXPECT_EQ(ShownWarning(imported->warnings[1]),
            "line 4: date \"late\" cannot be stored; left out");
}

// A tab between the words of a NAME parts them as a blank does, in the
// import as in the direct reading: the name is split before it is
// converted to code page 437, where a tab would be a character.
TEST_F(ImporterTest, ATabInANameIsABlank) {
  // The two tabs before Kees part words as one separator, and the tab after the closing slash must
  // not become a title. The second person has an empty NAME, so its words come from GIVN and must
  // be split at the tab in the same way.
  auto imported = ImportGedcom(
      "0 @I1@ INDI\n1 NAME Jan\tPiet\t\tKees  Wim /de Vries/\t\n"
      "0 @I2@ INDI\n1 NAME\n2 GIVN Ann\tMary\n2 SURN Roe\n");
  ASSERT_TRUE(imported.ok());
  ASSERT_EQ(imported->tree.persons.size(), 2u);
  const auto& jan = imported->tree.persons[0];
  EXPECT_EQ(jan.given1, "Jan");
  EXPECT_EQ(jan.given2, "Piet");
  EXPECT_EQ(jan.given3, "Kees Wim");
  EXPECT_EQ(jan.surname, "de Vries");
  EXPECT_EQ(jan.title, "");
  EXPECT_EQ(imported->tree.persons[1].given1, "Ann");
  EXPECT_EQ(imported->tree.persons[1].given2, "Mary");
}

// A year past what a stored date holds is stored as no year, with a
// warning (the direct reading maps dates the same way).
TEST_F(ImporterTest, AYearPastTheLargestIsWarned) {
  auto imported = ImportGedcom(
      "0 @I1@ INDI\n1 BIRT\n2 DATE 12 JAN 5000\n1 DEAT\n2 DATE 1 JAN "
      "1731/32\n");
  ASSERT_TRUE(imported.ok());
  ASSERT_EQ(imported->tree.persons.size(), 1u);
  // Only the year is lost: day 12 and month 1 stay, with year 0. The limit of 4095 is the largest
  // number twelve bits hold.
  EXPECT_EQ(imported->tree.persons[0].birthDate,
            paf::EncodedDate::FromFields(0, 1, 12, paf::kQualifierPlain));
  // A double year is stored as the later one, 1731/32 as 1732, and gives no warning.
  EXPECT_EQ(imported->tree.persons[0].deathDate,
            paf::EncodedDate::FromFields(1732, 1, 1, paf::kQualifierPlain));
  ASSERT_EQ(imported->warnings.size(), 1u);
  EXPECT_EQ(ShownWarning(imported->warnings[0]),
            "line 3: date \"12 JAN 5000\": year 5000 is past 4095, the last "
            "a date holds; stored without its year");
}

// An export that puts stray continuation lines under SEX and a pointer:
// the values stay the words of their own lines, so Mary is filed as a woman
// and her marriage is on her wife's chain; each stray line is named.
TEST_F(ImporterTest, OneWordValuesAreNeverContinued) {
  // Had the stray lines been joined on, Mary's sex would no longer be the single letter F and
  // would map to U, and her FAMS and the family's WIFE would no longer match a cross-reference.
  auto imported = ImportGedcom(
      "0 @I1@ INDI\n1 NAME Tom /Roe/\n1 SEX M\n1 FAMS @F1@\n"
      "0 @I2@ INDI\n1 NAME Mary /Roe/\n1 SEX F\n2 CONT Female\n"
      "2 CONC (as entered)\n1 FAMS @F1@\n2 CONC x\n"
      "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n2 CONT @I1@\n");
  ASSERT_TRUE(imported.ok());
  const FamilyTree& tree = imported->tree;
  ASSERT_EQ(tree.persons.size(), 2u);
  EXPECT_EQ(tree.persons[1].sex, 'F');
  EXPECT_EQ(tree.persons[1].spouseFamilies, std::vector<int>{1});
  ASSERT_EQ(tree.families.size(), 1u);
  EXPECT_EQ(tree.families[0].husband, 1);
  EXPECT_EQ(tree.families[0].wife, 2);
  ASSERT_EQ(imported->warnings.size(), 4u);
  EXPECT_EQ(ShownWarning(imported->warnings[0]),
            "line 8: CONT cannot continue the one-word value of SEX (line 7); "
            "ignored");
  EXPECT_NE(ShownWarning(imported->warnings[1]).find("line 9: CONC"),
            std::string::npos);
  EXPECT_NE(ShownWarning(imported->warnings[2]).find("of FAMS (line 10)"),
            std::string::npos);
  EXPECT_NE(ShownWarning(imported->warnings[3]).find("of WIFE (line 14)"),
            std::string::npos);
  // The records are checked as well as the tree, since the marriage chains are only made here:
  // Mary, RIN 2, must start hers at marriage 1.
  auto records = BuildRecords(tree);
  ASSERT_TRUE(records.ok());
  EXPECT_EQ(records->individuals[1].firstMarriage, 1);
  EXPECT_EQ(records->marriages[0].wifeRin, 2);
}

TEST_F(ImporterTest, HostileInputNeverCrashes) {
  std::string text = kSmallGedcom;
  // The fixed seed makes the same damage in each run, so a failure can be repeated.
  std::mt19937 random(5);
  // Cuts at every seventh byte, so the text ends inside tags, values and pointers as well as
  // between lines. The first cut is the empty text, which must import without failure too.
  for (std::size_t cut = 0; cut < text.size(); cut += 7) {
    auto imported = ImportGedcom(text.substr(0, cut));
    ASSERT_TRUE(imported.ok());
    EXPECT_TRUE(BuildRecords(imported->tree).ok());
  }
  for (int round = 0; round < 100; ++round) {
    std::string damaged = text;
    for (int k = 0; k < 10; ++k) {
      // Any byte value may land anywhere, line ends and level digits included, and one place may
      // be hit twice.
      damaged[random() % damaged.size()] = static_cast<char>(random());
    }
    auto imported = ImportGedcom(damaged);
    // Damage may leave a file that cannot be read as text, which is allowed to fail. Whatever does
    // import must still give records.
    if (imported.ok()) {
      EXPECT_TRUE(BuildRecords(imported->tree).ok());
    }
  }
}

}  // namespace
}  // namespace gedcom
