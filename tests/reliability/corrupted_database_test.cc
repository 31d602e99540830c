// Damaged databases: each case is a small family with one fault built in,
// as decades-old files copied across media bring them. Whatever the fault,
// the report and the search end, list each person at most once, leave the
// database as it was, and either give the report the intact links allow or
// say clearly what stopped them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "paf/records.h"
#include "report/driver/batch_report.h"
#include "screen/colours.h"
#include "search/criteria.h"
#include "search/form_layout.h"
#include "search/name_lookup.h"
#include "search/search_scan.h"
#include "search/search_test_support.h"
#include "source/name_tree.h"
#include "tests/support/fakes.h"
#include "tests/support/family_builder.h"
#include "tests/support/string_writer.h"

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using testing_support::FakePlatform;
using testing_support::MemoryFileSystem;

constexpr char kDirectory[] = "C:\\DB\\";
constexpr char kOutput[] = "C:\\DB\\PRINT.DAT";
const char* const kDatabaseFiles[] = {"C:\\DB\\INDIV2.DAT", "C:\\DB\\MARR2.DAT",
                                      "C:\\DB\\NAME2.DAT"};

std::string Given(std::int32_t rin) { return "G" + std::to_string(rin) + "x"; }

// A person's given name, written so that no name is part of another.
std::int32_t AddPerson(testing_support::FamilyBuilder& family, char sex) {
  return family.Person(Given(family.individualCount() + 1), "Ashby", sex,
                       1800 + family.individualCount(), 0);
}

// Father 1 and mother 2 with children 3, 4, 5; 1's parents 6 and 7; 1's
// second wife 8 and their child 9.
testing_support::FamilyBuilder ThreeGenerations() {
  testing_support::FamilyBuilder family;
  for (char sex : {'M', 'F', 'M', 'F', 'M', 'M', 'F', 'F', 'M'}) {
    AddPerson(family, sex);
  }
  family.Marriage(1, 2, {3, 4, 5});
  family.Marriage(6, 7, {1});
  family.Marriage(1, 8, {9});
  return family;
}

struct Batch {
  bool accepted = false;  // the directory check took the database
  int status = -1;
  std::string output;  // PRINT.DAT
  std::vector<std::string> errors;
};

// What `orvant --report` does, on the in-memory files: check the directory,
// then report every RIN into the output file.
Batch RunReports(MemoryFileSystem& files, const std::string& rinList) {
  Batch batch;
  batch::BatchRequest request;
  request.rins = report::TokenizeRins(rinList);
  request.source = kDirectory;
  request.sourceName = kDirectory;
  request.target = batch::BatchTarget::kFile;
  request.outputFile = kOutput;
  request.outputName = kOutput;
  testing_support::FixedClock clock(testing_support::kTestDate);
  testing_support::MemoryPrinter printer;
  testing_support::StringWriter standardOutput;
  std::vector<std::string> complaints;
  const batch::BatchOutcome outcome = batch::RunBatch(
      request,
      {files, clock, printer, standardOutput,
       [&complaints](const std::string& line) { complaints.push_back(line); }});
  batch.accepted = outcome.sourceOpened;
  if (!batch.accepted) return batch;
  batch.status = outcome.status;
  batch.errors = complaints;
  batch.output = files.Contents(kOutput);
  return batch;
}

// How many times a person's name shows in the output: twice for everyone
// listed (the report line, or the heading for the starting individual, and
// the index line), never for anyone else.
int Mentions(const std::string& output, std::int32_t rin) {
  const std::string name = Given(rin) + " ";
  const std::string indexed = Given(rin) + " -";
  int count = 0;
  for (std::size_t at = output.find(Given(rin)); at != std::string::npos;
       at = output.find(Given(rin), at + 1)) {
    if (output.compare(at, name.size(), name) == 0 ||
        output.compare(at, indexed.size(), indexed) == 0) {
      ++count;
    }
  }
  return count;
}

std::set<std::int32_t> Listed(const std::string& output, std::int32_t persons) {
  std::set<std::int32_t> listed;
  for (std::int32_t rin = 1; rin <= persons; ++rin) {
    int mentions = Mentions(output, rin);
    EXPECT_TRUE(mentions == 0 || mentions == 2)
        << "RIN " << rin << " is named " << mentions << " times";
    if (mentions > 0) listed.insert(rin);
  }
  return listed;
}

// The output of each report of a batch on its own.
std::vector<std::string> Reports(const std::string& output) {
  std::vector<std::string> reports;
  const std::string heading = "Relatives of ";
  for (std::size_t at = output.find(heading); at != std::string::npos;) {
    std::size_t next = output.find(heading, at + 1);
    reports.push_back(
        output.substr(at, next == std::string::npos ? next : next - at));
    at = next;
  }
  return reports;
}

class CorruptedDatabaseTest : public ::testing::Test {
 protected:
  void Write(const testing_support::FamilyBuilder& family) {
    family.WriteTo(files_, kDirectory);
    Remember();
  }
  // Replaces a database file's bytes (after Write).
  void Replace(int file, std::string bytes) {
    files_.AddFile(kDatabaseFiles[file], std::move(bytes));
    Remember();
  }
  void Remember() {
    before_.clear();
    for (const char* name : kDatabaseFiles)
      before_.push_back(files_.Contents(name));
  }
  // The database was only read, and the batch, whatever its end, wrote no
  // file but its output.
  void ExpectDatabaseUntouched() {
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(files_.Contents(kDatabaseFiles[i]), before_[i])
          << kDatabaseFiles[i];
    }
    for (const std::string& written : files_.written) {
      EXPECT_THAT(written, Not(HasSubstr("2.DAT"))) << "wrote " << written;
    }
    std::vector<std::string> expected = {kDatabaseFiles[0], kDatabaseFiles[1],
                                         kDatabaseFiles[2]};
    if (files_.Exists(kOutput)) expected.push_back(kOutput);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(files_.Files(), expected);
  }

  MemoryFileSystem files_;
  std::vector<std::string> before_;
};

// Faults that damage a link in a chain or point it nowhere: the walk stops
// following the link, so the report is the one of the intact family.
struct DamagedLinkCase {
  const char* name;
  std::function<void(testing_support::FamilyBuilder&)> damage;
};

class DamagedLinkTest : public CorruptedDatabaseTest,
                        public ::testing::WithParamInterface<DamagedLinkCase> {
};

TEST_P(DamagedLinkTest, ReportIsTheIntactFamilysOnce) {
  testing_support::FamilyBuilder intact = ThreeGenerations();
  Write(intact);
  const Batch healthy = RunReports(files_, "1,3");
  ASSERT_EQ(healthy.status, 0) << ::testing::PrintToString(healthy.errors);
  const std::vector<std::string> reports = Reports(healthy.output);
  ASSERT_EQ(reports.size(), 2u);
  ASSERT_EQ(Listed(reports[0], 9),
            (std::set<std::int32_t>{1, 3, 4, 5, 6, 7, 9}));
  ASSERT_EQ(Listed(reports[1], 9),
            (std::set<std::int32_t>{1, 2, 3, 4, 5, 6, 7}));

  files_ = MemoryFileSystem();
  testing_support::FamilyBuilder damaged = ThreeGenerations();
  GetParam().damage(damaged);
  Write(damaged);
  const Batch batch = RunReports(files_, "1,3");
  EXPECT_EQ(batch.status, 0) << ::testing::PrintToString(batch.errors);
  EXPECT_EQ(batch.output, healthy.output);
  ExpectDatabaseUntouched();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DamagedLinkTest,
    ::testing::Values(DamagedLinkCase{"SiblingChainLoopsBack",
                                      [](testing_support::FamilyBuilder& f) {
                                        f.individual(5).nextSiblingRin = 3;
                                      }},
                      DamagedLinkCase{"SiblingLinksToItself",
                                      [](testing_support::FamilyBuilder& f) {
                                        f.individual(5).nextSiblingRin = 5;
                                      }},
                      DamagedLinkCase{"NextMarriageChainLoopsBack",
                                      [](testing_support::FamilyBuilder& f) {
                                        f.marriage(3).husbandNextMarriage = 1;
                                      }},
                      DamagedLinkCase{"NextMarriageLinksToItself",
                                      [](testing_support::FamilyBuilder& f) {
                                        f.marriage(3).husbandNextMarriage = 3;
                                      }},
                      DamagedLinkCase{"LinksBeyondTheHeaderCounts",
                                      [](testing_support::FamilyBuilder& f) {
                                        f.individual(5).nextSiblingRin =
                                            10;  // count is 9
                                        f.individual(6).parentsMarriage =
                                            4;  // count is 3
                                        f.individual(3).firstMarriage = 32767;
                                        f.marriage(3).husbandNextMarriage = 200;
                                      }},
                      DamagedLinkCase{"NegativeLinks",
                                      [](testing_support::FamilyBuilder& f) {
                                        f.individual(5).nextSiblingRin = -3;
                                        f.individual(6).parentsMarriage = -1;
                                        f.individual(4).firstMarriage = -32768;
                                        f.marriage(3).husbandNextMarriage = -2;
                                      }}),
    [](const ::testing::TestParamInfo<DamagedLinkCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(CorruptedDatabaseTest, ChildThatIsItsOwnParentIsListedOnce) {
  testing_support::FamilyBuilder family;
  AddPerson(family, 'M');  // 1, his own father
  AddPerson(family, 'F');  // 2
  family.Marriage(1, 2, {1});
  Write(family);

  for (const char* rin : {"1", "2"}) {
    SCOPED_TRACE(rin);
    files_.AddFile(kOutput, "");
    Batch batch = RunReports(files_, rin);
    EXPECT_EQ(batch.status, 0) << ::testing::PrintToString(batch.errors);
    EXPECT_EQ(Listed(batch.output, 2), (std::set<std::int32_t>{1, 2}));
    ExpectDatabaseUntouched();
  }
}

TEST_F(CorruptedDatabaseTest, LargeFamiliesAreListedWhole) {
  // Forty children of one couple, and a man married 25 times with a child
  // of each marriage: more than the fixed tables of old could hold.
  testing_support::FamilyBuilder family;
  AddPerson(family, 'M');  // 1
  AddPerson(family, 'F');  // 2
  std::vector<std::int32_t> children;
  for (int i = 0; i < 40; ++i)
    children.push_back(AddPerson(family, i % 2 ? 'F' : 'M'));
  family.Marriage(1, 2, children);
  const std::int32_t husband = AddPerson(family, 'M');  // 43
  std::set<std::int32_t> expected = {husband};
  for (int i = 0; i < 25; ++i) {
    std::int32_t wife = AddPerson(family, 'F');
    std::int32_t child = AddPerson(family, 'M');
    family.Marriage(husband, wife, {child});
    expected.insert(child);
  }
  Write(family);

  Batch batch = RunReports(files_, "1");
  EXPECT_EQ(batch.status, 0) << ::testing::PrintToString(batch.errors);
  std::set<std::int32_t> all = {1};
  all.insert(children.begin(), children.end());
  EXPECT_EQ(Listed(batch.output, family.individualCount()), all);
  EXPECT_THAT(batch.output, HasSubstr("There are 40 Children"));

  files_.AddFile(kOutput, "");
  batch = RunReports(files_, std::to_string(husband));
  EXPECT_EQ(batch.status, 0) << ::testing::PrintToString(batch.errors);
  EXPECT_EQ(Listed(batch.output, family.individualCount()), expected);
  ExpectDatabaseUntouched();
}

// The header of INDIV2.DAT as damaged media leave it. Counts a link cannot
// hold refuse the directory; a count of nothing refuses every RIN; a count
// beyond the file's end reads the missing records as empty ones.
struct HeaderCase {
  const char* name;
  std::string header;  // the 92 bytes of record 1
  bool accepted;
  int status;  // of reporting RIN 1
  const char* complaint;
  std::int32_t searchFinds;  // the RIN the scan offers, 0 for none
};

std::string HeaderWithText(std::string_view countText) {
  std::string header(paf::kIndividualRecordSize, '\0');
  header.replace(paf::kHeaderCountOffset, countText.size(), countText);
  return header;
}

class HeaderCountTest : public CorruptedDatabaseTest,
                        public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderCountTest, ReportAndSearchEnd) {
  const HeaderCase& c = GetParam();
  testing_support::FamilyBuilder family = ThreeGenerations();
  Write(family);
  std::string individuals = files_.Contents(kDatabaseFiles[0]);
  individuals.replace(0, paf::kIndividualRecordSize, c.header);
  Replace(0, individuals);

  Batch batch = RunReports(files_, "1");
  ASSERT_EQ(batch.accepted, c.accepted);
  if (c.accepted) {
    EXPECT_EQ(batch.status, c.status);
    if (c.status == 0) {
      EXPECT_EQ(Listed(batch.output, 9),
                (std::set<std::int32_t>{1, 3, 4, 5, 6, 7, 9}));
    } else {
      EXPECT_THAT(batch.output, IsEmpty());
      ASSERT_EQ(batch.errors.size(), 1u);
      EXPECT_THAT(batch.errors[0], HasSubstr(c.complaint));
    }
  }
  ExpectDatabaseUntouched();

  // The search scans what the header promises but no further than a link
  // can reach (even where the session would have refused the directory);
  // here it looks for RIN 9's given name and is told yes.
  FakePlatform fake;
  fake.files = files_;
  search::SearchCriteria criteria;
  for (int i = 0; i < search::kFieldCount; ++i) {
    if (search::kFormFields[i].value == search::RecordValue::kGiven1) {
      criteria.nameNumbers[i] = family.individual(9).given1Name;
    }
  }
  fake.keyboard.Press('Y');
  std::int32_t result = 0;
  platform::Platform platform = fake.platform();
  search::ScanIndividuals(
      platform, search::testing::PafSearchSource(fake.files, kDirectory),
      criteria, result, screen::ColourPair{7, 1}, screen::ColourPair{14, 4});
  EXPECT_EQ(result, c.searchFinds);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, HeaderCountTest,
    ::testing::Values(HeaderCase{"CountZero", paf::EncodeHeader(0, 92), true, 1,
                                 "outside 1 .. 0", 0},
                      HeaderCase{"CountNotANumber", HeaderWithText("abc"), true,
                                 1, "outside 1 .. 0", 0},
                      HeaderCase{"CountBeyondAnyLink",
                                 paf::EncodeHeader(99999, 92), false, 0, "", 9},
                      HeaderCase{"CountLargerThanTheFile",
                                 paf::EncodeHeader(50, 92), true, 0, "", 9}),
    [](const ::testing::TestParamInfo<HeaderCase>& info) {
      return std::string(info.param.name);
    });

TEST_F(CorruptedDatabaseTest, RecordsBeyondTheEndAreToldAsDamage) {
  // Header count 50 over a file of 9: RIN 40 has no record. It is told as
  // the damage it is and gets no report; RIN 9 is reported still.
  testing_support::FamilyBuilder family = ThreeGenerations();
  Write(family);
  std::string individuals = files_.Contents(kDatabaseFiles[0]);
  individuals.replace(0, paf::kIndividualRecordSize, paf::EncodeHeader(50, 92));
  Replace(0, individuals);

  Batch batch = RunReports(files_, "40,9");
  EXPECT_EQ(batch.status, 1);
  EXPECT_THAT(batch.errors,
              ::testing::ElementsAre("C:\\DB\\INDIV2.DAT ends before RIN 40; "
                                     "the database is damaged"));
  EXPECT_EQ(Mentions(batch.output, 9), 2);
  EXPECT_EQ(batch.output.find("Relatives of "),
            batch.output.rfind("Relatives of "));
  ExpectDatabaseUntouched();
}

TEST_F(CorruptedDatabaseTest, TruncatedFinalRecordsKeepWhatTheyHold) {
  // The last individual (RIN 9) keeps its name numbers and sex but loses
  // its dates and links; the last name text loses its end.
  testing_support::FamilyBuilder family = ThreeGenerations();
  Write(family);
  std::string individuals = files_.Contents(kDatabaseFiles[0]);
  individuals.resize(individuals.size() - paf::kIndividualRecordSize + 12);
  Replace(0, individuals);
  std::string names = files_.Contents(kDatabaseFiles[2]);
  names.resize(names.size() - 10);
  Replace(2, names);

  Batch batch = RunReports(files_, "1,9");
  EXPECT_EQ(batch.status, 0) << ::testing::PrintToString(batch.errors);
  // RIN 9 is still found as the child of marriage 3, and its own report
  // lists nobody else: its parents' link was in the part that was lost.
  EXPECT_EQ(Mentions(batch.output, 9), 4);
  EXPECT_EQ(Mentions(batch.output, 1), 2);
  ExpectDatabaseUntouched();
}

// NAME2.DAT trees a look-up cannot trust. Each holds MILLER at the root;
// the case damages the links around it. The descent ends, and the scan
// that follows it finds a text the file holds all the same.
struct NameTreeCase {
  const char* name;
  std::vector<paf::NameRecord> records;  // name numbers 1, 2, ...
  const char* text;                      // looked for
  std::int16_t found;                    // its name number, or 0
};

paf::NameRecord Node(std::int16_t before, std::string_view text,
                     std::int16_t after) {
  paf::NameRecord record;
  record.beforeName = before;
  for (std::size_t i = 0; i < text.size() && i < record.text.size(); ++i) {
    record.text[i] = static_cast<std::uint8_t>(text[i]);
  }
  record.afterName = after;
  return record;
}

class NameTreeTest : public ::testing::TestWithParam<NameTreeCase> {};

TEST_P(NameTreeTest, LookUpEndsAndFindsOnlyWhatTheFileHolds) {
  const NameTreeCase& c = GetParam();
  FakePlatform fake;
  fake.files.AddDirectory(kDirectory);
  std::string names(paf::kNameRecordSize, '\0');
  for (const paf::NameRecord& record : c.records)
    names += paf::EncodeNameRecord(record);
  fake.files.AddFile(kDatabaseFiles[2], names);

  auto found = source::LookUpNameNumber(fake.files, kDirectory, c.text);
  ASSERT_TRUE(found.ok()) << found.status().message();
  EXPECT_EQ(*found, c.found);

  fake.keyboard.Press('\r');
  platform::Platform platform = fake.platform();
  EXPECT_EQ(
      search::FindNameNumber(
          platform, search::testing::PafSearchSource(fake.files, kDirectory),
          c.text),
      c.found);
  // "Name not found" waits for a key; a name found does not.
  EXPECT_EQ(fake.keyboard.remaining(), c.found == 0 ? 0u : 1u);
  EXPECT_EQ(fake.files.Contents(kDatabaseFiles[2]), names);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, NameTreeTest,
    ::testing::Values(
        // BAKER's "after" leads back to MILLER: CARTER would go round.
        NameTreeCase{
            "LoopsBackToTheRoot",
            {Node(2, "MILLER", 3), Node(0, "BAKER", 1), Node(0, "SMITH", 0)},
            "CARTER",
            0},
        NameTreeCase{"RootLinksToItself", {Node(1, "MILLER", 1)}, "ADAMS", 0},
        // ZED stored before MILLER can never be reached by the rules.
        NameTreeCase{
            "NotOrdered", {Node(2, "MILLER", 0), Node(0, "ZED", 0)}, "zed", 2},
        NameTreeCase{"LinksOutsideTheFile",
                     {Node(-4, "MILLER", 900), Node(0, "ADAMS", 0)},
                     "ADAMS",
                     2}),
    [](const ::testing::TestParamInfo<NameTreeCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
