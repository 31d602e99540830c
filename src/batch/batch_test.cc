#include "batch/batch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "paf/record_layout.h"
#include "report/text/file_sink.h"
#include "tests/support/fakes.h"
#include "tests/support/family_builder.h"
#include "tests/support/model_reports.h"
#include "tests/support/string_writer.h"

namespace batch {
namespace {

using report::FileSink;
using report::SessionSettings;
using report::TokenizeRins;
using ::testing::ElementsAre;
using testing_support::FamilyBuilder;
using testing_support::StringWriter;

constexpr char kDirectory[] = "C:\\DB\\";

// A file system on which ORVANT.CFG cannot be read.
class UnreadableSettings : public testing_support::MemoryFileSystem {
 public:
  platform::Result<std::unique_ptr<platform::ReadableFile>> OpenForReading(
      std::string_view path) override {
    if (path.ends_with("ORVANT.CFG")) {
      return platform::Status::IoError(std::string(path) + " cannot be read");
    }
    return MemoryFileSystem::OpenForReading(path);
  }
  platform::Result<std::string> ReadWholeFile(std::string_view path) override {
    if (path.ends_with("ORVANT.CFG")) {
      return platform::Status::IoError(std::string(path) + " cannot be read");
    }
    return MemoryFileSystem::ReadWholeFile(path);
  }
};

// A database of four persons (the fourth deleted) and one marriage in
// C:\DB, beside a GEDCOM file, an empty directory and a text file.
class BatchTest : public ::testing::Test {
 protected:
  BatchTest() {
    std::int32_t tom = family_.Person("Tom", "M\x81ller", 'M', 1850);
    std::int32_t ann = family_.Person("Ann", "Roe", 'F');
    std::int32_t kid = family_.Person("Kid", "M\x81ller", 'F');
    family_.Person("Del", "Gone", 'D');
    family_.Marriage(tom, ann, {kid});
    family_.WriteTo(files_, kDirectory);
  }

  // The reports of `rins` as the file target writes them.
  std::string Reports(std::string_view rins) {
    SessionSettings settings;
    settings.databaseDir = kDirectory;
    settings.individualCount = family_.individualCount();
    settings.marriageCount = family_.marriageCount();
    StringWriter out;
    FileSink sink(out);
    EXPECT_EQ(report::RunBatchReports(
                  TokenizeRins(rins), settings, fake_.clock, sink,
                  "standard output", [](const std::string&) {},
                  testing_support::PafReportModel(files_, kDirectory)),
              0);
    return out.text;
  }

  testing_support::FakePlatform fake_;
  UnreadableSettings files_;
  FamilyBuilder family_;
};

TEST_F(BatchTest, TheWholeBatchTellsASourceItCannotUse) {
  files_.AddDirectory("C:\\EMPTY");
  files_.AddFile("C:\\NOTES.TXT", "notes");
  files_.AddFile("C:\\BAD.GED",
                 "\xFF\xFE"
                 "A");  // odd UTF-16
  const struct {
    const char* source;
    const char* told;
  } kCases[] = {
      {"C:\\NONE", "C:\\NONE does not exist"},
      {"C:\\EMPTY", "C:\\EMPTY is not a PAF database"},
      {"C:\\NOTES.TXT",
       "C:\\NOTES.TXT is neither a GEDCOM file nor a PAF database directory"},
      // Read as no text, or as a text with no individual.
      {"C:\\BAD.GED", "C:\\BAD.GED"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.source);
    BatchRequest request;
    request.rins = TokenizeRins("1");
    request.source = c.source;
    request.sourceName = c.source;
    StringWriter out;
    std::vector<std::string> told;
    const BatchOutcome outcome = RunBatch(
        request, {files_, fake_.clock, fake_.printer, out,
                  [&told](const std::string& line) { told.push_back(line); }});
    EXPECT_FALSE(outcome.sourceOpened);
    EXPECT_EQ(outcome.status, 1);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_THAT(told[0], ::testing::StartsWith(c.told));
    EXPECT_TRUE(out.text.empty());
  }
}

// Each target gets the reports as the file target writes them: appended to
// the output file, on standard output, or printed with the default settings
// when ORVANT.CFG cannot be read (which is told, and fails the batch).
TEST_F(BatchTest, TheWholeBatchWritesEachTarget) {
  const std::string alone = Reports("1,3");

  BatchRequest request;
  request.rins = TokenizeRins("1,3");
  request.source = "C:\\DB";
  request.sourceName = "C:\\DB";
  std::vector<std::string> told;
  StringWriter standardOutput;
  const BatchIo io{files_, fake_.clock, fake_.printer, standardOutput,
                   [&told](const std::string& line) { told.push_back(line); }};
  EXPECT_EQ(RunBatch(request, io).status, 0);
  EXPECT_EQ(standardOutput.text, alone);

  request.target = BatchTarget::kFile;
  request.outputFile = "C:\\DB\\OUT.TXT";
  request.outputName = "out.txt";
  files_.AddFile(request.outputFile, "before\r\n");
  EXPECT_EQ(RunBatch(request, io).status, 0);
  EXPECT_EQ(files_.Contents(request.outputFile), "before\r\n" + alone);
  EXPECT_TRUE(told.empty());

  files_.AddFile("C:\\DB\\ORVANT.CFG", "settings");
  request.target = BatchTarget::kPrinter;
  EXPECT_EQ(RunBatch(request, io).status, 1);
  EXPECT_THAT(told, ElementsAre("C:\\DB\\ORVANT.CFG cannot be read; the "
                                "printer settings in force stay. (using the "
                                "default printer settings)"));
  EXPECT_NE(fake_.printer.output.find("Relatives of Kid"), std::string::npos);
  EXPECT_EQ(fake_.printer.output.substr(fake_.printer.output.size() - 3),
            "\f\r\n");
}

// A document takes the place of the text: on the document's own standard
// output, or replacing the output file, never on the text's output.
TEST_F(BatchTest, TheWholeBatchWritesADocumentInPlaceOfTheText) {
  BatchRequest request;
  request.rins = TokenizeRins("3");
  request.source = "C:\\DB";
  request.sourceName = "C:\\DB";
  request.document = report::DocumentFormat::kJson;
  request.documentSourceName = "db";
  StringWriter text;
  StringWriter document;
  std::vector<std::string> told;
  BatchIo io{files_, fake_.clock, fake_.printer, text,
             [&told](const std::string& line) { told.push_back(line); }};
  io.documentOutput = &document;
  EXPECT_EQ(RunBatch(request, io).status, 0);
  EXPECT_TRUE(text.text.empty());
  EXPECT_THAT(document.text, ::testing::StartsWith("{"));
  EXPECT_THAT(document.text, ::testing::HasSubstr("\"paf\""));
  EXPECT_THAT(document.text, ::testing::HasSubstr("Kid"));

  request.target = BatchTarget::kFile;
  request.outputFile = "C:\\DB\\OUT.JSON";
  request.outputName = "out.json";
  files_.AddFile(request.outputFile, "before");
  EXPECT_EQ(RunBatch(request, io).status, 0);
  EXPECT_EQ(files_.Contents(request.outputFile), document.text);
  EXPECT_TRUE(text.text.empty());
  EXPECT_TRUE(told.empty());
}

// A RIN past the end of a short INDIV2.DAT, but within its header's count,
// is told as damage and gets no report, in text and document alike; the
// other RINs are reported, and the batch fails.
TEST_F(BatchTest, TheWholeBatchTellsARinPastAShortIndividualFile) {
  const std::string path = std::string(kDirectory) + paf::kIndividualFileName;
  const std::string whole = files_.Contents(path);
  // The header and RINs 1 and 2 only.
  files_.AddFile(path, whole.substr(0, 3 * paf::kIndividualRecordSize));
  const std::string held = Reports("1,2");
  for (const bool document : {false, true}) {
    SCOPED_TRACE(document);
    BatchRequest request;
    request.rins = TokenizeRins("3,1,4,9,2");
    request.source = "C:\\DB";
    request.sourceName = "C:\\DB";
    if (document) request.document = report::DocumentFormat::kCsv;
    StringWriter out;
    std::vector<std::string> told;
    const BatchOutcome outcome = RunBatch(
        request, {files_, fake_.clock, fake_.printer, out,
                  [&told](const std::string& line) { told.push_back(line); }});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_THAT(
        told,
        ElementsAre(
            "C:\\DB\\INDIV2.DAT ends before RIN 3; the database is damaged",
            "C:\\DB\\INDIV2.DAT ends before RIN 4; the database is damaged",
            "RIN 9 is outside 1 .. 4"));
    if (document) {
      // Each row begins with the RIN of its report.
      EXPECT_THAT(out.text, ::testing::HasSubstr("\r\n1,"));
      EXPECT_THAT(out.text, ::testing::HasSubstr("\r\n2,"));
      EXPECT_THAT(out.text, ::testing::Not(::testing::HasSubstr("\r\n3,")));
      EXPECT_THAT(out.text, ::testing::Not(::testing::HasSubstr("\r\n4,")));
    } else {
      EXPECT_EQ(out.text, held);
    }
  }
}

// A printer that appends to a file, as --printer-device does.
class DevicePrinter : public testing_support::MemoryPrinter {
 public:
  explicit DevicePrinter(std::string device) : device_(std::move(device)) {}
  std::string DeviceFile() const override { return device_; }

 private:
  std::string device_;
};

// An output that is one of the source's own files, however it is named, is
// refused before anything is written, and the batch ends with status 2.
TEST_F(BatchTest, TheWholeBatchRefusesToWriteOverItsSource) {
  files_.AddFile("C:\\DB\\ORVANT.CFG", "settings");
  files_.AddLink("C:\\OUT\\LINK.DAT", "C:\\DB\\MARR2.DAT");
  files_.AddFile("C:\\TREE.GED",
                 "0 HEAD\n0 @I1@ INDI\n1 NAME Ann /Roe/\n0 TRLR\n");
  files_.AddFile("C:\\HOME\\.CONFIG\\ORVANT\\ORVANT.CFG", "settings");
  const std::vector<std::string> before = files_.Files();
  std::map<std::string, std::string> bytes;
  for (const std::string& name : before) bytes[name] = files_.Contents(name);
  const struct {
    const char* source;
    BatchTarget target;
    const char* output;  // the output file or printer device
    bool document;
    const char* told;
  } kCases[] = {
      {"C:\\DB", BatchTarget::kFile, "c:\\db\\indiv2.dat", false,
       "c:\\db\\indiv2.dat is the database's own INDIV2.DAT; choose another "
       "file."},
      {"C:\\DB", BatchTarget::kFile, "C:\\OUT\\LINK.DAT", true,
       "C:\\OUT\\LINK.DAT is the database's own MARR2.DAT; choose another "
       "file."},
      {"C:\\DB", BatchTarget::kFile, "C:\\DB\\ORVANT.CFG", false,
       "C:\\DB\\ORVANT.CFG is the database's own ORVANT.CFG; choose another "
       "file."},
      {"C:\\DB", BatchTarget::kPrinter, "C:\\DB\\NAME2.DAT", false,
       "C:\\DB\\NAME2.DAT is the database's own NAME2.DAT; choose another "
       "printer device."},
      {"C:\\TREE.GED", BatchTarget::kFile, "C:\\TREE.GED", true,
       "C:\\TREE.GED is the open GEDCOM file; choose another file."},
      {"C:\\TREE.GED", BatchTarget::kPrinter,
       "C:\\HOME\\.CONFIG\\ORVANT\\ORVANT.CFG", false,
       "C:\\HOME\\.CONFIG\\ORVANT\\ORVANT.CFG is the printer settings file "
       "ORVANT.CFG; choose another printer device."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.output);
    BatchRequest request;
    request.rins = TokenizeRins("1");
    request.source = c.source;
    request.sourceName = c.source;
    request.target = c.target;
    if (c.target == BatchTarget::kFile) {
      request.outputFile = c.output;
      request.outputName = c.output;
    }
    if (c.document) request.document = report::DocumentFormat::kJson;
    DevicePrinter printer(c.target == BatchTarget::kPrinter ? c.output : "");
    StringWriter out;
    std::vector<std::string> told;
    const BatchOutcome outcome = RunBatch(
        request, {files_, fake_.clock, printer, out,
                  [&told](const std::string& line) { told.push_back(line); }});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_THAT(told, ElementsAre(c.told));
    EXPECT_TRUE(printer.output.empty());
    EXPECT_TRUE(out.text.empty());
  }
  EXPECT_EQ(files_.Files(), before);
  for (const auto& [name, contents] : bytes) {
    EXPECT_EQ(files_.Contents(name), contents) << name;
  }
  EXPECT_TRUE(files_.written.empty());

  // A file beside the database is no file of it.
  BatchRequest beside;
  beside.rins = TokenizeRins("1");
  beside.source = "C:\\DB";
  beside.target = BatchTarget::kFile;
  beside.outputFile = "C:\\DB\\PRINT.DAT";
  DevicePrinter printer("");
  StringWriter out;
  EXPECT_EQ(RunBatch(beside, {files_, fake_.clock, printer, out,
                              [](const std::string&) {}})
                .status,
            0);
  EXPECT_FALSE(files_.Contents("C:\\DB\\PRINT.DAT").empty());
}

}  // namespace
}  // namespace batch
