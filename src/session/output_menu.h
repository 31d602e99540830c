// The output destination: screen, printer or a text file the reports are
// appended to.
#ifndef ORVANT_SESSION_OUTPUT_MENU_H_
#define ORVANT_SESSION_OUTPUT_MENU_H_

#include "platform/platform.h"
#include "session/session_data.h"

namespace session {

inline constexpr char kDefaultOutputFileName[] = "PRINT.DAT";

/// Title screen and output menu. "1.  Screen" leads to kIdentify, "2.
/// Printer" to kPrinter, "3.  File" to the file-name entry, "4.  Change
/// directory" and Esc to kLocation, "0.  Return to System" to kExit.
///
/// The file-name entry stores the name as typed (empty means PRINT.DAT in
/// the database directory) and leads to kIdentify. An existing file is
/// offered for overwriting: Y or y deletes it at once; Esc asks for the name
/// again; any other key keeps it, and the reports are appended to it. A name
/// that cannot be written (no such directory, a directory, no permission) is
/// refused at once with the reason, and the output menu comes again; so does
/// Esc at the entry. So is a name, or a printer device at "2.  Printer",
/// that is one of the source's own files (the database's three, the GEDCOM
/// file, its ORVANT.CFG), however it is spelled: no report writes over what
/// it reads.
State RunOutputMenu(platform::Platform& platform, SessionData& data);

}  // namespace session

#endif  // ORVANT_SESSION_OUTPUT_MENU_H_
