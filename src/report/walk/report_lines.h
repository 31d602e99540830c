// The texts of report lines: the display form of a name, the years after it,
// the relative's line with its RIN field, centred titles and the heading.
// Pure functions over strings; the sinks decide where the lines go.
#ifndef ORVANT_REPORT_WALK_REPORT_LINES_H_
#define ORVANT_REPORT_WALK_REPORT_LINES_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "family/family_model.h"
#include "paf/names.h"
#include "paf/records.h"
#include "platform/clock.h"

namespace report {

// While a report runs the views point into the family model.
using paf::AppendIndexName;
using paf::NameViews;
using paf::ViewsOf;

using platform::TextEncoding;

/// "Given1 Given2 Given3 SURNAME Title", the surname raised to upper case by
/// the case rules of the texts' encoding; sixteen underscores and a blank
/// stand for a missing first given name.
std::string DisplayName(const paf::NameTexts& names,
                        TextEncoding encoding = TextEncoding::kCp437);
/// The same added to the end of *line.
void AppendDisplayName(const NameViews& names, std::string* line,
                       TextEncoding encoding = TextEncoding::kCp437);

/// " (1820-1881)", " (1850-)", " (1900)" or empty: the birth year (or the
/// christening year in its place), then "-", then the death year (or the
/// burial year).
std::string YearsText(const paf::IndividualRecord& record);
/// The same from the four years (0 for a date not known), added to *line.
void AppendYears(int birth, int christening, int death, int burial,
                 std::string* line);
/// The same from the years of a person of the model, in full.
void AppendYears(const family::Person& person, std::string* line);

/// The places of the RIN field in every line of a report whose source's
/// largest RIN is `largestRin`: six (a PAF database's RINs have at most
/// five digits), or as many as that RIN's digits when they are more, so
/// that every name of the report starts in one column.
int RinFieldWidth(std::int32_t largestRin);

/// The RIN right-aligned in `width` places, ".  ", then `text`.
std::string RelativeLineText(std::int32_t rin, std::string_view text,
                             int width = 6);
/// The RIN field and its ".  " alone, added to *line.
void AppendRinField(std::int32_t rin, std::string* line, int width = 6);

/// A title wider than one column gets (80 - width) / 2 blanks in front, its
/// width the columns its letters take in `encoding`.
std::string CentreTitle(std::string_view title,
                        TextEncoding encoding = TextEncoding::kCp437);

/// "Relatives of " + name + two blanks + MM-DD-YYYY, centred when it is
/// narrower than 80 columns.
std::string ReportHeading(std::string_view displayName,
                          platform::CalendarDate today,
                          TextEncoding encoding = TextEncoding::kCp437);

/// The title line of the index: 34 blanks, then "Index of Names".
std::string IndexTitleLine();

/// The line that ends a report stopped by a key, on every target, so a cut
/// report is never taken for a whole one. A report stopped before its first
/// line is its heading and this line (this line alone for a deleted
/// record).
inline constexpr char kStoppedLine[] = "Report stopped by a key.";

/// The end of every line the printer and the output file get.
inline constexpr std::string_view kLineEnd = "\r\n";
/// `text` and kLineEnd.
std::string WithLineEnd(std::string_view text);

}  // namespace report

#endif  // ORVANT_REPORT_WALK_REPORT_LINES_H_
