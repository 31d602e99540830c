// The session driver: start-up values, then the loop over the states
// LOCATION, CHECK, OPEN, OUTPUT, PRINTER and IDENTIFY until the user
// returns to the system.
//
// The driver owns the SessionData for the run; each state is one screen
// whose handler answers the next state. Nothing is reset between states:
// the printer settings survive a change of directory unless the new one
// brings its own ORVANT.CFG, and the output choice lasts until the output
// menu is answered again.
#ifndef ORVANT_SESSION_SESSION_H_
#define ORVANT_SESSION_SESSION_H_

#include <string_view>

#include "platform/platform.h"
#include "session/session_data.h"

namespace session {

class Session {
 public:
  /// `runReport` is called once per starting individual; `platform` must
  /// outlive the Session.
  Session(platform::Platform& platform, ReportCall runReport);

  /// Runs the session. A non-blank `commandLineDirectory` is taken as the
  /// location (leading blanks dropped, letters kept as given): a file that
  /// looks like a GEDCOM file is one, anything else names a PAF database
  /// directory; it is checked at once, without the location menu. Otherwise
  /// the location menu comes first. Ends with the screen cleared in the current
  /// colours and gives the exit status, 0.
  int Run(std::string_view commandLineDirectory);

  /// The state `state` leads to, after its screen has been run.
  State Step(State state);

  const SessionData& data() const { return data_; }
  SessionData& data() { return data_; }

 private:
  platform::Platform& platform_;
  ReportCall runReport_;
  SessionData data_;
};

}  // namespace session

#endif  // ORVANT_SESSION_SESSION_H_
