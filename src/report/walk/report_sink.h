// Where report lines go: the interface every target of a report takes.
//
// The walks produce lines; a ReportSink puts each kind of line on its target
// in that target's shape (screen_sink.h, printer_sink.h, file_sink.h), and
// ReportOutput (report_output.h) hands each line to the screen and the
// target together. A sink answers the first failure of its device; the
// report then stops using it.
#ifndef ORVANT_REPORT_WALK_REPORT_SINK_H_
#define ORVANT_REPORT_WALK_REPORT_SINK_H_

#include <cstdint>
#include <string_view>

#include "family/family_model.h"
#include "platform/clock.h"
#include "platform/status.h"
#include "report/walk/labels.h"

namespace report {

/// Where a section's people sit in the canon of kinship: `up` generations
/// from the starting individual to the ancestors they descend from (0 for
/// the descendants), `down` generations from those ancestors to them (0 for
/// the ancestors themselves); `half` for a line through another marriage of
/// those ancestors.
struct SectionPlace {
  int up = 0;
  int down = 0;
  bool half = false;
};

/// The structured form of a report, beside its lines: who starts it, each
/// section as it opens and closes, and each person it lists. The texts are
/// the source's own (code page 437 for a PAF database) and live only for the
/// call; `model` outlives the report but not the run.
struct ReportStart {
  const family::FamilyModel& model;
  std::int32_t rin;
  platform::CalendarDate today;
};
struct SectionOpening {
  std::string_view title;  // without the centring blanks
  SectionPlace place;
  SectionKind kind;
};
struct ListedPerson {
  std::int32_t rin;
  std::string_view code;  // the index code, " - gf"
};

class ReportSink {
 public:
  virtual ~ReportSink() = default;
  /// Opens the report with its heading line.
  virtual platform::Status Heading(std::string_view heading) = 0;
  /// One relative's line (RIN field, name, years).
  virtual platform::Status RelativeLine(std::string_view line) = 0;
  /// The block that opens a section: empty line, centred title, empty line.
  virtual platform::Status SectionTitle(std::string_view centredTitle) = 0;
  /// The block that closes a section: empty line, count line.
  virtual platform::Status SectionCount(std::string_view text) = 0;
  /// After the last relative, before the index.
  virtual platform::Status EndOfRelatives() = 0;
  virtual platform::Status IndexTitle() = 0;
  virtual platform::Status IndexLine(std::string_view text) = 0;
  /// The last line of a report a key stopped, before Finish, even when no
  /// line came before it. The screen leaves it to the session, which shows
  /// it beside "Hit <Enter>" or, when another report follows, among the
  /// stopped one's rows.
  virtual platform::Status Stopped() { return platform::Status::Ok(); }
  /// The end of every report that got past its start, stopped ones included.
  virtual platform::Status Finish() = 0;
  /// A line of its own about a failed printer or output file; only the
  /// screen shows one.
  virtual void Notice(std::string_view /*text*/) {}
  /// Whether the relatives' lines mean anything to this sink; a walk need
  /// not make them for a sink that takes only the structured calls.
  virtual bool TakesLines() const { return true; }

  // The structured calls, made only to a sink whose TakesEntries() is true,
  // alongside the lines; the text sinks take lines alone. A report that
  // never got its heading has no ReportStarted.
  virtual bool TakesEntries() const { return false; }
  virtual void ReportStarted(const ReportStart& /*start*/) {}
  virtual void SectionOpened(const SectionOpening& /*section*/) {}
  virtual void PersonListed(const ListedPerson& /*person*/) {}
  virtual void SectionClosed(int /*count*/) {}
};

}  // namespace report

#endif  // ORVANT_REPORT_WALK_REPORT_SINK_H_
