// The title screen behind the three five-item menus: a shaded background
// with the program's name block at the top (rows 2-8), leaving rows 10-17
// for the menu window.
#ifndef ORVANT_SESSION_TITLE_SCREEN_H_
#define ORVANT_SESSION_TITLE_SCREEN_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace session {

/// Fills rows 1-24 with the shaded block (code 178) and row 25 with blanks
/// in 7 on 0, draws the name block, and leaves the colours at 7 on 0. A
/// non-empty `databaseLine` stands on the block's last row, below the
/// version. The block says the relatives come "from a PAF database", or
/// with `gedcom` "from a GEDCOM file".
void DrawTitleScreen(platform::Console& console,
                     std::string_view databaseLine = {}, bool gedcom = false);

/// The title block's line for the database in use: its directory, shortened
/// from the start to fit, and the number of individuals. Empty when no
/// database is open (an empty directory).
std::string DatabaseInUse(std::string_view directory,
                          std::int32_t individualCount);

}  // namespace session

#endif  // ORVANT_SESSION_TITLE_SCREEN_H_
