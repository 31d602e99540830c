// The printer settings: the screen of present values beside the printer
// menu, the entry of printer codes, margins and paper sizes, and the saving
// of ORVANT.CFG.
#ifndef ORVANT_SESSION_PRINTER_MENU_H_
#define ORVANT_SESSION_PRINTER_MENU_H_

#include <string>
#include <vector>

#include "platform/platform.h"
#include "session/session_data.h"

namespace session {

/// The eleven printer-menu items, padded to the menu's width.
std::vector<std::string> PrinterMenuItems();

/// Sets the printer as the output target and runs the printer menu until
/// "0.  Proceed to print" (kIdentify) or Esc (back to kOutput). Changes take
/// effect at once; "S.  Save configuration" writes them to ORVANT.CFG in the
/// database directory, and a save that fails says so on row 23.
State RunPrinterMenu(platform::Platform& platform, SessionData& data);

}  // namespace session

#endif  // ORVANT_SESSION_PRINTER_MENU_H_
