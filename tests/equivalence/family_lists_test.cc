// Families as GEDCOM files hold them, in small files made by hand: several
// parents' families and the kinds of their links, more than two partners,
// partners whose sex and slot disagree, and a partner's families followed
// by slot. Each file goes through the report, the explanation in text and
// JSON, and the database the importer makes of it with its warnings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "family/paf_source.h"
#include "gedcom/gedcom_source.h"
#include "gedcom/importer.h"
#include "gedcom/warning.h"
#include "report/kinship/explain_output.h"
#include "report/kinship/relationship.h"
#include "tests/support/fakes.h"
#include "tests/support/model_reports.h"

namespace {

// Names a character set but no GEDCOM version. The cases on this header spell their links in
// lower-case PEDI values or in _FREL and _MREL lines.
constexpr char kHead[] = "0 HEAD\n1 CHAR UTF-8\n";
// Declares version 7.0. The foster case uses it with PEDI FOSTER in capitals and still expects the
// wording "foster son".
constexpr char kHead7[] = "0 HEAD\n1 GEDC\n2 VERS 7.0\n";

// The persons every file may use, RINs 1 to 7: the child, its birth
// parents, a second couple, and a grandfather on each side.
std::string Persons(const std::string& childLinks,
                    const std::string& more = "") {
  // RINs follow the order of these records: C is 1, BF 2, BM 3, AF 4, AM 5, BG 6 and AG 7.
  // Inserting or moving a record shifts the numbers that the cases give as rin, a and b. Persons
  // passed in `more` are numbered from 8. `childLinks` lands inside Carl's record, so it has to be
  // whole lines, each ending in a newline, or the next record would run into it.
  return "0 @C@ INDI\n1 NAME Carl /Kid/\n1 SEX M\n" + childLinks +
         "0 @BF@ INDI\n1 NAME Bert /Birth/\n1 SEX M\n1 FAMS @F1@\n"
         "1 FAMC @F3@\n"
         "0 @BM@ INDI\n1 NAME Bella /Birth/\n1 SEX F\n1 FAMS @F1@\n"
         "0 @AF@ INDI\n1 NAME Adam /Other/\n1 SEX M\n1 FAMS @F2@\n"
         "1 FAMC @F4@\n"
         "0 @AM@ INDI\n1 NAME Ada /Other/\n1 SEX F\n1 FAMS @F2@\n"
         "0 @BG@ INDI\n1 NAME Boris /Grand/\n1 SEX M\n1 FAMS @F3@\n"
         "0 @AG@ INDI\n1 NAME Anton /Grand/\n1 SEX M\n1 FAMS @F4@\n" +
         more;
}

std::string Families(const std::string& childOfF1 = "1 CHIL @C@\n",
                     const std::string& childOfF2 = "1 CHIL @C@\n") {
  // The arguments stand where the CHIL line of F1 or F2 belongs, so they can carry level 2 lines
  // about that child, such as _FREL. An empty string leaves Carl out of that family. F3 and F4
  // have a grandfather as their only partner; they let a report show by "Boris" or "Anton" which
  // side was followed.
  return "0 @F1@ FAM\n1 HUSB @BF@\n1 WIFE @BM@\n" + childOfF1 +
         "0 @F2@ FAM\n1 HUSB @AF@\n1 WIFE @AM@\n" + childOfF2 +
         "0 @F3@ FAM\n1 HUSB @BG@\n1 CHIL @BF@\n"
         "0 @F4@ FAM\n1 HUSB @AG@\n1 CHIL @AF@\n0 TRLR\n";
}

// What one GEDCOM text yields by three routes: read directly, read directly with adopted links
// followed, and imported into a database that is then loaded. The fields stay empty for a step
// that failed.
struct Readings {
  std::string report;          // of the case's RIN, read directly
  std::string explain;         // of the case's pair, as text
  std::string json;            // and as JSON
  std::string imported;        // the report of the imported database
  std::string importWarnings;  // one a line
  std::string warnings;        // of the direct reading
  std::string adopted;         // the report with adopted links followed
  std::string adoptedExplain;  // and the explanation
};

// The report of `rin` as ReportsOfModel gives it, adopted and foster links
// followed as of birth.
std::string AdoptedReport(const family::FamilyModel& model, int rin) {
  // The settings are filled in here because followAdopted has to be set before the batch runs.
  // Both counts come from the model itself, and the output goes through the UTF-8 recoding writer
  // into a string, so that it can be searched like the other readings.
  report::SessionSettings settings;
  settings.individualCount = model.individualCount();
  settings.marriageCount = model.marriageCount();
  settings.outputTarget = report::OutputTarget::kFile;
  settings.followAdopted = true;
  testing_support::FakePlatform fake;
  testing_support::StringWriter out;
  report::RecodingWriter writer(out, report::Utf8Lines);
  report::FileSink sink(writer);
  // The RIN goes in as text and through TokenizeRins, and the callback drops whatever it is told.
  report::RunBatchReports(
      report::TokenizeRins(std::to_string(rin)), settings, fake.clock, sink,
      "memory", [](const std::string&) {}, model);
  return out.text;
}

// Takes every reading of one text. `rin` picks the person reported on; `a` and `b` are the pair
// explained, b in relation to a. Failures are recorded with EXPECT, so the other cases still run.
Readings Read(const std::string& text, int rin, int a, int b) {
  Readings read;
  auto loaded = gedcom::LoadGedcomModel(text);
  EXPECT_TRUE(loaded.ok());
  // EXPECT does not leave the function, and a failed result has no model to read. The empty
  // readings returned here then fail every "+" entry, while "-" entries pass.
  if (!loaded.ok()) return read;
  // A reference into `loaded`, which must therefore outlive the finders and reports below.
  const family::FamilyModel& model = loaded->model;
  for (const gedcom::Warning& warning : loaded->warnings) {
    read.warnings += gedcom::ShownWarning(warning) + "\n";
  }
  read.report =
      testing_support::ReportsOfModel(model, std::to_string(rin)).text;
  report::RelationshipFinder finder(model);
  const report::Kinship kinship = finder.Find(a, b);
  read.explain = report::ExplainText(model, a, b, kinship);
  read.json = report::ExplainJson(model, a, b, kinship);
  read.adopted = AdoptedReport(model, rin);
  // A finder of its own, told to follow adopted links before it searches, so the plain explanation
  // above stays independent of that setting.
  report::RelationshipFinder adopting(model);
  adopting.FollowAdopted();
  read.adoptedExplain = report::ExplainText(model, a, b, adopting.Find(a, b));

  // The second route starts again from the same text, not from the model above, so the importer
  // does its own reading and gives its own warnings.
  testing_support::MemoryFileSystem files;
  files.AddFile("C:\\IN.GED", text);
  files.AddDirectory("C:\\DB");
  std::vector<gedcom::Warning> warnings;
  EXPECT_TRUE(
      gedcom::ImportGedcomFile(files, "C:\\IN.GED", "C:\\DB", &warnings).ok());
  for (const gedcom::Warning& warning : warnings) {
    read.importWarnings += gedcom::ShownWarning(warning) + "\n";
  }
  // Loads what the importer wrote to the same in-memory file system. This shows what survives the
  // import: the case with _FREL Adopted expects Bert missing from the direct report but present as
  // an ordinary father "f" here.
  auto database = family::LoadPafDatabase(files, "C:\\DB\\");
  EXPECT_TRUE(database.ok());
  if (database.ok()) {
    // The same `rin` is used for the database, so the cases rely on the importer numbering persons
    // as the direct reading does.
    read.imported =
        testing_support::ReportsOfModel(*database, std::to_string(rin)).text;
  }
  return read;
}

// The cases fill this by position. The lists all have one type, so two of them swapped would still
// compile and be checked against the wrong reading. Their order is that of the fields in Readings.
struct Case {
  const char* name;
  std::string text;
  int rin;   // whose report
  int a, b;  // the explanation of how b is related to a
  // Texts each reading must hold ("+") or must not ("-"), one a line.
  std::vector<std::string> report;
  std::vector<std::string> explain;
  // "related" is expected to be "adoption" for foster and step links too; only the explanation in
  // text tells the kinds apart.
  std::vector<std::string> json;
  std::vector<std::string> imported;
  // An empty list checks nothing; it does not demand that there be no warnings. To require that
  // one is absent, give a "-" entry, as "-birth families" does.
  std::vector<std::string> importWarnings;
  std::vector<std::string> warnings;
  // With --adopted; the report and explanation without it when empty.
  std::vector<std::string> adopted = {};
  // Empty here means "the same as without --adopted", not "unchecked". The step case gives its own
  // report list but leaves this one out, so its explanation must still say "stepson".
  std::vector<std::string> adoptedExplain = {};
};

// Looks for each entry as a substring of the whole text. The role at the end counts: "BIRTH, Bert
// - f" is not found in "BIRTH, Bert - af", so one entry tells a birth father from an adoptive one.
void Check(const std::string& what, const std::string& text,
           const std::vector<std::string>& expected) {
  for (const std::string& line : expected) {
    // Only the first character is the sign. "-- f" thus means that "- f" must be absent, that is,
    // no father is listed. An entry must not be empty, since substr(1) would throw.
    const bool present = line[0] == '+';
    const std::string part = line.substr(1);
    EXPECT_EQ(text.find(part) != std::string::npos, present)
        << what << (present ? " lacks " : " holds ") << part << "\n"
        << text;
  }
}

TEST(FamilyListsTest, EachFileThroughEveryReading) {
  // A PEDI line belongs to the FAMC line above it. This text and the next differ only in order,
  // and both expect the birth family to be reported and kept.
  const std::string adoptedThenBirth =
      "1 FAMC @F2@\n2 PEDI adopted\n1 FAMC @F1@\n2 PEDI birth\n";
  const std::string birthThenAdopted =
      "1 FAMC @F1@\n2 PEDI birth\n1 FAMC @F2@\n2 PEDI adopted\n";
  // The birth parents and their side, never the second couple's.
  const std::vector<std::string> birthParents = {
      "+BIRTH, Bert - f", "+BIRTH, Bella - m", "+GRAND, Boris - gf", "-OTHER",
      "-Anton"};
  // The two literals join into one entry. Families are numbered in the order of their records, so
  // F2 is family 2.
  const std::vector<std::string> keptFamily1 = {
      "+@C@ is also the child of family 2, which a database cannot hold "
      "beside family 1; left out"};
  // A second man and woman, and their family, for the partners' cases.
  const std::string partners =
      "0 @W@ INDI\n1 NAME Wanda /Wed/\n1 SEX F\n1 FAMS @F5@\n"
      "0 @V@ INDI\n1 NAME Vera /Wed/\n1 SEX F\n1 FAMS @F5@\n"
      "0 @K@ INDI\n1 NAME Kim /Wed/\n1 SEX M\n1 FAMC @F5@\n";
  // Where links give no kind, order decides: with FAMC F2 before F1, the database is expected to
  // keep family 2, though F1's record comes first. For partners, the direct reading goes by sex
  // and the database by slot: Wanda in HUSB is "m" in one and "f" in the other. The last case
  // brings its own persons, so Hal is 1, Wilma 2, Otto 3, Kay 4 and Kurt 5.
  const Case cases[] = {
      {"adopted first, birth second",
       kHead + Persons(adoptedThenBirth) + Families(),
       1,
       4,
       1,
       birthParents,
       {"+Carl KID is the adopted son of 4. Adam OTHER.",
        "+Not related by blood"},
       {"+\"related\": \"adoption\"", "+\"closest\": \"Adopted Son\""},
       birthParents,
       keptFamily1,
       {"-birth families"},
       {"+BIRTH, Bert - f", "+BIRTH, Bella - m", "+OTHER, Adam - af",
        "+OTHER, Ada - am", "+GRAND, Boris - gf", "+GRAND, Anton - agf",
        "+There are 4 Parents"},
       {"+Carl KID is the son of 4. Adam OTHER.", "+Son (ac)"}},
      {"birth first, adopted second",
       kHead + Persons(birthThenAdopted) + Families(),
       1,
       7,
       1,
       birthParents,
       {"+Carl KID is the adopted son of the son of 7. Anton GRAND."},
       {"+\"related\": \"adoption\""},
       birthParents,
       keptFamily1,
       {"-birth families"},
       {"+BIRTH, Bert - f", "+OTHER, Adam - af", "+GRAND, Anton - agf"},
       {"+Carl KID is the grandson of 7. Anton GRAND.", "+(agc)"}},
      {"foster in GEDCOM 7",
       kHead7 + Persons("1 FAMC @F2@\n2 PEDI FOSTER\n1 FAMC @F1@\n") +
           Families(),
       1,
       5,
       1,
       birthParents,
       {"+Carl KID is the foster son of 5. Ada OTHER."},
       {"+\"related\": \"adoption\""},
       birthParents,
       keptFamily1,
       {"-birth families"},
       {"+OTHER, Ada - am", "+BIRTH, Bella - m"},
       {"+Carl KID is the son of 5. Ada OTHER."}},
      {"_FREL Adopted with _MREL Natural",
       kHead + Persons("1 FAMC @F1@\n") +
           Families("1 CHIL @C@\n2 _FREL Adopted\n2 _MREL Natural\n", ""),
       1,
       2,
       1,
       {"+BIRTH, Bella - m", "-Bert", "-Boris"},
       {"+Carl KID is the adopted son of 2. Bert BIRTH."},
       {"+\"related\": \"adoption\""},
       {"+BIRTH, Bella - m", "+BIRTH, Bert - f"},
       {},
       {},
       {"+BIRTH, Bella - m", "+BIRTH, Bert - af", "+GRAND, Boris - agf"},
       {"+Carl KID is the son of 2. Bert BIRTH.", "+Son (ac)"}},
      {"_FREL Step",
       kHead + Persons("1 FAMC @F1@\n") +
           Families("1 CHIL @C@\n2 _FREL Step\n", ""),
       6,
       6,
       1,
       {"+BIRTH, Bert - c", "-Carl"},
       {"+Carl KID is the stepson of the son of 6. Boris GRAND."},
       {"+\"related\": \"adoption\""},
       {"+KID, Carl - gc"},
       {},
       {},
       // A step link is followed by none.
       {"+BIRTH, Bert - c", "-Carl"}},
      {"two FAMC without PEDI",
       kHead + Persons("1 FAMC @F2@\n1 FAMC @F1@\n") + Families(),
       1,
       2,
       1,
       {"+OTHER, Adam - f", "+OTHER, Ada - m", "+BIRTH, Bert - f",
        "+BIRTH, Bella - m", "+There are 4 Parents", "+GRAND, Anton - gf"},
       {"+Carl KID is the son of 2. Bert BIRTH."},
       {"+\"related\": \"blood\""},
       {"+OTHER, Adam - f", "-BIRTH"},
       {"+@C@ is also the child of family 1, which a database cannot hold "
        "beside family 2; left out"},
       {"+@C@ has two birth families; both are followed"}},
      {"two HUSB",
       kHead + Persons("1 FAMC @F1@\n") +
           "0 @F1@ FAM\n1 HUSB @BF@\n1 HUSB @AF@\n1 WIFE @BM@\n"
           "1 CHIL @C@\n0 @F2@ FAM\n1 HUSB @AF@\n1 WIFE @AM@\n"
           "0 @F3@ FAM\n1 HUSB @BG@\n1 CHIL @BF@\n"
           "0 @F4@ FAM\n1 HUSB @AG@\n1 CHIL @AF@\n0 TRLR\n",
       1,
       4,
       1,
       {"+BIRTH, Bert - f", "+OTHER, Adam - f", "+BIRTH, Bella - m",
        "+There are 3 Parents"},
       {"+Carl KID is the son of 4. Adam OTHER."},
       {"+\"related\": \"blood\""},
       {"+BIRTH, Bert - f", "-Adam"},
       {"+@AF@ is a partner of family 1 past its husband and wife, which a "
        "database cannot hold; left out"},
       {}},
      {"a woman in HUSB",
       kHead + Persons("") + partners + Families("", "") +
           "0 @F5@ FAM\n1 HUSB @W@\n1 WIFE @V@\n1 CHIL @K@\n",
       10,
       8,
       9,
       {"+WED, Wanda - m", "+WED, Vera - m", "-- f"},
       {"+Vera WED is the wife of 8. Wanda WED."},
       {"+\"related\": \"marriage\""},
       {"+WED, Wanda - f", "+WED, Vera - m"},
       {},
       {}},
      {"a man in WIFE",
       kHead + Persons("1 FAMC @F1@\n") +
           "0 @F1@ FAM\n1 HUSB @BM@\n1 WIFE @BF@\n1 CHIL @C@\n"
           "0 @F3@ FAM\n1 HUSB @BG@\n1 CHIL @BF@\n0 TRLR\n",
       1,
       2,
       3,
       {"+BIRTH, Bert - f", "+BIRTH, Bella - m"},
       {"+Bella BIRTH is the wife of 2. Bert BIRTH."},
       {"+\"related\": \"marriage\""},
       {"+BIRTH, Bert - m", "+BIRTH, Bella - f"},
       {},
       {}},
      {"a husband without SEX, his wife's child by another partner",
       kHead +
           std::string("0 @H@ INDI\n1 NAME Hal /Husband/\n1 FAMS @F1@\n"
                       "0 @W@ INDI\n1 NAME Wilma /Wife/\n1 SEX F\n"
                       "1 FAMS @F1@\n1 FAMS @F2@\n"
                       "0 @O@ INDI\n1 NAME Otto /Other/\n1 SEX M\n1 FAMS @F2@\n"
                       "0 @K1@ INDI\n1 NAME Kay /Husband/\n1 SEX F\n"
                       "1 FAMC @F1@\n"
                       "0 @K2@ INDI\n1 NAME Kurt /Other/\n1 SEX M\n"
                       "1 FAMC @F2@\n"
                       "0 @F1@ FAM\n1 HUSB @H@\n1 WIFE @W@\n1 CHIL @K1@\n"
                       "0 @F2@ FAM\n1 HUSB @O@\n1 WIFE @W@\n1 CHIL @K2@\n"
                       "0 TRLR\n"),
       1,
       1,
       5,
       {"+HUSBAND, Kay - c", "-Kurt"},
       {"+Kurt OTHER is the son of the wife of 1. Hal HUSBAND."},
       {"+\"related\": \"marriage\""},
       {"+HUSBAND, Kay - c", "-Kurt"},
       {},
       {}},
  };
  for (const Case& c : cases) {
    // Puts the case's name on every failure below, including those raised inside Read, which knows
    // no names.
    SCOPED_TRACE(c.name);
    const Readings read = Read(c.text, c.rin, c.a, c.b);
    Check("report", read.report, c.report);
    Check("explanation", read.explain, c.explain);
    Check("JSON", read.json, c.json);
    Check("imported report", read.imported, c.imported);
    Check("import warnings", read.importWarnings, c.importWarnings);
    Check("warnings", read.warnings, c.warnings);
    // The fallback makes a case without adopted links prove that following them changes none of
    // its expected lines.
    Check("report with --adopted", read.adopted,
          c.adopted.empty() ? c.report : c.adopted);
    Check("explanation with --adopted", read.adoptedExplain,
          c.adoptedExplain.empty() ? c.explain : c.adoptedExplain);
  }
}

}  // namespace
