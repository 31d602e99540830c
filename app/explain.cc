// How two people are related: orvant --explain A,B
// [--format text|json|svg|html|pdf] SOURCE.
//
// Runs with no terminal. SOURCE is a PAF database directory or a GEDCOM
// file, loaded whole into the family model; A and B are RINs or, for a
// GEDCOM file, cross-references. The answer goes to standard output in
// UTF-8 with LF line ends (svg and html draw each relationship as a chart,
// pdf the same on pages to print), messages to standard error. Exit status: 0
// when they are related (or are the same person), 3 when they are not, 1 when a
// RIN is outside the source, deleted, or the source cannot be read, 2 for a
// usage error; a closed pipe ends it by SIGPIPE, quietly.
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/modes.h"
#include "app/paper.h"
#include "batch/private_model.h"
#include "family/family_model.h"
#include "platform/cp437.h"
#include "platform/host_text.h"
#include "platform/posix/standard_output.h"
#include "platform/terminal_text.h"
#include "report/documents/pdf_report.h"
#include "report/documents/relationship_chart.h"
#include "report/driver/batch_report.h"
#include "report/kinship/explain_output.h"
#include "report/kinship/relationship.h"
#include "report/text/byte_writer.h"
#include "report/walk/rin_tokens.h"
#include "source/database_directory.h"
#include "source/source.h"

namespace app {
namespace {

constexpr int kNotRelated = 3;

// `line` is code page 437, as the rest of the program's messages.
void Tell(const std::string& line) {
  std::string shown =
      platform::EscapeForTerminal(platform::ProgramToHostText(line));
  std::fprintf(stderr, "orvant: %s\n", shown.c_str());
}

// The family model of the source the user typed: a GEDCOM file, or a PAF
// database directory. A failure has been told.
std::shared_ptr<const family::FamilyModel> LoadSource(
    platform::FileSystem& files, const std::string& typed) {
  const source::Opened opened = source::Open(
      files, source::Locate(files, source::CommandLineDirectory(typed)), typed);
  if (opened.source == nullptr) {
    Tell(opened.message);
    return nullptr;
  }
  // The file's warnings belong to the report of it; an explanation names
  // only what stops it.
  auto model = opened.source->ReadModel(files);
  if (!model.ok()) {
    Tell(model.status().message());
    return nullptr;
  }
  return std::move(*model);
}

// The RIN `token` names, or 0 after telling why it names none.
std::int32_t PersonOf(const family::FamilyModel& model,
                      const report::RinToken& token) {
  const std::int32_t rin = report::RinOfToken(model, token);
  if (!token.isNumber && rin == 0) {
    Tell(report::NoPersonMessage(model.kind(), token.text));
    return 0;
  }
  if (rin < 1 || rin > model.individualCount()) {
    Tell("RIN " + token.text + " is outside 1 .. " +
         std::to_string(model.individualCount()));
    return 0;
  }
  if (model.person(rin).sex == 'D') {
    Tell("RIN " + token.text + ": Individual record is deleted.");
    return 0;
  }
  return rin;
}

// Gathers what a writer hands on into one string.
class StringWriter : public report::ByteWriter {
 public:
  platform::Status Append(std::string_view bytes) override {
    text.append(bytes);
    return platform::Status::Ok();
  }
  std::string text;
};

// The answer in the form --format asks for.
std::string Answer(const Options& options, const family::FamilyModel& model,
                   std::int32_t a, std::int32_t b,
                   const report::Kinship& kinship) {
  switch (options.format) {
    case Options::Format::kJson:
      return report::ExplainJson(model, a, b, kinship);
    case Options::Format::kSvg:
      return report::RelationshipChartsSvg(model, a, b, kinship);
    case Options::Format::kHtml:
      return report::RelationshipChartsHtml(model, a, b, kinship);
    case Options::Format::kPdf: {
      StringWriter pdf;
      const platform::Status written = report::WriteExplanationPdf(
          model, a, b, kinship, PaperOf(options), options.date, pdf);
      if (!written.ok()) Tell(written.message());
      return std::move(pdf.text);
    }
    case Options::Format::kText:
    case Options::Format::kCsv:
      break;
  }
  return report::ExplainText(model, a, b, kinship);
}

}  // namespace

int RunExplain(const Options& options, platform::FileSystem& files,
               platform::Clock& clock) {
  const std::vector<report::RinToken> pair =
      report::TokenizeRins(platform::Utf8ToCp437(options.explain));
  if (pair.size() != 2) {
    std::fputs(UsageErrorText("--explain needs two persons, A,B").c_str(),
               stderr);
    return 2;
  }
  if (options.directory.empty()) {
    std::fputs(
        UsageErrorText("--explain needs a DIRECTORY or FILE.ged").c_str(),
        stderr);
    return 2;
  }
  if (options.format == Options::Format::kPdf &&
      options.standardOutputIsTerminal) {
    std::fputs(UsageErrorText("--format pdf is not shown on a terminal; "
                              "send standard output to a file")
                   .c_str(),
               stderr);
    return 2;
  }
  const std::shared_ptr<const family::FamilyModel> model =
      LoadSource(files, options.directory);
  if (model == nullptr) return 1;
  const std::int32_t a = PersonOf(*model, pair[0]);
  const std::int32_t b = PersonOf(*model, pair[1]);
  if (a == 0 || b == 0) return 1;

  report::RelationshipFinder finder(*model);
  if (options.adopted) finder.FollowAdopted();
  const report::Kinship kinship = finder.Find(a, b);
  // Under --private the relationships are the full model's (a private
  // copy keeps every link), and the names and years are the copy's.
  std::optional<family::FamilyModel> shared;
  if (options.privacy) {
    shared = batch::PrivateModel(*model,
                                 batch::PresumedLiving(*model, clock.Today()));
  }
  const std::string answer =
      Answer(options, shared ? *shared : *model, a, b, kinship);
  // On a terminal a name's control characters show as `?`; a file or a
  // pipe gets every byte.
  std::string shown;
  if (options.standardOutputIsTerminal) {
    platform::AppendShownOnTerminal(answer, platform::TextEncoding::kUtf8, "\n",
                                    &shown);
  }
  platform::Status written = platform::posix::WriteStandardOutput(
      options.standardOutputIsTerminal ? shown : answer);
  if (written.ok()) written = platform::posix::FlushStandardOutput();
  if (!written.ok()) {
    Tell(written.message());
    return 1;
  }
  return kinship.blood.empty() && kinship.adoption.empty() && !kinship.marriage
             ? kNotRelated
             : 0;
}

}  // namespace app
