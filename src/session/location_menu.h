// Choosing and opening the database directory: the location menu, the
// checks of the chosen directory with their messages, and the opening that
// loads the directory's printer settings and record counts.
#ifndef ORVANT_SESSION_LOCATION_MENU_H_
#define ORVANT_SESSION_LOCATION_MENU_H_

#include "platform/platform.h"
#include "session/session_data.h"

namespace session {

/// Title screen and location menu. A fixed location or a typed one becomes
/// data.directory (ending in "\") and leads to kCheck; "0.  Return to
/// System" to kExit; Esc shows the menu again.
State RunLocationMenu(platform::Platform& platform, SessionData& data);

/// Opens data.gedcomFile, or else data.directory (source::Open). A missing
/// directory, one without a usable database, or a GEDCOM file that cannot
/// be read clears the screen, says so, waits for a key and leads back to
/// kLocation; nothing is created. A good one leads to kOpen with the source
/// in data.checked.
State RunDirectoryCheck(platform::Platform& platform, SessionData& data);

/// Loads ORVANT.CFG of the accepted directory when there is one (otherwise
/// the printer settings stay), takes over the record counts and the
/// directory for the report, and leads to kOutput.
State OpenDatabase(platform::Platform& platform, SessionData& data);

}  // namespace session

#endif  // ORVANT_SESSION_LOCATION_MENU_H_
