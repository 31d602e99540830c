// The orvant executable: reads the command line, builds the real platform
// objects once and hands them to the interactive program or, for --report,
// to the batch reports (which run without a terminal).
#include <signal.h>

#include <clocale>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/modes.h"
#include "app/options.h"
#include "platform/fixed_clock.h"
#include "platform/posix/collation_locale.h"
#include "platform/posix/ncurses_console.h"
#include "platform/posix/posix_file_system.h"
#include "platform/posix/posix_printer.h"
#include "platform/posix/standard_output.h"
#include "platform/posix/system_clock.h"
#include "platform/posix/terminal_keyboard.h"
#include "platform/posix/terminal_program_end.h"
#include "platform/posix/terminal_session.h"
#include "platform/posix/terminal_sound.h"
#include "report/walk/collation.h"

namespace posix = platform::posix;

namespace app {
namespace {

// Each mode builds only what it needs: --explain returns before a printer target is chosen, and
// --report returns before the terminal session starts, so neither of them opens the screen. The
// clock is held through its base class, so the modes need not know whether --date fixed the day.
int Run(const Options& options) {
  posix::PosixFileSystem files(options.drives);
  std::unique_ptr<platform::Clock> clock;
  if (options.date) {
    clock = std::make_unique<platform::FixedClock>(*options.date);
  } else {
    clock = std::make_unique<posix::SystemClock>();
  }
  if (options.explainGiven) return RunExplain(options, files, *clock);
  posix::PrinterTarget target;
  // CombinationError has already refused a device together with a command, so the order of these
  // two tests decides nothing. With neither option the target keeps its default kind.
  if (!options.printerDevice.empty()) {
    target = {posix::PrinterTarget::Kind::kDevice, options.printerDevice};
  } else if (!options.printCommand.empty()) {
    target = {posix::PrinterTarget::Kind::kCommand, options.printCommand};
  }
  // On the interactive screen a print command must not write over it.
  target.quietCommand = !options.reportGiven;
  posix::PosixPrinter printer(target);

  if (options.reportGiven) {
    return RunBatch(options, files, printer, *clock);
  }

  // Declared ahead of the console and keyboard, the session is destroyed after them, and its start
  // is checked before either is built.
  posix::TerminalSession session;
  if (!session.ok()) {
    std::fprintf(stderr, "orvant: %s\n", session.error().c_str());
    return 1;
  }
  posix::NcursesConsole console;
  posix::TerminalProgramEnd end;
  posix::TerminalKeyboard keyboard(console, end);
  posix::TerminalSound sound;
  platform::Platform platform{console, keyboard, sound, *clock,
                              files,   printer,  end};
  return RunInteractive(platform, options);
}

}  // namespace
}  // namespace app

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  report::SetIndexCollationLocale(platform::posix::CollationLocaleName());
  // A dead print command and a file-size limit are error values, not kills.
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);

  app::ParsedCommandLine parsed =
      app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  switch (parsed.action) {
    case app::ParsedCommandLine::Action::kHelp:
      std::fputs(app::UsageText().c_str(), stdout);
      return 0;
    case app::ParsedCommandLine::Action::kVersion:
      std::printf("orvant %s\n", ORVANT_VERSION);
      return 0;
    case app::ParsedCommandLine::Action::kUsageError:
      std::fputs(app::UsageErrorText(parsed.error).c_str(), stderr);
      return 2;
    case app::ParsedCommandLine::Action::kRun:
      break;
  }
  // The parser leaves this unset. The modes read it to choose how names are shown and to refuse a
  // PDF on a terminal.
  parsed.options.standardOutputIsTerminal = posix::StandardOutputIsTerminal();
  try {
    return app::Run(parsed.options);
  } catch (const std::exception& error) {
    // By now the objects inside Run have been destroyed by unwinding. The terminal is restored
    // before the message is printed, so the message does not go to the program's screen.
    posix::TerminalSession::Restore();
    std::fprintf(stderr, "orvant: internal error: %s\n", error.what());
    // Differs from the 1 of a failed terminal start and the 2 of a usage error, so a script can
    // tell them apart.
    return 70;
  }
}
