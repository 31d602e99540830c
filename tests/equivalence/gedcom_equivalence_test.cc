// For every public GEDCOM file and the sample, the direct report of a RIN
// equals the report of the same RIN from the database the importer writes,
// byte for byte, in UTF-8 and in code page 437 alike, except where the
// import changes a name (cut at 17 bytes, a-z upper-casing, characters code
// page 437 lacks) and in the index positions of the entries whose names so
// differ, and in the reports that list a person whose families a database
// cannot hold (Unheld). And for a small file of each character set, as programs
// write them, the name both readings give and the warning that tells how it was
// read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "family/family_links.h"
#include "gedcom/gedcom_source.h"
#include "gedcom/importer.h"
#include "gedcom/warning.h"
#include "report/documents/document_output.h"
#include "report/driver/batch_report.h"
#include "report/text/file_sink.h"
#include "report/walk/collation.h"
#include "report/walk/rin_tokens.h"
#include "tests/support/fakes.h"
#include "tests/support/model_reports.h"
#include "tests/support/repository_files.h"
#include "tests/support/string_writer.h"

namespace {

using testing_support::MemoryFileSystem;

constexpr char kDirectory[] = "C:\\DB\\";

using testing_support::StringWriter;

// The lines of a report, whatever their ends.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Code page 437 blocks passed on as they are: the database's report in
// code page 437.
void SameBytes(std::string_view bytes, std::string* out) { out->append(bytes); }

// The text report of `rin` from `model`, of the counts of `counts`, each
// block recoded by `recode`.
std::string ReportOf(const report::ReportModel& model,
                     const family::FamilyModel& counts, int rin,
                     report::Recoder recode) {
  testing_support::FixedClock clock(testing_support::kTestDate);
  report::SessionSettings settings;
  settings.individualCount = counts.individualCount();
  settings.marriageCount = counts.marriageCount();
  settings.databaseDir = kDirectory;
  settings.outputTarget = report::OutputTarget::kFile;
  StringWriter out;
  report::RecodingWriter writer(out, recode);
  report::FileSink sink(writer);
  // A deleted record gets its message and no report, on both paths.
  std::string errors;
  report::RunBatchReports(
      report::TokenizeRins(std::to_string(rin)), settings, clock, sink,
      "memory", [&errors](const std::string& line) { errors += line + "\n"; },
      model);
  return out.text + errors;
}

// "    12.  Name (years)": the RIN field of a relative's line, or "".
std::string RinField(const std::string& line) {
  if (line.size() < 9 || line.compare(6, 3, ".  ") != 0) return "";
  return line.substr(0, 6);
}

// The persons whose families a database cannot hold as the direct reading
// follows them: several birth families (the database keeps one), parents'
// families none of which is of blood (the database's one is followed as
// if it were), a partner past a family's husband and wife; and those named
// in the slot of the other sex, whose words and codes a GEDCOM file takes
// from the sex and a database from the slot.
std::set<std::int32_t> Unheld(const family::FamilyModel& model) {
  std::set<std::int32_t> unheld;
  for (const auto& [rin, count] :
       family::SeveralBirthFamilies(model.persons(), model.lists())) {
    unheld.insert(rin);
  }
  for (std::int32_t rin = 1; rin <= model.individualCount(); ++rin) {
    bool linked = false, blood = false;
    model.ForEachParentLink(rin, [&](const family::ParentLink& link) {
      linked = true;
      blood = blood || family::IsBlood(link.kinds.father()) ||
              family::IsBlood(link.kinds.mother());
    });
    if (linked && !blood) unheld.insert(rin);
  }
  for (const auto& more : model.lists().partners) {
    unheld.insert(more.partner.rin);
  }
  for (std::int32_t number = 1; number <= model.marriageCount(); ++number) {
    const family::Marriage& m = model.marriage(number);
    if (model.person(m.husbandRin).sex == 'F') unheld.insert(m.husbandRin);
    if (model.person(m.wifeRin).sex == 'M') unheld.insert(m.wifeRin);
  }
  return unheld;
}

// True when either report is of or lists one of `unheld`.
bool ListsUnheld(const std::set<std::int32_t>& unheld, int rin,
                 const std::string& direct, const std::string& imported) {
  if (unheld.count(rin) != 0) return true;
  for (const std::string* report : {&direct, &imported}) {
    for (const std::string& line : Lines(*report)) {
      const std::string field = RinField(line);
      if (!field.empty() && unheld.count(std::atoi(field.c_str())) != 0) {
        return true;
      }
    }
  }
  return false;
}

// The relationship code of an index line.
std::string CodeOf(const std::string& line) {
  std::size_t at = line.rfind(" - ");
  return at == std::string::npos ? "" : line.substr(at + 3);
}

// The two reports of one RIN agree but for names the import changed.
void ExpectEquivalent(const std::string& direct, const std::string& imported,
                      int rin) {
  SCOPED_TRACE("RIN " + std::to_string(rin));
  const std::vector<std::string> a = Lines(direct), b = Lines(imported);
  ASSERT_EQ(a.size(), b.size());
  std::size_t index = a.size();
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].find("Index of Names") != std::string::npos) {
      index = i;
      break;
    }
    if (a[i] == b[i]) continue;
    // Only a name may differ: in the heading, or a relative's line of the
    // same RIN.
    const bool heading =
        i == 0 && b[i].find("Relatives of ") != std::string::npos;
    ASSERT_TRUE(heading ||
                (!RinField(a[i]).empty() && RinField(a[i]) == RinField(b[i])))
        << a[i] << "\n"
        << b[i];
  }
  if (index == a.size()) return;  // no report: the lines agreed
  ASSERT_EQ(b[index], a[index]);
  // The index: the same lines where the names agree, in the same order once
  // the database's (by bytes) is put in the direct reading's (as people
  // read them); the rest hold the same codes.
  std::multiset<std::string> onlyA(a.begin() + static_cast<long>(index) + 1,
                                   a.end());
  std::multiset<std::string> onlyB(b.begin() + static_cast<long>(index) + 1,
                                   b.end());
  std::vector<std::string> commonA, commonB;
  for (std::size_t i = index + 1; i < a.size(); ++i) {
    if (onlyB.count(a[i]) != 0) commonA.push_back(a[i]);
  }
  for (std::size_t i = index + 1; i < b.size(); ++i) {
    if (onlyA.count(b[i]) != 0) commonB.push_back(b[i]);
  }
  const report::Collation& collation = report::IndexCollation();
  std::stable_sort(commonB.begin(), commonB.end(),
                   [&collation](const std::string& x, const std::string& y) {
                     std::string keyX, keyY;
                     collation.AppendKey(x, &keyX);
                     collation.AppendKey(y, &keyY);
                     return std::lexicographical_compare(
                         keyX.begin(), keyX.end(), keyY.begin(), keyY.end(),
                         [](char c, char d) {
                           return static_cast<unsigned char>(c) <
                                  static_cast<unsigned char>(d);
                         });
                   });
  EXPECT_EQ(commonA, commonB);
  std::multiset<std::string> codesA, codesB;
  for (std::size_t i = index + 1; i < a.size(); ++i) {
    if (onlyB.count(a[i]) == 0) codesA.insert(CodeOf(a[i]));
  }
  for (std::size_t i = index + 1; i < b.size(); ++i) {
    if (onlyA.count(b[i]) == 0) codesB.insert(CodeOf(b[i]));
  }
  EXPECT_EQ(codesA, codesB);
}

struct Source {
  const char* path;  // from the project's root, or absolute
  int every;         // every how many RINs is reported
};

class GedcomEquivalenceTest : public ::testing::TestWithParam<Source> {};

TEST_P(GedcomEquivalenceTest, DirectReportsMatchTheImportedDatabase) {
  const std::string bytes = testing_support::RepositoryFile(GetParam().path);
  ASSERT_FALSE(bytes.empty()) << GetParam().path;

  auto direct = gedcom::LoadGedcomModel(bytes);
  ASSERT_TRUE(direct.ok());
  MemoryFileSystem files;
  files.AddFile("C:\\IN.GED", bytes);
  files.AddDirectory("C:\\DB");
  std::vector<gedcom::Warning> warnings;
  ASSERT_TRUE(
      gedcom::ImportGedcomFile(files, "C:\\IN.GED", "C:\\DB", &warnings).ok());

  const report::ReportModel imported =
      testing_support::PafReportModel(files, kDirectory);
  const int count = direct->model.individualCount();
  ASSERT_GT(count, 0);
  const std::set<std::int32_t> unheld = Unheld(direct->model);
  for (int rin = 1; rin <= count; rin += GetParam().every) {
    // As --utf8 writes them, and as --cp437 does: a name that differs only
    // once converted (a letter and its mark against the precomposed
    // letter, say) shows in the second.
    const std::string utf8 =
        ReportOf(direct->model, direct->model, rin, report::Utf8Lines);
    const std::string importedUtf8 =
        ReportOf(imported, direct->model, rin, report::ToUtf8Lines);
    if (ListsUnheld(unheld, rin, utf8, importedUtf8)) continue;
    ExpectEquivalent(utf8, importedUtf8, rin);
    ExpectEquivalent(
        ReportOf(direct->model, direct->model, rin, report::Cp437Lines),
        ReportOf(imported, direct->model, rin, SameBytes), rin);
    if (HasFailure()) return;
  }
}

std::string TestNameOf(const ::testing::TestParamInfo<Source>& info) {
  std::string name = info.param.path;
  name = name.substr(name.rfind('/') + 1);
  return name.substr(0, name.find('.'));
}

INSTANTIATE_TEST_SUITE_P(
    PublicFiles, GedcomEquivalenceTest,
    ::testing::Values(Source{"tests/data/gedcom/pres2020.ged", 1},
                      Source{"tests/data/gedcom/washington.ged", 1},
                      Source{"tests/data/gedcom/bach.ged", 1},
                      Source{"tests/data/gedcom/allged.ged", 1},
                      Source{"tests/data/gedcom/TGC55C.ged", 1},
                      Source{"tests/data/gedcom/TGC551.ged", 1},
                      Source{"data/sample/sample.ged", 1},
                      Source{"tests/data/families/lists.ged", 1}),
    TestNameOf);

// A small file of one person in a character set as some program writes it,
// labelled rightly or not (tests/data/charsets/make_files.py tells each),
// the name its report heading gives read directly (in UTF-8, and in the
// JSON document) and from the imported database (code page 437, shown in
// UTF-8), and a warning that both readings give (none when empty).
struct CharsetCase {
  const char* file;
  const char* name;
  const char* imported;
  const char* warning;
};

// The report's heading from "Relatives of" to the date, or the whole
// report when it has none.
std::string Heading(const std::string& report) {
  for (const std::string& line : Lines(report)) {
    const std::size_t at = line.find("Relatives of ");
    if (at != std::string::npos)
      return line.substr(at, line.find("  ", at) - at);
  }
  return report;
}

class CharsetFileTest : public ::testing::TestWithParam<CharsetCase> {};

TEST_P(CharsetFileTest, BothReadingsGiveTheNameAsWritten) {
  const CharsetCase& c = GetParam();
  const std::string bytes = testing_support::RepositoryFile(
      std::string("tests/data/charsets/") + c.file);
  ASSERT_FALSE(bytes.empty()) << c.file;
  auto direct = gedcom::LoadGedcomModel(bytes);
  ASSERT_TRUE(direct.ok());
  MemoryFileSystem files;
  files.AddFile("C:\\IN.GED", bytes);
  files.AddDirectory("C:\\DB");
  std::vector<gedcom::Warning> warnings;
  ASSERT_TRUE(
      gedcom::ImportGedcomFile(files, "C:\\IN.GED", "C:\\DB", &warnings).ok());

  EXPECT_EQ(
      Heading(ReportOf(direct->model, direct->model, 1, report::Utf8Lines)),
      std::string("Relatives of ") + c.name);
  EXPECT_EQ(Heading(ReportOf(testing_support::PafReportModel(files, kDirectory),
                             direct->model, 1, report::ToUtf8Lines)),
            std::string("Relatives of ") + c.imported);

  testing_support::FixedClock clock(testing_support::kTestDate);
  report::SessionSettings settings;
  settings.individualCount = direct->model.individualCount();
  settings.marriageCount = direct->model.marriageCount();
  settings.outputTarget = report::OutputTarget::kFile;
  StringWriter json;
  ASSERT_EQ(
      report::RunDocumentReports(
          report::DocumentFormat::kJson, {c.file, "gedcom", clock.Today()},
          report::TokenizeRins("1"), settings, clock, json, "memory",
          [](const std::string&) {}, direct->model)
          .status,
      0);
  EXPECT_NE(json.text.find(std::string("\"") + c.name + "\""),
            std::string::npos)
      << json.text;

  for (const auto* read : {&direct->warnings, &warnings}) {
    std::string shown;
    for (const gedcom::Warning& warning : *read) {
      shown += platform::Cp437ToUtf8(gedcom::ShownWarning(warning)) + "\n";
    }
    if (*c.warning == '\0') {
      EXPECT_EQ(shown, "");
    } else {
      EXPECT_NE(shown.find(c.warning), std::string::npos) << shown;
    }
  }
}

// A case's name in the test's name: its file's, without the extension.
template <typename Case>
std::string FileNameOf(const ::testing::TestParamInfo<Case>& info) {
  const std::string name = info.param.file;
  return name.substr(0, name.find('.'));
}

INSTANTIATE_TEST_SUITE_P(
    CharacterSets, CharsetFileTest,
    ::testing::Values(
        // The exporting program's version 7 is no GEDCOM 7: ANSEL as it
        // says.
        CharsetCase{"program_version_7.ged", "José María NÚÑEZ",
                    "José María NúñEZ", ""},
        CharsetCase{"utf8_with_a_1252_line.ged", "José GÓMEZ", "José GóMEZ",
                    "line 4: not valid UTF-8, as the file declares; read as "
                    "Windows-1252"},
        CharsetCase{"ansel_holding_utf8.ged", "José MUÑOZ", "José MUñOZ",
                    "character set \"ANSEL\" declared; read as UTF-8"},
        CharsetCase{"ansi_holding_utf8.ged", "José MUÑOZ", "José MUñOZ",
                    "character set \"ANSI\" declared; read as UTF-8"},
        CharsetCase{"ascii_holding_1252.ged", "José MUÑOZ", "José MUñOZ",
                    "character set \"ASCII\" declared; read as Windows-1252"},
        CharsetCase{"ansel_holding_1252.ged", "José María NUÑEZ",
                    "José María NUñEZ",
                    "character set \"ANSEL\" declared; read as Windows-1252"},
        CharsetCase{"no_char_1252.ged", "José María NUÑEZ", "José María NUñEZ",
                    "no character set declared; read as Windows-1252"},
        // Marks before their letters, one on the line before its letter.
        CharsetCase{"ansel.ged", "José María NÚÑEZ", "José María NúñEZ", ""},
        CharsetCase{"utf8_decomposed.ged", "José NÚÑEZ", "José NúñEZ", ""},
        CharsetCase{"macintosh.ged", "José MÜLLER", "José MüLLER", ""},
        CharsetCase{"windows_1250.ged", "Łukasz WAŁĘSA", "?ukasz WA??SA", ""},
        CharsetCase{"iso_8859_2.ged", "Kašpar WAŁĘSA", "Ka?par WA??SA", ""},
        CharsetCase{"msdos_850.ged", "Íñigo JOÃO", "?ñigo JO?O", ""},
        CharsetCase{"ibmpc_850.ged", "Íñigo JOÃO", "?ñigo JO?O",
                    "character set \"IBMPC\" declared; read as code page 850"},
        CharsetCase{"ibmpc_437.ged", "Jörg MÜLLER", "Jörg MüLLER", ""},
        CharsetCase{"utf16_no_mark.ged", "Jørn ŁUKAS", "J?rn ?UKAS",
                    "no byte-order mark, but the first line's NULs show "
                    "UTF-16; read as UTF-16LE"},
        CharsetCase{"utf16_damaged.ged", "Jørn \uFFFDUKAS", "J?rn ?UKAS",
                    "the file's UTF-16BE is not well formed"},
        // A tab is a blank; an escape and a NUL are no characters.
        CharsetCase{"control_characters.ged", "Jo\uFFFDhn Paul SM\uFFFDITH",
                    "Jo?hn Paul SM?ITH",
                    "line 7: control characters read as U+FFFD"}),
    FileNameOf<CharsetCase>);

// For a small file of each way a name is written with its pieces, the name
// the report heading gives read directly (in UTF-8, and in the JSON
// document) and from the imported database (code page 437, shown in
// UTF-8).
struct NameCase {
  const char* file;
  const char* name;      // read directly
  const char* imported;  // from the database
};

class NamePiecesFileTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NamePiecesFileTest, BothReadingsGiveTheNameAsMeant) {
  const NameCase& c = GetParam();
  const std::string bytes = testing_support::RepositoryFile(
      std::string("tests/data/names/") + c.file);
  ASSERT_FALSE(bytes.empty()) << c.file;
  auto direct = gedcom::LoadGedcomModel(bytes);
  ASSERT_TRUE(direct.ok());
  MemoryFileSystem files;
  files.AddFile("C:\\IN.GED", bytes);
  files.AddDirectory("C:\\DB");
  std::vector<gedcom::Warning> warnings;
  ASSERT_TRUE(
      gedcom::ImportGedcomFile(files, "C:\\IN.GED", "C:\\DB", &warnings).ok());

  EXPECT_EQ(
      Heading(ReportOf(direct->model, direct->model, 1, report::Utf8Lines)),
      std::string("Relatives of ") + c.name);
  EXPECT_EQ(Heading(ReportOf(testing_support::PafReportModel(files, kDirectory),
                             direct->model, 1, report::ToUtf8Lines)),
            std::string("Relatives of ") + c.imported);

  testing_support::FixedClock clock(testing_support::kTestDate);
  report::SessionSettings settings;
  settings.individualCount = direct->model.individualCount();
  settings.marriageCount = direct->model.marriageCount();
  settings.outputTarget = report::OutputTarget::kFile;
  StringWriter json;
  ASSERT_EQ(
      report::RunDocumentReports(
          report::DocumentFormat::kJson, {c.file, "gedcom", clock.Today()},
          report::TokenizeRins("1"), settings, clock, json, "memory",
          [](const std::string&) {}, direct->model)
          .status,
      0);
  // The name as a JSON string, its own quotes escaped.
  std::string quoted = "\"";
  for (const char* at = c.name; *at != '\0'; ++at) {
    if (*at == '"') quoted += '\\';
    quoted += *at;
  }
  quoted += '"';
  EXPECT_NE(json.text.find(quoted), std::string::npos) << json.text;
}

INSTANTIATE_TEST_SUITE_P(
    Names, NamePiecesFileTest,
    ::testing::Values(NameCase{"empty_value.ged", "Vincent Willem VAN GOGH Dr.",
                               "Vincent Willem VAN GOGH Dr."},
                      NameCase{"surname_first.ged", "János NAGY", "János NAGY"},
                      NameCase{"escaped_at.ged", "Jo@n SM@ITH", "Jo@n SM@ITH"},
                      NameCase{"title_words.ged",
                               "Joseph \"John\" DE ALLEN jr., Lt. Cmndr.",
                               "Joseph \"John\" DE ALLEN jr., Lt. Cmndr."},
                      NameCase{"pieces_say_more.ged",
                               "Joseph Tag LE TORTURE Jr., Prof.",
                               "Joseph Tag LE TORTURE Jr., Prof."}),
    FileNameOf<NameCase>);

}  // namespace
