// The documents against the text report on the sample's GEDCOM file:
// every format lists what the text report lists, a page is the same
// whether streamed or kept, and a failed output stops the document.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "gedcom/gedcom_source.h"
#include "report/documents/document_output.h"
#include "report/documents/report_document.h"
#include "report/driver/batch_report.h"
#include "report/text/file_sink.h"
#include "report/walk/document_words.h"
#include "tests/support/fakes.h"
#include "tests/support/repository_files.h"
#include "tests/support/string_writer.h"

namespace report {
namespace {

using testing_support::StringWriter;

// What the text report lists, read back from its lines: each section's
// title and RINs, and the index lines.
struct TextSection {
  std::string title;
  std::vector<std::int32_t> rins;
};
struct TextReport {
  std::vector<TextSection> sections;
  std::vector<std::string> index;
};

std::vector<TextReport> ReadTextReports(const std::string& text) {
  std::vector<TextReport> reports;
  std::istringstream lines(text);
  std::string line;
  bool inIndex = false;
  std::string title;
  while (std::getline(lines, line)) {
    if (line.find("Relatives of ") != std::string::npos) {
      reports.emplace_back();
      inIndex = false;
      continue;
    }
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    const std::string trimmed = line.substr(first);
    TextReport& report = reports.back();
    if (trimmed == "Index of Names") {
      inIndex = true;
    } else if (inIndex) {
      report.index.push_back(line);
    } else if (trimmed.rfind("There ", 0) == 0) {
      // The count closes the section.
    } else if (const std::size_t dot = trimmed.find(".  ");
               dot != std::string::npos &&
               trimmed.find_first_not_of("0123456789") == dot) {
      if (report.sections.empty() || report.sections.back().title != title) {
        report.sections.push_back({title, {}});
      }
      report.sections.back().rins.push_back(std::stoi(trimmed.substr(0, dot)));
    } else {
      title = trimmed;
    }
  }
  return reports;
}

// What a writer is handed, copied while the report's model is open.
class RecordingWriter : public DocumentWriter {
 public:
  struct Section {
    std::string title;
    SectionPlace place;
    std::vector<std::int32_t> rins;
    std::vector<std::string> codes;
  };
  struct Report {
    std::int32_t start = 0;
    std::vector<Section> sections;
    std::vector<std::pair<std::string, std::int32_t>> index;
  };
  void WriteReport(const DocumentReport& report) override {
    Report& kept = reports.emplace_back();
    kept.start = report.start.rin;
    DocumentPerson person;
    for (const DocumentSection& section : report.sections) {
      Section& copy = kept.sections.emplace_back();
      copy.title = section.title;
      copy.place = section.place;
      for (std::size_t i = 0; i < section.count; ++i) {
        ReadListed(report, section.first + i, &person);
        copy.rins.push_back(person.rin);
        copy.codes.push_back(person.code);
      }
    }
    for (const DocumentIndexEntry& entry : report.index) {
      std::string text;
      AppendInUtf8(*report.model, entry.text, &text);
      kept.index.emplace_back(text, entry.rin);
    }
  }
  void End() override { ended = true; }
  std::vector<Report> reports;
  bool ended = false;
};

// The sample's GEDCOM file as a family model.
std::optional<gedcom::GedcomModel> LoadSample() {
  const std::string bytes =
      testing_support::RepositoryFile("data/sample/sample.ged");
  if (bytes.empty()) return std::nullopt;
  auto loaded = gedcom::LoadGedcomModel(bytes);
  if (!loaded.ok()) return std::nullopt;
  return std::move(*loaded);
}

// Every format is made from the same walk as the text report: the same
// sections in the same order with the same people, and the same index
// lines, each tied to the person it names.
TEST(ReportDocumentTest, ListsWhatTheTextReportLists) {
  const std::optional<gedcom::GedcomModel> loaded = LoadSample();
  ASSERT_TRUE(loaded.has_value());
  const family::FamilyModel& model = loaded->model;
  for (HalfRelatives half : {HalfRelatives::kLeftOut, HalfRelatives::kListed}) {
    SessionSettings settings;
    settings.individualCount = model.individualCount();
    settings.marriageCount = model.marriageCount();
    settings.outputTarget = OutputTarget::kFile;
    testing_support::FakePlatform fake;
    auto error = [](const std::string& line) { ADD_FAILURE() << line; };
    const auto rins = TokenizeRins("1,5,23,48");
    StringWriter out;
    RecodingWriter writer(out, Utf8Lines);
    FileSink text(writer);
    ASSERT_EQ(RunBatchReports(rins, settings, fake.clock, text, "memory", error,
                              model, half),
              0);
    RecordingWriter recorded;
    DocumentSink sink(recorded);
    ASSERT_EQ(RunBatchReports(rins, settings, fake.clock, sink, "memory", error,
                              model, half),
              0);

    const std::vector<TextReport> expected = ReadTextReports(out.text);
    ASSERT_EQ(recorded.reports.size(), expected.size());
    for (std::size_t r = 0; r < expected.size(); ++r) {
      const RecordingWriter::Report& report = recorded.reports[r];
      EXPECT_EQ(report.start, rins[r].rin);
      ASSERT_EQ(report.sections.size(), expected[r].sections.size());
      std::map<std::int32_t, std::string> codes{{report.start, "i"}};
      for (std::size_t s = 0; s < report.sections.size(); ++s) {
        const RecordingWriter::Section& section = report.sections[s];
        // The documents name the text report's sections in words of
        // their own.
        EXPECT_EQ(section.title, DocumentSectionTitle(section.place))
            << expected[r].sections[s].title;
        EXPECT_EQ(section.rins, expected[r].sections[s].rins) << section.title;
        for (std::size_t i = 0; i < section.rins.size(); ++i) {
          codes[section.rins[i]] = section.codes[i];
        }
      }
      ASSERT_EQ(report.index.size(), expected[r].index.size());
      for (std::size_t i = 0; i < report.index.size(); ++i) {
        const auto& [text, rin] = report.index[i];
        EXPECT_EQ(text, expected[r].index[i]);
        ASSERT_TRUE(codes.count(rin)) << text;
        const std::string ending = " - " + codes[rin];
        EXPECT_EQ(text.substr(text.size() - ending.size()), ending) << text;
        codes.erase(rin);  // each person is named once
      }
      EXPECT_TRUE(codes.empty());
    }
  }
}

// The documents of the sample's GEDCOM file for `rins`, into `out`.
DocumentRun SampleDocument(DocumentFormat format, std::string_view rins,
                           ByteWriter& out) {
  const std::optional<gedcom::GedcomModel> loaded = LoadSample();
  if (!loaded) return {1, platform::Status::NotFound("no sample")};
  SessionSettings settings;
  settings.individualCount = loaded->model.individualCount();
  settings.marriageCount = loaded->model.marriageCount();
  settings.outputTarget = OutputTarget::kFile;
  testing_support::FakePlatform fake;
  return RunDocumentReports(
      format, {"sample.ged", "gedcom", fake.clock.Today()}, TokenizeRins(rins),
      settings, fake.clock, out, "memory", [](const std::string&) {},
      loaded->model);
}

std::string SamplePage(std::string_view rins) {
  StringWriter out;
  (void)SampleDocument(DocumentFormat::kHtml, rins, out);
  return out.text;
}

// A run asked for one RIN writes its page as it comes; one asked for more
// keeps the body until it knows the title. Both make the same page.
TEST(ReportDocumentTest, APageIsTheSameWrittenAsItComesOrKept) {
  const std::string one = SamplePage("1");
  ASSERT_NE(one.find("<title>Relatives of "), std::string::npos) << one;
  // "x" is no RIN, so the run has one report however many it asked for.
  EXPECT_EQ(SamplePage("1,x"), one);
  const std::string two = SamplePage("1,5");
  EXPECT_NE(two.find("<title>Relatives</title>"), std::string::npos);
  const std::size_t from = one.find("<section class=\"report\" id=\"r1\">");
  const std::size_t to = one.find("</body>");
  ASSERT_LT(from, to);
  EXPECT_NE(two.find(one.substr(from, to - from) +
                     "<section class=\"report\" id=\"r2\">"),
            std::string::npos);
}

// Takes `room` bytes, then fails every block.
class FullDisk : public ByteWriter {
 public:
  explicit FullDisk(std::size_t room) : room_(room) {}
  platform::Status Append(std::string_view bytes) override {
    if (failed || bytes.size() > room_) {
      if (failed) ++blocksAfterFailure;
      failed = true;
      return platform::Status::IoError("disk full");
    }
    room_ -= bytes.size();
    return platform::Status::Ok();
  }
  bool failed = false;
  int blocksAfterFailure = 0;

 private:
  std::size_t room_;
};

// The first failure of the output is the run's answer, and the document
// stops there: no block is offered after it, though the reports go on.
TEST(ReportDocumentTest, AFailedOutputIsToldAndNothingFollowsIt) {
  // Every person of the sample, a document of several blocks.
  std::string rins = "1";
  for (int rin = 2; rin <= 60; ++rin) rins += "," + std::to_string(rin);
  for (DocumentFormat format :
       {DocumentFormat::kHtml, DocumentFormat::kJson, DocumentFormat::kCsv,
        DocumentFormat::kSvg, DocumentFormat::kPdfA4}) {
    FullDisk disk(300 * 1024);
    const DocumentRun run = SampleDocument(format, rins, disk);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.written.message(), "disk full");
    EXPECT_TRUE(disk.failed);
    EXPECT_EQ(disk.blocksAfterFailure, 0);
  }
}

}  // namespace
}  // namespace report
