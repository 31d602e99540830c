// The reports of one run as data, for the outputs that are documents (JSON,
// CSV, HTML, SVG) rather than lines.
//
// A DocumentSink is the report target of such a run: it ignores the lines and
// builds a ReportDocument from the structured calls the walks make beside
// them, so a document lists exactly the sections, people and counts the text
// report lists. Every text in the document is UTF-8 whatever the source's
// encoding. Its index of names is the text report's own: the same NameIndex
// fed the same names and codes, sorted the same way, each line tied to the
// RIN of the person it names.
#ifndef ORVANT_REPORT_REPORT_DOCUMENT_H_
#define ORVANT_REPORT_REPORT_DOCUMENT_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "report/name_index.h"
#include "report/report_sink.h"

namespace report {

struct DocumentPerson {
  std::int32_t rin = 0;
  std::string xref;     // "@I12@", or empty (a PAF database has none)
  std::string surname;  // as stored, not upper-cased
  std::string given1;
  std::string given2;
  std::string given3;
  std::optional<std::string> title;
  std::string name;  // the report's display form, "John Henry ASHDOWN"
  char sex = '\0';   // 'M', 'F' or as stored
  // The years of the four events; 0 where none is known.
  int birthYear = 0;
  int christeningYear = 0;
  int deathYear = 0;
  int burialYear = 0;
  std::string years;  // "1820-1881", "1850-", "1900" or empty
  std::string code;   // the index code without its " - ": "gf", "1c1r"
};

struct DocumentSection {
  std::string title;  // "First Cousins Once Removed"
  /// The codes of its people without " - ": one ("c", "1c1r", "hn"), or
  /// the male and the female one for parents and siblings ("gf/gm", "b/s").
  std::string code;
  SectionPlace place;
  SectionKind kind = SectionKind::kOrdinary;
  std::vector<DocumentPerson> persons;
};

struct DocumentIndexEntry {
  std::string text;  // the index line, "ASHDOWN, John Henry - gf"
  std::int32_t rin = 0;
};

struct DocumentReport {
  DocumentPerson start;
  std::vector<DocumentSection> sections;
  std::vector<DocumentIndexEntry> index;
  /// False when the report was cut short (a database read failed); its
  /// sections then end where the text report ends.
  bool complete = true;
};

struct ReportDocument {
  std::string source;      // the source as the user named it, UTF-8
  std::string sourceKind;  // "paf" or "gedcom"
  platform::CalendarDate date;
  std::vector<DocumentReport> reports;
};

/// "1820-1881" and the like from the four years, as the report's line has
/// them but without the brackets.
std::string YearsSpan(int birth, int christening, int death, int burial);

/// What a section holds, by its place: "descendants", "ancestors",
/// "siblings" (the starting individual's, or an ancestor's: aunts and
/// uncles) or "collaterals" (their descendants).
std::string_view SectionKindName(const SectionPlace& place);

class DocumentSink : public ReportSink {
 public:
  DocumentSink(std::string source, std::string sourceKind,
               platform::CalendarDate date);

  platform::Status Heading(std::string_view) override { return Ok(); }
  platform::Status RelativeLine(std::string_view) override { return Ok(); }
  platform::Status SectionTitle(std::string_view) override { return Ok(); }
  platform::Status SectionCount(std::string_view) override { return Ok(); }
  platform::Status EndOfRelatives() override { return Ok(); }
  platform::Status IndexTitle() override { return Ok(); }
  platform::Status IndexLine(std::string_view) override { return Ok(); }
  platform::Status Stopped() override;
  /// Sorts the report's index; the document is written by the caller once
  /// the run is over.
  platform::Status Finish() override;

  bool TakesEntries() const override { return true; }
  void ReportStarted(const ReportStart& start) override;
  void SectionOpened(const SectionOpening& section) override;
  void PersonListed(const ListedPerson& person) override;
  void SectionClosed(int count) override;

  const ReportDocument& document() const { return document_; }

 private:
  static platform::Status Ok() { return platform::Status::Ok(); }
  DocumentPerson PersonOf(std::int32_t rin, std::string_view code);

  ReportDocument document_;
  const family::FamilyModel* model_ = nullptr;  // during a report only
  NameIndex index_;
  std::vector<std::int32_t> indexRins_;  // listing order
};

}  // namespace report

#endif  // ORVANT_REPORT_REPORT_DOCUMENT_H_
