// The interactive program: the session driver on the real platform, with
// the report driver for every starting individual.
#include "app/modes.h"
#include "platform/posix/progress_line.h"
#include "session/session.h"

namespace app {

int RunInteractive(platform::Platform& platform, const Options& options) {
  session::Session session(platform, session::RunSessionReport);
  // A GEDCOM file that takes long to read says how far it has come, on a
  // row below the title screen's menus.
  constexpr int kProgressRow = 20;
  platform::posix::ConsoleProgress progress(platform.console, kProgressRow);
  session.data().loadProgress = &progress;
  const int status = session.Run(options.directory);
  platform.console.SetCursorVisible(true);
  platform.console.Flush();
  return status;
}

}  // namespace app
