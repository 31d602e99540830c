// The reports of one run as a document (JSON, CSV, HTML, SVG) rather than
// lines.
//
// A DocumentSink is the report target of such a run: it ignores the lines
// and keeps, from the structured calls the walks make beside them, each
// section of the report and the RIN and code of each person it lists, so a
// document lists exactly the sections, people and counts the text report
// lists. When a report ends, while the family model it read is still open,
// the sink hands the report to the format's DocumentWriter, which writes
// that report's part of the document and reads each person's names and
// years from the model as it goes: no person is copied on the way, and the
// document is written out as it grows instead of being held whole.
//
// Every text a writer gets is UTF-8 whatever the source's encoding, except
// the index lines and a SourcePerson's texts, which are the source's own
// (AppendInUtf8 converts them).
// The index of names is the text report's own: the lines the report writes
// after its relatives, each tied to the RIN of the person it names. A
// report cut short writes no index, in the text and in the document alike.
#ifndef ORVANT_REPORT_DOCUMENTS_REPORT_DOCUMENT_H_
#define ORVANT_REPORT_DOCUMENTS_REPORT_DOCUMENT_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "family/family_model.h"
#include "paf/names.h"
#include "platform/clock.h"
#include "report/walk/discarding_sink.h"
#include "report/walk/report_sink.h"

namespace report {

/// What the document says about the whole run.
struct DocumentSource {
  std::string name;  // the source as the user named it, UTF-8
  std::string kind;  // "paf" or "gedcom"
  platform::CalendarDate date;
  /// The run's model shows the persons presumed living as kLivingName
  /// (--private); the JSON and the CSV then leave their name parts blank
  /// too.
  bool privacy = false;
};

/// The given name of a person presumed living in a model made private
/// (batch/private_model.h), with the surname alone beside it.
inline constexpr std::string_view kLivingName = "Living";

/// One person as the documents show them, in the source's own encoding
/// (EncodingOf the model): the name parts as the family model holds them,
/// the display name and the years made from them. It is good while the
/// model is open. A writer that converts as it escapes (JSON) reads this
/// form; DocumentPerson is the same person in UTF-8.
struct SourcePerson {
  std::int32_t rin = 0;
  std::string_view xref;  // "@I12@" in UTF-8, or empty
  paf::NameViews names;   // surname (not upper-cased), given names, title
  std::string name;       // the report's display form
  char sex = '\0';
  int birthYear = 0;
  int christeningYear = 0;
  int deathYear = 0;
  int burialYear = 0;
  std::string years;      // "1820-1881", "1850-", "1900" or empty
  std::string_view code;  // the index code without its " - "
};

/// One person as the documents show them, in UTF-8. A writer fills one with
/// ReadPerson for each person it writes, so the strings keep their room
/// from person to person.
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
  std::string years;    // "1820-1881", "1850-", "1900" or empty
  std::string code;     // the index code without its " - ": "gf", "1c1r"
  SourcePerson source;  // the same person in the source's encoding
};

/// A person as the report listed them: the RIN and which of the report's
/// codes the listing gave.
struct ListedEntry {
  std::int32_t rin = 0;
  std::uint32_t code = 0;  // an index into DocumentReport::codes
};

struct DocumentSection {
  std::string title;  // "First Cousins Once Removed"
  /// The codes of its people without " - ": one ("c", "1c1r", "hn"), or
  /// the male and the female one for parents and siblings ("gf/gm", "b/s").
  std::string code;
  SectionPlace place;
  SectionKind kind = SectionKind::kOrdinary;
  /// Its people are DocumentReport::listed[first, first + count).
  std::size_t first = 0;
  std::size_t count = 0;
};

struct DocumentIndexEntry {
  /// The index line, "ASHDOWN, John Henry - gf", in the source's encoding.
  std::string_view text;
  std::int32_t rin = 0;
};

/// One report as its writer gets it. `model` and the index's texts are
/// good only while the writer is writing it.
struct DocumentReport {
  const family::FamilyModel* model = nullptr;
  DocumentPerson start;
  std::vector<DocumentSection> sections;
  std::vector<ListedEntry> listed;  // every section's people, in order
  std::vector<std::string> codes;   // the codes `listed` names, no " - "
  std::vector<DocumentIndexEntry> index;
  /// False when the report was cut short (a key stopped it); its sections
  /// then end where the text report ends, and it has no index.
  bool complete = true;
};

/// Which fields of a DocumentPerson a writer reads.
enum class PersonFields {
  kAll,
  kShown,  // rin, cross-reference, name and years alone, as the page shows
           // a person
};

/// Fills `person` with the documents' form of `rin` in `model`, listed with
/// `code` (with or without its " - "); with kShown, only those fields.
void ReadPerson(const family::FamilyModel& model, std::int32_t rin,
                std::string_view code, DocumentPerson* person,
                PersonFields fields = PersonFields::kAll);

/// Fills `person` with the `i`-th person `report` lists.
void ReadListed(const DocumentReport& report, std::size_t i,
                DocumentPerson* person,
                PersonFields fields = PersonFields::kAll);

/// True for a person as a private model shows one presumed living: the
/// given names kLivingName alone, no title and no years.
bool ShownAsLiving(const SourcePerson& person);

/// The same in the source's encoding: `code` is a view of it, kept.
void ReadSourcePerson(const family::FamilyModel& model, std::int32_t rin,
                      std::string_view code, SourcePerson* person);
void ReadListed(const DocumentReport& report, std::size_t i,
                SourcePerson* person);

/// `text`, in the encoding of `model`'s names, appended to `out` in UTF-8.
void AppendInUtf8(const family::FamilyModel& model, std::string_view text,
                  std::string* out);

/// The date of a report as a heading shows it: MM-DD-YYYY.
std::string HeadingDateText(const platform::CalendarDate& date);

/// A cross-reference without its @ signs ("I12"), as --report takes it.
std::string_view BareCrossReference(std::string_view xref);

/// What a section holds, by its place: "descendants", "ancestors",
/// "siblings" (the starting individual's, or an ancestor's: aunts and
/// uncles) or "collaterals" (their descendants).
std::string_view SectionKindName(const SectionPlace& place);

/// One format of the document. The format's writer writes its opening when
/// made, each report as the sink hands it over, and its close at End.
class DocumentWriter {
 public:
  virtual ~DocumentWriter() = default;
  virtual void WriteReport(const DocumentReport& report) = 0;
  /// After the run's last report.
  virtual void End() = 0;
  /// False for a format without the index of names, whose reports then
  /// come with none.
  virtual bool TakesIndex() const { return true; }
};

class DocumentSink : public DiscardingSink {
 public:
  /// `writer` gets each report of the run as it ends.
  explicit DocumentSink(DocumentWriter& writer) : writer_(writer) {}

  /// Keeps the line (a view into the report's index, good until Finish).
  platform::Status IndexLine(std::string_view text) override;
  platform::Status Stopped() override;
  /// Ties each index line to its person and hands the report to the
  /// writer.
  platform::Status Finish() override;

  bool TakesEntries() const override { return true; }
  void ReportStarted(const ReportStart& start) override;
  void SectionOpened(const SectionOpening& section) override;
  void PersonListed(const ListedPerson& person) override;
  void SectionClosed(int /*count*/) override {}

 private:
  /// Drops the last section when it listed nobody.
  void DropEmptySection();
  /// Which of the report's codes `code` (without " - ") is, added when new.
  std::uint32_t CodeNumber(std::string_view code);
  void TieIndexToPersons();

  // The hash of a code, for looking one up by its text without a copy.
  struct CodeHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view code) const {
      return std::hash<std::string_view>()(code);
    }
  };

  DocumentWriter& writer_;
  DocumentReport report_;
  // Each of report_.codes by its text to its number: a report of a long
  // line has a code for each generation, and each listed person looks up
  // theirs.
  std::unordered_map<std::string, std::uint32_t, CodeHash, std::equal_to<>>
      codeNumbers_;
};

}  // namespace report

#endif  // ORVANT_REPORT_DOCUMENTS_REPORT_DOCUMENT_H_
