// The interactive program: the session driver on the real platform, with
// the report driver for every starting individual.
#include "app/modes.h"
#include "session/session.h"

namespace app {

int RunInteractive(platform::Platform& platform, const Options& options) {
  session::Session session(platform, session::RunSessionReport);
  const int status = session.Run(options.directory);
  platform.console.SetCursorVisible(true);
  platform.console.Flush();
  return status;
}

}  // namespace app
