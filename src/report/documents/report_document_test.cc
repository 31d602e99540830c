#include "report/documents/report_document.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "report/documents/csv_report.h"
#include "report/documents/document_output.h"
#include "report/documents/html_folder.h"
#include "report/driver/batch_report.h"
#include "report/text/file_sink.h"
#include "report/text/json_text.h"
#include "tests/support/fakes.h"
#include "tests/support/family_builder.h"
#include "tests/support/model_reports.h"
#include "tests/support/string_writer.h"

namespace report {
namespace {

using testing_support::FamilyBuilder;

using testing_support::StringWriter;

TEST(ReportDocumentTest, CsvCellsAreQuotedAndNeverFormulas) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Ashdown", "Ashdown"},
      {"", ""},
      {"Smith, Jr", "\"Smith, Jr\""},
      {"the \"Kid\"", "\"the \"\"Kid\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
      {"+1", "'+1"},
      {"-1881", "'-1881"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"O'Brien-Smith", "O'Brien-Smith"},
  };
  for (const auto& [text, cell] : cases) EXPECT_EQ(CsvCell(text), cell) << text;
}

// JSON converts a PAF text as it escapes it, in one pass: every byte, and
// bytes side by side, come out as converting first and escaping after.
TEST(ReportDocumentTest, JsonTextConvertsAsItEscapes) {
  const auto json = [](platform::TextEncoding encoding, std::string_view text) {
    std::string out;
    AppendJsonText(encoding, text, &out);
    return out;
  };
  using platform::TextEncoding;
  EXPECT_EQ(json(TextEncoding::kCp437, "M\x81ller \"\\\x01"),
            "\"M\xC3\xBCller \\\"\\\\\xE2\x98\xBA\"");
  std::string every;
  for (int byte = 0; byte < 256; ++byte)
    every += std::string(1, static_cast<char>(byte)) + "ab";
  EXPECT_EQ(json(TextEncoding::kCp437, every),
            JsonString(platform::Cp437ToUtf8(every, /*keepControls=*/false)));
  EXPECT_EQ(json(TextEncoding::kUtf8, "M\xC3\xBCller \"\\\n"),
            "\"M\xC3\xBCller \\\"\\\\\\u000a\"");
}

// A PAF database's names are code page 437: every document gets them in
// UTF-8, and what could break a format comes out as text.
// A report of a long line has codes of every generation, and a code may
// come back sections later: each is numbered once, and each person listed
// gets the code the report gave.
TEST(ReportDocumentTest, EachCodeIsNumberedOnceWhereverItComesBack) {
  struct Kept : DocumentWriter {
    void WriteReport(const DocumentReport& report) override {
      codes = report.codes;
      for (const ListedEntry& entry : report.listed) {
        listed.push_back(report.codes.at(entry.code));
      }
    }
    void End() override {}
    std::vector<std::string> codes;
    std::vector<std::string> listed;
  } kept;
  FamilyBuilder family;
  family.Person("Ann", "Line", 'F');
  const family::FamilyModel model = family.Model();
  DocumentSink sink(kept);
  sink.ReportStarted({model, 1, {2026, 12, 22}});
  std::vector<std::string> given;
  for (int up = 1; up <= 3000; ++up) {
    sink.SectionOpened({"Ancestors", {up, 0, false}, SectionKind::kOrdinary});
    // Each generation's own codes, then one of a generation long before.
    for (const std::string& code :
         {std::to_string(up) + "gf", std::to_string(up) + "gm",
          std::to_string(up) + "gf", std::to_string(up / 3 + 1) + "gm"}) {
      sink.PersonListed({1, " - " + code});
      given.push_back(code);
    }
  }
  ASSERT_TRUE(sink.Finish().ok());
  EXPECT_EQ(kept.listed, given);
  EXPECT_EQ(kept.codes.size(), 6000u);
  EXPECT_EQ(std::set<std::string>(kept.codes.begin(), kept.codes.end()).size(),
            kept.codes.size());
}

TEST(ReportDocumentTest, HostileNamesStayText) {
  FamilyBuilder family;
  const std::int32_t dad = family.Person("<b>Bob\"</b>", "M\x81ller & Co", 'M');
  const std::int32_t kid =
      family.Person("=cmd|' /C calc'!A0", "M\x81ller", 'F');
  family.Marriage(dad, 0, {kid});
  testing_support::FakePlatform fake;
  family.WriteTo(fake.files, "C:\\DB\\");
  SessionSettings settings;
  settings.databaseDir = "C:\\DB\\";
  settings.individualCount = family.individualCount();
  settings.marriageCount = family.marriageCount();
  settings.outputTarget = OutputTarget::kFile;
  const auto document = [&](DocumentFormat format) {
    StringWriter out;
    const DocumentRun run = RunDocumentReports(
        format, {"C:\\DB\\", "paf", fake.clock.Today()}, TokenizeRins("1"),
        settings, fake.clock, out, "memory", [](const std::string&) {},
        testing_support::PafReportModel(fake.files, "C:\\DB\\"));
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.written.ok());
    return out.text;
  };
  const std::string json = document(DocumentFormat::kJson);
  // Code page 437 upper-cases no accented letter, as the text report shows.
  EXPECT_NE(json.find("\"name\": \"<b>Bob\\\"</b> M\xC3\xBCLLER & CO\""),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"surname\": \"M\xC3\xBCller & Co\""),
            std::string::npos);
  const std::string csv = document(DocumentFormat::kCsv);
  EXPECT_NE(csv.find(",'=cmd|' /C calc'!A0 M\xC3\xBCLLER,M\xC3\xBCller,"
                     "'=cmd|',/C calc'!A0,"),
            std::string::npos)
      << csv;
  // In the page and the map a name is text, never markup.
  for (const std::string& markup :
       {document(DocumentFormat::kHtml), document(DocumentFormat::kSvg)}) {
    EXPECT_EQ(markup.find("<b>"), std::string::npos) << markup;
    EXPECT_NE(
        markup.find("&lt;b&gt;Bob&quot;&lt;/b&gt; M\xC3\xBCLLER &amp; CO"),
        std::string::npos)
        << markup;
  }
}

// Every document names the sections and counts in words spelled as a
// reader expects, wherever the text report keeps its house spellings, and
// shows a GEDCOM person's cross-reference beside the RIN.
TEST(ReportDocumentTest, DocumentsUseTheirOwnWords) {
  FamilyBuilder family;
  const std::int32_t self = family.Person("Ann", "Line", 'F');
  const std::int32_t sister = family.Person("Beth", "Line", 'F');
  std::vector<std::int32_t> children{self, sister};
  // Fourteen generations of fathers: the last are the twelfth
  // great-grandparents.
  for (int g = 1; g <= 14; ++g) {
    const std::int32_t father = family.Person("Adam", "Line", 'M');
    family.Marriage(father, 0, children);
    children = {father};
  }
  family.set_crossReference(self, "@P7@");
  const family::FamilyModel model = family.GedcomModel();
  testing_support::FakePlatform fake;
  SessionSettings settings;
  settings.individualCount = model.individualCount();
  settings.marriageCount = model.marriageCount();
  settings.outputTarget = OutputTarget::kFile;
  const auto document = [&](DocumentFormat format) {
    StringWriter out;
    const DocumentRun run = RunDocumentReports(
        format, {"tree.ged", "gedcom", fake.clock.Today()}, TokenizeRins("1"),
        settings, fake.clock, out, "memory", [](const std::string&) {}, model);
    EXPECT_EQ(run.status, 0);
    return out.text;
  };
  for (DocumentFormat format : {DocumentFormat::kHtml, DocumentFormat::kJson,
                                DocumentFormat::kCsv, DocumentFormat::kSvg}) {
    std::string text = document(format);
    // The map's row labels are its own; its cells carry the titles.
    if (const std::size_t map = text.find("<div class=\"map\">");
        map != std::string::npos) {
      text.erase(map, text.find("</div>", map) - map);
    }
    for (std::string_view words :
         {"Grandparents", "Great-Grandparents", "Twelfth Great-Grandparents"}) {
      EXPECT_NE(text.find(words), std::string::npos) << words << "\n" << text;
    }
    if (format == DocumentFormat::kSvg) continue;
    for (std::string_view house : {"Twelvth", "GrandParents", "Great Grand"}) {
      EXPECT_EQ(text.find(house), std::string::npos) << house << "\n" << text;
    }
  }
  const std::string page = document(DocumentFormat::kHtml);
  EXPECT_NE(page.find("<p class=\"count\">1 Sibling</p>"), std::string::npos)
      << page;
  EXPECT_NE(page.find("<p class=\"count\">1 Twelfth Great-Grandparent</p>"),
            std::string::npos);
  EXPECT_NE(page.find("RIN 1 &middot; P7"), std::string::npos);
  EXPECT_NE(page.find("<td class=\"xref\">I2</td>"), std::string::npos);
  // Nothing in the style whose cost grows faster than the page.
  EXPECT_EQ(page.find("columns:"), std::string::npos);
  EXPECT_NE(document(DocumentFormat::kJson).find("\"version\": 2,"),
            std::string::npos);
}

// A report as a folder: sections and the index split into pages of at
// most `pageRows`, each row on exactly one page, every link landing on a
// page of the folder and an anchor of it, the starting person on the
// contents page; a page's failure stops the pages after it and is told.
TEST(ReportDocumentTest, AFolderOfPagesLinksEveryPersonWhereListed) {
  FamilyBuilder family;
  const std::int32_t mother = family.Person("Ann", "Line", 'F', 1900);
  std::vector<std::int32_t> children;
  for (const char* given : {"Ben", "Cai", "Dan", "Eve", "Fay"}) {
    children.push_back(family.Person(given, "Line", 'M', 1920));
  }
  children.push_back(family.Person("Gus", "\xC3\x96rn", 'M', 1925));
  family.Marriage(0, mother, children);
  const family::FamilyModel model = family.GedcomModel();
  testing_support::FakePlatform fake;
  SessionSettings settings;
  settings.individualCount = model.individualCount();
  settings.marriageCount = model.marriageCount();
  settings.outputTarget = OutputTarget::kFile;
  std::map<std::string, std::unique_ptr<StringWriter>> files;
  const PageOpener open = [&files](const std::string& name) {
    auto& writer = files[name];
    writer = std::make_unique<StringWriter>();
    // The folder keeps each page's writer only while writing it.
    struct Borrowed : ByteWriter {
      explicit Borrowed(StringWriter& to) : to(to) {}
      platform::Status Append(std::string_view bytes) override {
        return to.Append(bytes);
      }
      platform::Status Flush() override { return to.Flush(); }
      StringWriter& to;
    };
    return std::unique_ptr<ByteWriter>(new Borrowed(*writer));
  };
  std::vector<std::string> pages;
  const DocumentRun run = RunHtmlFolder(
      {"tree.ged", "gedcom", fake.clock.Today()}, TokenizeRins("1"), settings,
      fake.clock, open, "site", [](const std::string&) {}, model,
      HalfRelatives::kLeftOut, &pages, /*pageRows=*/2);
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.written.ok());
  EXPECT_EQ(pages, (std::vector<std::string>{"r1-s1.html", "r1-s1-2.html",
                                             "r1-s1-3.html", "r1-i-L.html",
                                             "r1-i-L-2.html", "r1-i-L-3.html",
                                             "r1-i-other.html", "index.html"}));
  const std::regex href("href=\"([^\"#]*)(#([^\"]*))?\"");
  std::size_t links = 0;
  for (const auto& [name, writer] : files) {
    const std::string& text = writer->text;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), href);
         it != std::sregex_iterator(); ++it, ++links) {
      const std::string target = (*it)[1].length() > 0 ? (*it)[1].str() : name;
      ASSERT_TRUE(files.count(target)) << name << ": " << it->str();
      if ((*it)[3].matched) {
        EXPECT_NE(files[target]->text.find("id=\"" + (*it)[3].str() + "\""),
                  std::string::npos)
            << name << ": " << it->str();
      }
    }
  }
  EXPECT_GT(links, 20u);
  // Children come last-born first: Gus, Fay on the first page.
  EXPECT_NE(files["r1-s1.html"]->text.find("<tr id=\"p7\">"),
            std::string::npos);
  EXPECT_NE(files["r1-s1-3.html"]->text.find("<p class=\"count\">6 Children"),
            std::string::npos);
  EXPECT_NE(files["r1-i-other.html"]->text.find("href=\"r1-s1.html#p7\""),
            std::string::npos);
  EXPECT_NE(files["r1-i-L.html"]->text.find("href=\"index.html#r1-p1\""),
            std::string::npos);
  EXPECT_NE(files["index.html"]->text.find("<title>Relatives of Ann LINE"),
            std::string::npos);
  // The map's cells link to the sections' pages.
  EXPECT_NE(files["index.html"]->text.find("<a href=\"r1-s1.html\""),
            std::string::npos);

  // A failed page is told, and no page follows it.
  files.clear();
  int opened = 0;
  const PageOpener failing = [&](const std::string& name) {
    ++opened;
    if (name == "r1-s1-2.html") {
      struct Full : ByteWriter {
        platform::Status Append(std::string_view) override {
          return platform::Status::NoSpace("disk full");
        }
        platform::Status Flush() override { return platform::Status::Ok(); }
      };
      return std::unique_ptr<ByteWriter>(new Full);
    }
    return open(name);
  };
  const DocumentRun failed = RunHtmlFolder(
      {"tree.ged", "gedcom", fake.clock.Today()}, TokenizeRins("1"), settings,
      fake.clock, failing, "site", [](const std::string&) {}, model,
      HalfRelatives::kLeftOut, &pages, /*pageRows=*/2);
  EXPECT_FALSE(failed.written.ok());
  EXPECT_NE(failed.written.message().find("r1-s1-2.html"), std::string::npos);
  EXPECT_EQ(opened, 2);
}

// The offset of the first character XML 1.0 forbids in the UTF-8 `text`
// (a control but TAB, LF and CR, U+FFFE, U+FFFF, a malformed byte), or
// npos when every character is one XML allows.
std::size_t FirstNonXmlCharacter(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = at;
    const std::optional<char32_t> c = platform::DecodeUtf8(text, &at);
    if (!c || (*c < 0x20 && *c != '\t' && *c != '\n' && *c != '\r') ||
        *c == 0xFFFE || *c == 0xFFFF) {
      return start;
    }
  }
  return std::string_view::npos;
}

// A GEDCOM file's names may hold any character: the page and the map stay
// well-formed XML whatever they hold (each forbidden character is U+FFFD),
// and a CSV cell that begins with TAB or CR is guarded as one that begins
// with a formula's sign.
TEST(ReportDocumentTest, ControlCharactersInNamesKeepDocumentsWellFormed) {
  FamilyBuilder family;
  const std::int32_t dad =
      family.Person("Esc\x1b]0;title\x07 Nul\x01", "Bad\xFF\xEF\xBF\xBF", 'M');
  const std::int32_t kid = family.Person("\t=1+1", "\rX", 'F');
  family.Marriage(dad, 0, {kid});
  const family::FamilyModel model = family.GedcomModel();
  testing_support::FakePlatform fake;
  SessionSettings settings;
  settings.individualCount = model.individualCount();
  settings.marriageCount = model.marriageCount();
  settings.outputTarget = OutputTarget::kFile;
  const auto document = [&](DocumentFormat format) {
    StringWriter out;
    const DocumentRun run = RunDocumentReports(
        format, {"tree.ged", "gedcom", fake.clock.Today()}, TokenizeRins("1"),
        settings, fake.clock, out, "memory", [](const std::string&) {}, model);
    EXPECT_EQ(run.status, 0);
    return out.text;
  };
  for (DocumentFormat format : {DocumentFormat::kHtml, DocumentFormat::kSvg}) {
    const std::string markup = document(format);
    EXPECT_EQ(FirstNonXmlCharacter(markup), std::string::npos) << markup;
    EXPECT_NE(
        markup.find("Esc\xEF\xBF\xBD]0;title\xEF\xBF\xBD Nul\xEF\xBF\xBD"),
        std::string::npos)
        << markup;
  }
  const std::string csv = document(DocumentFormat::kCsv);
  EXPECT_NE(csv.find("\"'\t=1+1 \rX\""), std::string::npos) << csv;
  EXPECT_NE(csv.find(",\"'\rX\","), std::string::npos) << csv;
}

// Two lines of descent from one couple: the last-born of the first line
// has an ancestor of every generation and a cousin of every remove in the
// other line, so its map spans as many columns as rows, nearly all of its
// places empty. The map (alone and in the page) grows with the generations,
// not with the places, and still shows every section as its cell.
TEST(ReportDocumentTest, AMapOfTwoLongLinesGrowsWithItsGenerations) {
  const auto documents = [](int generations) {
    FamilyBuilder family;
    const std::int32_t founder = family.Person("Founder", "Line", 'M');
    const std::int32_t wife = family.Person("Wife", "Other", 'F');
    std::vector<std::int32_t> men[2];
    std::vector<std::int32_t> wives[2];
    for (int line = 0; line < 2; ++line) {
      for (int g = 0; g <= generations; ++g) {
        men[line].push_back(family.Person("Given", "Line", 'M'));
        if (g < generations) {
          wives[line].push_back(family.Person("Wife", "Other", 'F'));
        }
      }
    }
    family.Marriage(founder, wife, {men[0][0], men[1][0]});
    for (int line = 0; line < 2; ++line) {
      for (int g = 0; g < generations; ++g) {
        family.Marriage(men[line][g], wives[line][g], {men[line][g + 1]});
      }
    }
    const family::FamilyModel model = family.GedcomModel();
    testing_support::FakePlatform fake;
    SessionSettings settings;
    settings.individualCount = model.individualCount();
    settings.marriageCount = model.marriageCount();
    settings.outputTarget = OutputTarget::kFile;
    std::vector<std::string> texts;
    for (DocumentFormat format :
         {DocumentFormat::kSvg, DocumentFormat::kHtml}) {
      StringWriter out;
      const DocumentRun run = RunDocumentReports(
          format, {"tree.ged", "gedcom", fake.clock.Today()},
          TokenizeRins(std::to_string(men[0].back())), settings, fake.clock,
          out, "memory", [](const std::string&) {}, model);
      EXPECT_EQ(run.status, 0);
      texts.push_back(std::move(out.text));
    }
    return texts;
  };
  const auto count = [](std::string_view text, std::string_view part) {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + part.size())) {
      ++found;
    }
    return found;
  };
  constexpr int kGenerations = 150;
  const std::vector<std::string> shorter = documents(kGenerations);
  const std::vector<std::string> longer = documents(2 * kGenerations);
  for (std::size_t d = 0; d < 2; ++d) {
    SCOPED_TRACE(d == 0 ? "svg" : "html");
    // Twice the generations, four times the places: about twice the size.
    EXPECT_LT(longer[d].size(), shorter[d].size() * 9 / 4)
        << shorter[d].size() << " then " << longer[d].size();
    // Ancestors and the founders (2 each) up to the founders' row, and the
    // other line's men (1 each) along it.
    const int up = 2 * kGenerations + 1;
    EXPECT_EQ(count(longer[d], " data-count="), 2u * up);
    for (int g = 1; g <= up; ++g) {
      const std::string at = std::to_string(g);
      EXPECT_EQ(count(longer[d], "data-up=\"" + at +
                                     "\" data-down=\"0\" data-half=\"false\" "
                                     "data-count=\"2\""),
                1u)
          << g;
      EXPECT_EQ(count(longer[d], "data-up=\"" + std::to_string(up) +
                                     "\" data-down=\"" + at +
                                     "\" data-half=\"false\" "
                                     "data-count=\"1\""),
                1u)
          << g;
    }
  }
}

}  // namespace
}  // namespace report
