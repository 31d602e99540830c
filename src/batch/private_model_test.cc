/*
 * Checks the --private rules at three depths: the living-or-dead decision on small built families,
 * the rewritten model, and the finished output of whole batch runs. The first two tests build
 * their people with FamilyBuilder and call the functions directly. The third sends a GEDCOM text
 * through RunBatch with privacy on and off and compares what comes out. Each test makes its own
 * families or fake platform, so the tests share only constants and can run in any order.
 */
#include "batch/private_model.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "tests/support/fakes.h"
#include "tests/support/family_builder.h"
#include "tests/support/string_writer.h"

namespace batch {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testing_support::FamilyBuilder;

// Fixed so the cases at the limit don't drift with the real date: 2026 less 110 is 1916, the
// earliest birth year still expected living, and 1915 falls just outside.
constexpr platform::CalendarDate kToday{2026, 12, 22};

// Each case is a person with the years given and, when `relative` is not
// empty, one relative ("parent", "spouse" or "child") born in
// `relativeBirth`.
TEST(PrivateModelTest, PresumedLivingByYearsAndRelatives) {
  // In the year fields 0 means not known; `relativeBirth` is read only when `relative` names
  // someone.
  struct Case {
    const char* what;
    int birth;
    int christening;
    int death;
    // Asks for a death date that carries no year, which `death` can't express because 0 there
    // means no death.
    bool undatedDeath;
    const char* relative;
    int relativeBirth;
    bool living;
    // Set by the last three cases alone: kDeathKnown makes a person born in 1950 not living with
    // no death date given, while kConfidential keeps one who died in 1850 shown as living.
    std::uint8_t flags = 0;
  } const cases[] = {
      {"born lately", 1950, 0, 0, false, "", 0, true},
      {"born 110 years ago", 1916, 0, 0, false, "", 0, true},
      {"born 111 years ago", 1915, 0, 0, false, "", 0, false},
      {"born after today", 2030, 0, 0, false, "", 0, true},
      {"christened lately", 0, 1990, 0, false, "", 0, true},
      {"christened long ago", 0, 1800, 0, false, "", 0, false},
      {"born lately, died", 1950, 0, 2000, false, "", 0, false},
      {"a death without a year", 1950, 0, 0, true, "", 0, false},
      {"no years, nobody", 0, 0, 0, false, "", 0, true},
      {"no years, an old parent", 0, 0, 0, false, "parent", 1880, false},
      {"no years, a young parent", 0, 0, 0, false, "parent", 1950, true},
      {"no years, an old spouse", 0, 0, 0, false, "spouse", 1880, false},
      {"no years, an old child", 0, 0, 0, false, "child", 1890, false},
      {"no years, a young child", 0, 0, 0, false, "child", 2000, true},
      {"years of one's own go first", 1950, 0, 0, false, "parent", 1800, true},
      {"a death without a date", 1950, 0, 0, false, "", 0, false,
       family::Person::kDeathKnown},
      {"confidential, long dead", 1800, 0, 1850, false, "", 0, true,
       family::Person::kConfidential},
      {"private, no years", 0, 0, 0, false, "parent", 1800, true,
       family::Person::kPrivacy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FamilyBuilder family;
    const std::int32_t rin = family.Person("Ann", "Roe", 'F', c.birth, c.death);
    family.individual(rin).christeningDate =
        c.christening != 0 ? paf::EncodedDate::FromFields(c.christening, 1, 1,
                                                          paf::kQualifierPlain)
                           : paf::EncodedDate{};
    family.individual(rin).flags = c.flags;
    if (c.undatedDeath) {
      family.individual(rin).deathDate = paf::EncodedDate::FromFields(
          0, paf::kMonthSeeNote, 0, paf::kQualifierPlain);
    }
    // A std::string, so that the comparisons below look at the text; a `const char*` against a
    // literal would compare addresses.
    const std::string relative = c.relative;
    if (!relative.empty()) {
      const std::int32_t other =
          family.Person("Bob", "Roe", 'M', c.relativeBirth);
      // The arguments are husband, wife and children, with 0 for an empty slot: Ann is the child
      // here and the wife in the next two lines.
      if (relative == "parent") family.Marriage(other, 0, {rin});
      if (relative == "spouse") family.Marriage(other, rin, {});
      if (relative == "child") family.Marriage(0, rin, {other});
    }
    const std::vector<bool> living =
        PresumedLiving(family.GedcomModel(), kToday);
    // `at` throws if the result is too short for the RIN, so a wrongly sized vector fails the test
    // instead of being read outside.
    EXPECT_EQ(living.at(static_cast<std::size_t>(rin)), c.living);
  }
}

// A private model keeps every person, link and cross-reference, and
// changes only what shows a living person.
TEST(PrivateModelTest, KeepsTheStructure) {
  FamilyBuilder family;
  const std::int32_t grandfather =
      family.Person("Adam", "Roe", 'M', 1840, 1900);
  // The middle generation is the one examined, since she has both a link up to her parents' family
  // and one down to her son's.
  const std::int32_t mother = family.Person("Mary Jane", "Roe", 'F', 1960);
  const std::int32_t son = family.Person("Tom", "Roe", 'M', 1990);
  family.Marriage(grandfather, 0, {mother});
  family.Marriage(0, mother, {son});
  testing_support::FakePlatform fake;
  fake.files.AddFile("C:\\TREE.GED", "");
  const family::FamilyModel full = family.GedcomModel();
  const report::ReportModel reportModel(full);
  const report::ReportModel model =
      PrivateReportModel(reportModel, fake.clock.Today());
  auto read = model.read();
  ASSERT_TRUE(read.ok());
  // The first star opens the result and the second the pointer in it, which is why the ASSERT on
  // `ok` must come before.
  const family::FamilyModel& shown = **read;
  EXPECT_EQ(shown.individualCount(), full.individualCount());
  EXPECT_EQ(shown.CrossReference(mother), full.CrossReference(mother));
  const family::Person& hidden = shown.person(mother);
  EXPECT_EQ(shown.NameText(hidden.given1Name), "Living");
  // A second given name left behind would still give her away, so it must be emptied and not just
  // the first replaced.
  EXPECT_EQ(shown.NameText(hidden.given2Name), "");
  EXPECT_EQ(shown.NameText(hidden.surnameName), "Roe");
  EXPECT_EQ(hidden.birthDate.year(), 0);
  EXPECT_EQ(hidden.parentsMarriage, full.person(mother).parentsMarriage);
  EXPECT_EQ(shown.person(grandfather), full.person(grandfather));
  // A held model is made private once for the run.
  auto again = model.read();
  ASSERT_TRUE(again.ok());
  // Compares addresses, not contents: an equal model built anew on the second read would fail
  // here.
  EXPECT_EQ(again->get(), read->get());
}

// Mary Jane is Adam's daughter and Tom's mother through @F2@; Tom also names @F3@, whose husband
// is Bob, which gives him two birth families. Only Adam has a death, so the other three are to be
// hidden.
constexpr char kTree[] =
    "0 HEAD\n1 CHAR UTF-8\n"
    "0 @I1@ INDI\n1 NAME Adam /Roe/\n1 SEX M\n1 BIRT\n2 DATE 1840\n"
    "1 DEAT\n2 DATE 1900\n1 FAMS @F1@\n"
    "0 @I2@ INDI\n1 NAME Mary Jane /Roe/\n1 SEX F\n1 BIRT\n2 DATE 1960\n"
    "2 PLAC Leeds\n1 FAMC @F1@\n1 FAMS @F2@\n"
    "0 @I3@ INDI\n1 NAME Tom /Roe/\n1 SEX M\n1 BIRT\n2 DATE 1990\n"
    "1 FAMC @F2@\n1 FAMC @F3@\n"
    "0 @I4@ INDI\n1 NAME Bob /Kay/\n1 SEX M\n1 BIRT\n2 DATE 1985\n"
    "1 FAMS @F3@\n"
    "0 @F3@ FAM\n1 HUSB @I4@\n1 CHIL @I3@\n"
    "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n"
    "0 @F2@ FAM\n1 WIFE @I2@\n1 CHIL @I3@\n0 TRLR\n";

// Under --private the text report and every document show a living person
// as "Living" and the surname, with the RIN and cross-reference kept and
// no given names or years; the dead are shown in full. Without it,
// everyone is shown in full.
TEST(PrivateModelTest, EveryOutputShowsTheLivingAsLiving) {
  testing_support::FakePlatform fake;
  fake.files.AddFile("C:\\TREE.GED", kTree);
  // Runs one whole batch for Tom, RIN 3, and returns its output; an empty `format` asks for the
  // text report.
  const auto output = [&](std::optional<report::DocumentFormat> format,
                          bool privacy) {
    BatchRequest request;
    request.rins = report::TokenizeRins("3");
    request.source = "C:\\TREE.GED";
    request.sourceName = "tree.ged";
    request.document = format;
    request.documentSourceName = "tree.ged";
    request.privacy = privacy;
    testing_support::StringWriter out;
    std::vector<std::string> told;
    BatchIo io{fake.files, fake.clock, fake.printer, out,
               [&told](const std::string& line) { told.push_back(line); }};
    // Documents go to the same writer as the text report, so `out.text` holds the result whichever
    // format was asked for.
    io.documentOutput = &out;
    EXPECT_EQ(RunBatch(request, io).status, 0);
    // Tom's two families of birth are told, and nothing else.
    EXPECT_THAT(told, ::testing::Each(HasSubstr("two birth families")));
    return out.text;
  };
  const std::optional<report::DocumentFormat> formats[] = {
      std::nullopt, report::DocumentFormat::kHtml,
      report::DocumentFormat::kJson, report::DocumentFormat::kCsv};
  for (const auto& format : formats) {
    SCOPED_TRACE(format ? static_cast<int>(*format) : -1);
    const std::string shown = output(format, true);
    EXPECT_THAT(shown, HasSubstr("Living ROE"));
    EXPECT_THAT(shown, HasSubstr("Adam ROE"));
    EXPECT_THAT(shown, HasSubstr("1840-1900"));
    // Searched for in the whole output, so a name or year that slips into a title, an index or a
    // data field fails as well.
    for (const char* hidden :
         {"Mary", "Jane", "Tom", "Bob", "1960", "1985", "1990"}) {
      EXPECT_THAT(shown, Not(HasSubstr(hidden))) << hidden;
    }
    const std::string full = output(format, false);
    EXPECT_THAT(full, HasSubstr("Mary Jane ROE"));
    // Shows that the word comes from the privacy rule alone and not from a fixed label in the
    // output.
    EXPECT_THAT(full, Not(HasSubstr("Living")));
    // The same persons in the same places: the fathers of both of Tom's
    // families of birth among them.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'),
              std::count(full.begin(), full.end(), '\n'));
    EXPECT_THAT(shown, HasSubstr("Living KAY"));
  }
  EXPECT_THAT(output(std::nullopt, true), HasSubstr("ROE, Living - i"));
  const std::string page = output(report::DocumentFormat::kHtml, true);
  EXPECT_THAT(page, HasSubstr("<title>Relatives of Living ROE</title>"));
  EXPECT_THAT(page, HasSubstr("<td class=\"xref\">I2</td>"));
  const std::string json = output(report::DocumentFormat::kJson, true);
  // The name shown has the surname in capitals while the surname field keeps the source's
  // spelling, and "Living" must not be listed as a given name.
  EXPECT_THAT(json, HasSubstr("{\"rin\": 2, \"xref\": \"@I2@\", \"name\": "
                              "\"Living ROE\", \"surname\": \"Roe\", "
                              "\"given\": []"));
  EXPECT_THAT(json, HasSubstr("\"birth\": 1840"));
  EXPECT_THAT(output(report::DocumentFormat::kCsv, true),
              HasSubstr(",2,I2,m,Living ROE,Roe,,,,,F,,,,,\r\n"));
}

}  // namespace
}  // namespace batch
