/*
 * Turns the command line into an Options value plus the action main should take, or into a usage
 * error. Each argument is either an operand or an option; options are looked up by name in two
 * tables of member pointers, with a few handled by their own code. Values are checked one at a
 * time as they are read, and rules between options only after the last argument, so the order in
 * which options are typed does not affect those rules. The helpers report failure as an optional
 * message, where nothing means success, and the first message ends the parse.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string_view>
#include <utility>

#include "platform/cp437.h"
#include "platform/host_text.h"
#include "platform/terminal_text.h"

namespace app {
namespace {

// 2024 and 2000 are leap years, 1900 and 2023 are not: a century year counts only when 400 divides
// it.
bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// `month` must already be 1 to 12, since it indexes the table directly.
int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30,
                                  31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The digit test comes first because from_chars alone would accept a leading minus sign. A number
// too large for an int comes back as an error from from_chars, and so as false.
bool ParseDigits(std::string_view text, int* value) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), *value);
  return error == std::errc() && end == text.data() + text.size();
}

// Starts from a fresh result, so options read before the error are dropped with it.
ParsedCommandLine UsageError(std::string message) {
  ParsedCommandLine parsed;
  parsed.action = ParsedCommandLine::Action::kUsageError;
  parsed.error = std::move(message);
  return parsed;
}

}  // namespace

// Only the exact ten-character layout passes: 3-4-2024 is refused for its length, 03/04/2024 for
// its separators. The fields are then cut at fixed offsets 0, 3 and 6.
std::optional<platform::CalendarDate> ParseDateOption(const std::string& text) {
  if (text.size() != 10 || text[2] != '-' || text[5] != '-') {
    return std::nullopt;
  }
  platform::CalendarDate date;
  std::string_view view = text;
  if (!ParseDigits(view.substr(0, 2), &date.month) ||
      !ParseDigits(view.substr(3, 2), &date.day) ||
      !ParseDigits(view.substr(6, 4), &date.year)) {
    return std::nullopt;
  }
  // The month's range is tested before DaysInMonth is called, which keeps its table index valid.
  // For 02-29-2023 the month has 28 days, so the date is refused; 02-29-2024 passes. Year 0000 is
  // refused too.
  if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > DaysInMonth(date.year, date.month)) {
    return std::nullopt;
  }
  return date;
}

// Nothing ties this text to the option tables below, so an option added there must be described
// here by hand.
std::string UsageText() {
  return "Usage: orvant [OPTIONS] [DIRECTORY | FILE.ged | FILE.gdz]\n"
         "Relatives reports from a PAF database (INDIV2.DAT, MARR2.DAT,\n"
         "NAME2.DAT in DIRECTORY), a GEDCOM file or a GEDZIP archive. The\n"
         "source is only ever read.\n"
         "\n"
         "Options:\n"
         "  --drive X=DIR          drive X: names the host directory DIR\n"
         "                         (may be given more than once)\n"
         "  --date MM-DD-YYYY      use this as today's date in reports\n"
         "  --printer-device PATH  send printer output to a device or file\n"
         "                         (appended)\n"
         "  --print-command CMD    send printer output to a command's input\n"
         "  --report RIN[,RIN...]  write the reports of these individuals\n"
         "                         without the interactive screens\n"
         "  --output FILE          where --report writes (- is standard\n"
         "                         output; DIR/ is a folder of linked pages\n"
         "                         for --format html)\n"
         "  --utf8                 --report output in UTF-8 with LF line ends\n"
         "                         (a GEDCOM file's default)\n"
         "  --cp437                --report output in code page 437 with CR "
         "LF\n"
         "                         line ends (a PAF database's default)\n"
         "  --printer              --report output goes to the printer\n"
         "  --half                 --report lists half-relatives too, in\n"
         "                         sections of their own\n"
         "  --adopted              --report and --explain follow adopted and\n"
         "                         foster children as children by birth;\n"
         "                         whom only such a link reaches gets a\n"
         "                         code beginning with a\n"
         "  --private              --report and --explain show each person\n"
         "                         presumed living as Living and the surname\n"
         "                         alone (for a report to share)\n"
         "  --warnings             --report tells every warning of a GEDCOM\n"
         "                         file on standard error, not only the\n"
         "                         first 20\n"
         "  --explain A,B          tell how B is related to A, and every\n"
         "                         way they are related, without the\n"
         "                         interactive screens\n"
         "  --format FORM          the form of --report's output: text (the\n"
         "                         default), or one UTF-8 document: html (a\n"
         "                         page with the map), json, csv or svg (the\n"
         "                         map of the relatives) or pdf (pages to\n"
         "                         print); of --explain's answer: text,\n"
         "                         json, or a chart: svg, html or pdf\n"
         "  --paper SIZE           the pages of --format pdf: a4 or letter\n"
         "                         (the default is the locale's, else a4)\n"
         "  --help                 show this text and end\n"
         "  --version              show the version and end\n"
         "\n"
         "Examples:\n"
         "  orvant --report 1 --half tree.ged   the report of RIN 1 with her\n"
         "                                      half-relatives\n"
         "  orvant --explain 53,1 tree.ged      how RIN 1 is related to RIN "
         "53\n";
}

// The error may quote an argument just as it was typed, so it is escaped before it can reach a
// terminal. The fixed second line is added after the escaping and keeps its line ends.
std::string UsageErrorText(const std::string& error) {
  return "orvant: " + platform::EscapeForTerminal(error) +
         "\nTry 'orvant --help' for more information.\n";
}

namespace {

// The options that stand alone.
struct FlagOption {
  std::string_view name;
  bool Options::*flag;
};
// A new flag needs only a row here to be parsed; rules on what it may be combined with belong in
// CombinationError.
constexpr FlagOption kFlagOptions[] = {
    {"--utf8", &Options::utf8},         {"--cp437", &Options::cp437},
    {"--printer", &Options::printer},   {"--half", &Options::half},
    {"--adopted", &Options::adopted},   {"--private", &Options::privacy},
    {"--warnings", &Options::warnings},
};

// The options that take a text that may not be empty, and the mark that
// says they were given.
struct TextOption {
  std::string_view name;
  std::string Options::*text;
  // Null where no mark is needed: an empty value is refused for these options, so an empty text
  // already means the option was not given.
  bool Options::*given;
};
constexpr TextOption kTextOptions[] = {
    {"--printer-device", &Options::printerDevice, nullptr},
    {"--print-command", &Options::printCommand, nullptr},
    {"--report", &Options::report, &Options::reportGiven},
    {"--output", &Options::output, nullptr},
    {"--explain", &Options::explain, &Options::explainGiven},
};

// --drive X=DIR; the letter may be given as "X:" too.
std::optional<std::string> ApplyDrive(const std::string& value,
                                      Options& options) {
  std::string_view text = value;
  auto equals = text.find('=');
  // Without an equals sign this takes the whole value, and the test for npos below refuses it. For
  // "c:=/data" the letter is "c:", then "c" once the colon is dropped, and the key becomes C.
  std::string_view letter = text.substr(0, equals);
  if (!letter.empty() && letter.back() == ':') letter.remove_suffix(1);
  // A letter part of any length but one becomes a null character, which the A to Z test below
  // refuses.
  char drive = letter.size() == 1 ? letter[0] : '\0';
  if (drive >= 'a' && drive <= 'z') drive = drive - 'a' + 'A';
  // npos is tested first, because npos + 1 wraps round to 0 and would slip past the size test. The
  // last test refuses an empty directory, as in "C=".
  if (equals == std::string_view::npos || drive < 'A' || drive > 'Z' ||
      equals + 1 >= text.size()) {
    return "--drive needs LETTER=DIRECTORY, not " + value;
  }
  // Only the first equals sign separates, so the directory may contain others. A drive given twice
  // keeps the later directory.
  options.drives[drive] = std::string(text.substr(equals + 1));
  return std::nullopt;
}

// The names match exactly, so "PDF" in capitals is refused.
std::optional<std::string> ApplyFormat(const std::string& value,
                                       Options& options) {
  static constexpr std::pair<std::string_view, Options::Format> kForms[] = {
      {"text", Options::Format::kText}, {"html", Options::Format::kHtml},
      {"json", Options::Format::kJson}, {"csv", Options::Format::kCsv},
      {"svg", Options::Format::kSvg},   {"pdf", Options::Format::kPdf}};
  auto form = std::find_if(std::begin(kForms), std::end(kForms),
                           [&](const auto& f) { return f.first == value; });
  if (form == std::end(kForms)) {
    return "--format needs text, html, json, csv, svg or pdf, not " + value;
  }
  options.format = form->second;
  // Set even for "text", which is also the default, so that CombinationError can refuse a --format
  // given without --report or --explain.
  options.formatGiven = true;
  return std::nullopt;
}

// Has to agree with ApplyValue: a name accepted here but not handled there would have its value
// read as a date.
bool TakesValue(std::string_view name) {
  for (const TextOption& option : kTextOptions) {
    if (option.name == name) return true;
  }
  return name == "--drive" || name == "--date" || name == "--format" ||
         name == "--paper";
}

// Sets the option `name` that takes a value from `value`; gives the usage
// error when the value is no good.
std::optional<std::string> ApplyValue(const std::string& name,
                                      const std::string& value,
                                      Options& options) {
  for (const TextOption& option : kTextOptions) {
    if (option.name != name) continue;
    // Catches "--output=" as well as an empty quoted argument, which keeps empty text free to mean
    // "not given".
    if (value.empty()) return name + " needs a value";
    options.*option.text = value;
    if (option.given != nullptr) options.*option.given = true;
    return std::nullopt;
  }
  if (name == "--drive") return ApplyDrive(value, options);
  if (name == "--format") return ApplyFormat(value, options);
  if (name == "--paper") {
    if (value == "a4") {
      options.paper = Options::Paper::kA4;
    } else if (value == "letter") {
      options.paper = Options::Paper::kLetter;
    } else {
      return "--paper needs a4 or letter, not " + value;
    }
    return std::nullopt;
  }
  // Reached by elimination, as TakesValue lets no other name through. A failed parse clears the
  // date, but the caller then discards these options anyway.
  options.date = ParseDateOption(value);  // --date
  if (!options.date) {
    return "--date needs a real date as MM-DD-YYYY, not " + value;
  }
  return std::nullopt;
}

// What the options given cannot mean together, or nothing.
std::optional<std::string> CombinationError(const Options& options) {
  using Format = Options::Format;
  const bool text = options.format == Format::kText;
  // The tests run in order and the first that matches gives the message, so a command line with
  // several conflicts is told of one at a time.
  if (options.explainGiven && options.reportGiven) {
    return "--explain and --report cannot be used together";
  }
  if (options.formatGiven && !options.explainGiven && !options.reportGiven) {
    return "--format is only for --report and --explain";
  }
  if (options.explainGiven && options.format == Format::kCsv) {
    return "--explain's --format is text, json, svg, html or pdf";
  }
  // `paper` is an optional, so even a size equal to the default is noticed here when the format is
  // not pdf.
  if (options.paper && options.format != Format::kPdf) {
    return "--paper is only for --format pdf";
  }
  if ((options.utf8 || options.cp437) && options.reportGiven && !text) {
    return "--utf8 and --cp437 are only for --format text";
  }
  if (options.printer && !text) return "--printer takes only --format text";
  if (options.half && !options.reportGiven) {
    return "--half is only for --report";
  }
  if (options.adopted && !options.reportGiven && !options.explainGiven) {
    return "--adopted is only for --report and --explain";
  }
  if (options.privacy && !options.reportGiven && !options.explainGiven) {
    return "--private is only for --report and --explain";
  }
  if (options.warnings && !options.reportGiven) {
    return "--warnings is only for --report";
  }
  if (!options.output.empty() && !options.reportGiven) {
    return "--output is only for --report";
  }
  if (options.utf8 && options.cp437) {
    return "--utf8 and --cp437 cannot be used together";
  }
  if (!options.printerDevice.empty() && !options.printCommand.empty()) {
    return "--printer-device and --print-command cannot be used together";
  }
  return std::nullopt;
}

}  // namespace

// Reads left to right and stops at the first bad argument. Options given again overwrite the
// earlier value, while operands are collected and counted at the end.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  ParsedCommandLine parsed;
  Options& options = parsed.options;
  std::vector<std::string> positional;
  bool optionsEnded = false;

  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string argument = arguments[i];
    // An empty argument and a lone "-" count as operands, and so does everything after "--", which
    // lets a path begin with a dash.
    if (optionsEnded || argument.empty() || argument[0] != '-' ||
        argument == "-") {
      positional.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    // "--name=value" and "--name value" are the same.
    std::string name = argument;
    std::optional<std::string> value;
    // Splits at the first equals sign, so "--drive=C=/data" gives the name "--drive" and the value
    // "C=/data".
    if (auto equals = argument.find('='); equals != std::string::npos) {
      name = argument.substr(0, equals);
      value = argument.substr(equals + 1);
    }

    const auto flag = std::find_if(
        std::begin(kFlagOptions), std::end(kFlagOptions),
        [&name](const FlagOption& option) { return option.name == name; });
    const bool help = name == "--help" || name == "-h";
    if (help || name == "--version" || flag != std::end(kFlagOptions)) {
      // An empty value counts as one too: "--half=" is refused just like "--half=1".
      if (value) return UsageError(name + " takes no value");
      if (flag != std::end(kFlagOptions)) {
        options.*flag->flag = true;
        continue;
      }
      // Help and version return at once: later arguments are not looked at and the combination
      // rules are not applied, though an error earlier on the line has already won.
      parsed.action = help ? ParsedCommandLine::Action::kHelp
                           : ParsedCommandLine::Action::kVersion;
      return parsed;
    }
    if (!TakesValue(name)) {
      return UsageError("unrecognized option '" + name + "'");
    }
    if (!value) {
      if (i + 1 >= arguments.size()) {
        return UsageError(name + " needs a value");
      }
      // The next argument is taken whatever it looks like, so "--output -" works, and "--output
      // --half" names a file "--half". Advancing the index keeps the loop from reading it again as
      // an option.
      value = arguments[++i];
    }
    if (auto error = ApplyValue(name, *value, options)) {
      return UsageError(*error);
    }
  }
  // Waits for the whole line, because an option may come before the --report or --explain it
  // depends on.
  if (auto error = CombinationError(options)) return UsageError(*error);
  // One operand, the source, as one argument: a path with blanks is quoted
  // as for any other program. A second operand is no part of any path (the
  // shell split it off), so it is refused rather than guessed at. The path
  // is in the program's own code page; a character it lacks is carried as
  // the host's bytes, so the path opens as typed.
  if (positional.size() > 1) {
    return UsageError("extra operand '" + positional[1] +
                      "': one source only (quote a path with blanks)");
  }
  // No operand leaves the directory empty, which is no error here; RunBatch and RunExplain refuse
  // it themselves, since only they require a source.
  const std::string directory = positional.empty() ? "" : positional[0];
  options.directory = platform::HostToProgramText(directory);
  return parsed;
}

}  // namespace app
