// The starting individual: a RIN the user knows (confirmed over the
// individual form), the search, or a RIN list file; then one report per
// starting individual and "Hit <Enter>" over the last report's screen.
#ifndef ORVANT_SESSION_IDENTIFY_MENU_H_
#define ORVANT_SESSION_IDENTIFY_MENU_H_

#include "platform/platform.h"
#include "session/session_data.h"

namespace session {

/// One round of the starting-individual menu: resets pageLine, draws the
/// title screen and the menu and carries out the answer. Reports run through
/// `runReport`. Answers kIdentify after a report or a refused entry,
/// kOutput for "4.  Change output" and Esc, kExit for "0.  Return to
/// System".
State RunIdentifyMenu(platform::Platform& platform, SessionData& data,
                      const ReportCall& runReport);

}  // namespace session

#endif  // ORVANT_SESSION_IDENTIFY_MENU_H_
