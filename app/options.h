// The command line of the orvant executable.
#ifndef ORVANT_APP_OPTIONS_H_
#define ORVANT_APP_OPTIONS_H_

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace app {

struct Options {
  /// The source as typed: a PAF database directory or a GEDCOM file; empty
  /// when none was given.
  std::string directory;
  /// --drive X=DIR: drive letter (upper case) -> host directory.
  std::map<char, std::string> drives;
  /// --date MM-DD-YYYY: today's date, fixed so that reports are
  /// reproducible.
  std::optional<platform::CalendarDate> date;
  /// --printer-device PATH: printer output appended to a device or file.
  std::string printerDevice;
  /// --print-command CMD: printer output piped to a command.
  std::string printCommand;
  /// --report RIN[,RIN...]: the raw list text; non-empty means batch mode.
  std::string report;
  bool reportGiven = false;
  /// --output FILE: where batch output goes; "-" is standard output.
  std::string output;
  /// --utf8: batch output as UTF-8 with LF line ends (a GEDCOM source's
  /// reports are so already).
  bool utf8 = false;
  /// --cp437: batch output as code page 437 with CR LF line ends (a PAF
  /// database's reports are so already).
  bool cp437 = false;
  /// --printer: batch output goes to the printer.
  bool printer = false;
  /// --half: the reports list half-relatives too, in sections of their own.
  bool half = false;
  /// --adopted: the reports and --explain follow adopted and foster links
  /// as links of birth.
  bool adopted = false;
  /// --private: every output shows the persons presumed living as "Living"
  /// with their surname alone.
  bool privacy = false;
  /// --warnings: every warning of a GEDCOM source told on standard error,
  /// not the first 20 and how many more.
  bool warnings = false;
  /// --explain A,B: the raw pair text; given means the explanation alone.
  std::string explain;
  bool explainGiven = false;
  /// --format: the form of the reports (text, html, json, csv, svg, pdf)
  /// or of the explanation (text, json, svg, html, pdf).
  enum class Format { kText, kHtml, kJson, kCsv, kSvg, kPdf };
  Format format = Format::kText;
  bool formatGiven = false;
  /// --paper: the page size of a PDF; none given means the locale's.
  enum class Paper { kA4, kLetter };
  std::optional<Paper> paper;
  /// Not of the command line: main asks the host whether standard output
  /// is a terminal, where a name's control characters must not arrive as
  /// controls.
  bool standardOutputIsTerminal = false;
};

/// What parsing the command line asks main to do.
struct ParsedCommandLine {
  enum class Action { kRun, kHelp, kVersion, kUsageError };
  Action action = Action::kRun;
  Options options;
  /// For kUsageError: what was wrong, one line.
  std::string error;
};

/// Parses argv[1..]. Never exits and prints nothing; main acts on the answer.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

/// The usage text for --help.
std::string UsageText();

/// What standard error gets for a usage error: the one line that says what
/// was wrong (with anything the user typed escaped, so it cannot drive the
/// terminal), and where to read more.
std::string UsageErrorText(const std::string& error);

/// Parses "MM-DD-YYYY" into a valid calendar date.
std::optional<platform::CalendarDate> ParseDateOption(const std::string& text);

}  // namespace app

#endif  // ORVANT_APP_OPTIONS_H_
