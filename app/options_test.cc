/*
 * Feeds argument lists without the program name to the command line parser and compares the action
 * and options that come back. The parser hands back its answer as a value, so each call starts
 * from default options and the tests share no state. Accepted lists come first, then the operand,
 * help and version, refused lists, the wording of an error, and the date reader on its own. Many
 * checks of accepted lists print the parser's error text on failure, which shows why a list was
 * refused.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using Action = ParsedCommandLine::Action;

TEST(OptionsTest, ParsesEveryOption) {
  // Covers both ways of giving a value, as the next argument and after an equals sign. In
  // --drive=A:=/media/floppy only the first equals sign ends the option's name, leaving
  // A:=/media/floppy as the value, whose colon is dropped. The lower-case c must come back under
  // the key C.
  auto parsed = ParseCommandLine(
      {"--drive", "c=/home/me/dos", "--drive=A:=/media/floppy", "--date",
       "02-29-2024", "--printer-device=/dev/usb/lp0", "--report", "1,27,3",
       "--output", "-", "--utf8", "--printer", "c:\\paf\\data"});
  ASSERT_EQ(parsed.action, Action::kRun) << parsed.error;
  const Options& options = parsed.options;
  EXPECT_EQ(options.drives.at('C'), "/home/me/dos");
  EXPECT_EQ(options.drives.at('A'), "/media/floppy");
  ASSERT_TRUE(options.date.has_value());
  // The date is typed month first but CalendarDate is filled year first, so 02-29-2024 becomes
  // 2024, 2, 29. The outer parentheses keep the macro from splitting the braces at their commas.
  EXPECT_EQ(*options.date, (platform::CalendarDate{2024, 2, 29}));
  EXPECT_EQ(options.printerDevice, "/dev/usb/lp0");
  EXPECT_TRUE(options.reportGiven);
  EXPECT_EQ(options.report, "1,27,3");
  EXPECT_EQ(options.output, "-");
  EXPECT_TRUE(options.utf8);
  EXPECT_TRUE(options.printer);
  EXPECT_EQ(options.directory, "c:\\paf\\data");  // as typed
}

TEST(OptionsTest, ExplainWithItsFormatAndReportWithHalf) {
  auto parsed = ParseCommandLine({"--explain", "1,@I7@", "--format=json",
                                  "--date", "12-22-2026", "x.ged"});
  ASSERT_EQ(parsed.action, Action::kRun) << parsed.error;
  EXPECT_TRUE(parsed.options.explainGiven);
  EXPECT_EQ(parsed.options.explain, "1,@I7@");
  EXPECT_EQ(parsed.options.format, Options::Format::kJson);
  EXPECT_FALSE(parsed.options.reportGiven);
  EXPECT_FALSE(parsed.options.adopted);
  parsed = ParseCommandLine({"--explain", "1,2", "--adopted", "x.ged"});
  ASSERT_EQ(parsed.action, Action::kRun) << parsed.error;
  EXPECT_TRUE(parsed.options.adopted);
  parsed = ParseCommandLine({"--report", "1", "--half", "--private",
                             "--warnings", "--adopted", "x.ged"});
  ASSERT_EQ(parsed.action, Action::kRun) << parsed.error;
  EXPECT_TRUE(parsed.options.half);
  EXPECT_TRUE(parsed.options.adopted);
  EXPECT_TRUE(parsed.options.privacy);
  EXPECT_TRUE(parsed.options.warnings);
  EXPECT_EQ(parsed.options.format, Options::Format::kText);
  // Each row pairs the typed word with the form it must select; text is left out because the check
  // above shows it is what results without --format.
  const std::pair<const char*, Options::Format> forms[] = {
      {"html", Options::Format::kHtml},
      {"json", Options::Format::kJson},
      {"csv", Options::Format::kCsv},
      {"svg", Options::Format::kSvg},
      {"pdf", Options::Format::kPdf}};
  for (const auto& [text, form] : forms) {
    parsed = ParseCommandLine({"--report", "1", "--format", text, "x.ged"});
    ASSERT_EQ(parsed.action, Action::kRun) << parsed.error;
    EXPECT_EQ(parsed.options.format, form) << text;
  }
  // An explanation is drawn as a chart in svg, html and pdf.
  for (const char* text : {"svg", "html", "pdf"}) {
    parsed = ParseCommandLine({"--explain", "1,2", "--format", text, "x.ged"});
    ASSERT_EQ(parsed.action, Action::kRun) << parsed.error;
  }
  parsed = ParseCommandLine(
      {"--report", "1", "--format", "pdf", "--paper", "letter", "x.ged"});
  ASSERT_EQ(parsed.action, Action::kRun) << parsed.error;
  EXPECT_EQ(parsed.options.paper, Options::Paper::kLetter);
  // Without --paper the option must stay empty rather than hold a default, because PaperOf asks
  // the locale only when it is empty.
  EXPECT_FALSE(ParseCommandLine({"--report", "1", "--format", "pdf", "x.ged"})
                   .options.paper);
}

TEST(OptionsTest, TheSourceIsOneOperandInCodePage437) {
  // After the double dash the argument is an operand, and its space and inner dash stay part of
  // the one path.
  auto parsed = ParseCommandLine({"--", "/home/me/my paf -old"});
  ASSERT_EQ(parsed.action, Action::kRun);
  EXPECT_EQ(parsed.options.directory, "/home/me/my paf -old");
  // The two UTF-8 bytes C3 BC of the u with umlaut become the single byte 81, its code page 437
  // form.
  EXPECT_EQ(ParseCommandLine({"/data/m\xC3\xBCller"}).options.directory,
            "/data/m\x81ller");
  // Two operands are never joined into one path: the shell split them, and
  // "my paf" unquoted is two words for every other program too.
  const std::vector<std::vector<std::string>> twoOperands = {
      {"/home/me/my", "paf"},
      {"--report", "1", "a.ged", "b.ged"},
      {"/data/paf", "--", "-old"},
  };
  for (const auto& arguments : twoOperands) {
    parsed = ParseCommandLine(arguments);
    EXPECT_EQ(parsed.action, Action::kUsageError) << arguments.back();
    EXPECT_NE(parsed.error.find("extra operand '" + arguments.back() + "'"),
              std::string::npos)
        << parsed.error;
  }
  // An empty command line is a normal run without a source, not a usage error.
  auto none = ParseCommandLine({});
  EXPECT_EQ(none.action, Action::kRun);
  EXPECT_EQ(none.options.directory, "");
  EXPECT_FALSE(none.options.reportGiven);
}

TEST(OptionsTest, HelpAndVersion) {
  EXPECT_EQ(ParseCommandLine({"--help"}).action, Action::kHelp);
  // Help wins over the unknown option that follows it.
  EXPECT_EQ(ParseCommandLine({"-h", "--bogus"}).action, Action::kHelp);
  EXPECT_EQ(ParseCommandLine({"--version"}).action, Action::kVersion);
  EXPECT_NE(UsageText().find("--drive X=DIR"), std::string::npos);
}

TEST(OptionsTest, UsageErrors) {
  // Each row should break one rule only, since the loop checks that some error came back and not
  // which one. A row needs at least one argument, because the failure message reads the first.
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"-x"},
      {"--drive"},
      {"--drive", "CC=/x"},
      {"--drive", "1=/x"},
      {"--drive", "C="},
      {"--drive", "C/x"},
      {"--date", "13-01-2026"},
      {"--date", "02-29-2023"},
      {"--date", "2026-01-01"},
      {"--date", "1-2-2026"},
      {"--date", "00-10-2026"},
      {"--report"},
      {"--report", ""},
      {"--utf8=yes"},
      {"--help=1"},
      {"--printer-device", "/dev/lp0", "--print-command", "lp"},
      {"--output", "report.txt", "/data/paf"},  // only --report writes there
      {"--explain", "1,2", "--report", "1"},
      {"--explain", "1,2", "--format", "xml"},
      {"--format", "json", "/data/paf"},        // only --report and --explain
      {"--explain", "1,2", "--format", "csv"},  // an explanation is no table
      {"--report", "1", "--format", "pdf", "--paper", "a3"},
      {"--report", "1", "--paper", "a4"},  // pages are the PDF's alone
      {"--report", "1", "--format", "csv", "--printer"},  // printers get text
      {"--report", "1", "--format", "json", "--cp437"},   // documents: UTF-8
      {"--half", "/data/paf"},  // only --report lists relatives
      {"--report", "1", "--half=yes"},
      {"--private", "/data/paf"},  // only the batch's outputs are shared
      {"--warnings", "x.ged"},     // the screens show their own few
      {"--adopted", "x.ged"},      // the screens follow birth alone
  };
  for (const auto& arguments : cases) {
    auto parsed = ParseCommandLine(arguments);
    EXPECT_EQ(parsed.action, Action::kUsageError) << arguments[0];
    EXPECT_FALSE(parsed.error.empty());
  }
}

// One line that names what was wrong, then where to look, as GNU tools
// answer; what the user typed cannot drive the terminal.
TEST(OptionsTest, UsageErrorTextIsOneLineAndAPointerToHelp) {
  auto parsed = ParseCommandLine({"--bogus"});
  ASSERT_EQ(parsed.action, Action::kUsageError);
  EXPECT_EQ(UsageErrorText(parsed.error),
            "orvant: unrecognized option '--bogus'\n"
            "Try 'orvant --help' for more information.\n");
  // The typed value starts with a real escape byte, which begins a terminal control sequence; the
  // message must show it as the four printable characters \x1b instead.
  parsed = ParseCommandLine({"--date", "\x1b[2J"});
  EXPECT_EQ(UsageErrorText(parsed.error),
            "orvant: --date needs a real date as MM-DD-YYYY, not \\x1b[2J\n"
            "Try 'orvant --help' for more information.\n");
}

TEST(OptionsTest, Dates) {
  EXPECT_EQ(ParseDateOption("12-31-1999"),
            (platform::CalendarDate{1999, 12, 31}));
  EXPECT_EQ(ParseDateOption("02-29-2000"),
            (platform::CalendarDate{2000, 2, 29}));
  // 1900 divides by 100 but not by 400, so it has no 29 February, while 2000 divides by 400 and
  // has one.
  EXPECT_FALSE(ParseDateOption("02-29-1900").has_value());
  EXPECT_FALSE(ParseDateOption("04-31-2026").has_value());
  EXPECT_FALSE(ParseDateOption("01-01-0000").has_value());
  // The sign keeps the month two characters wide, so a check of width alone would let it through
  // as month 1.
  EXPECT_FALSE(ParseDateOption("+1-01-2026").has_value());
}

}  // namespace
}  // namespace app
