// The three five-item menus (location, output, starting individual): each
// stands over the title screen in a window centred on its title, its first
// item highlighted, and answers the item chosen.
#ifndef ORVANT_SESSION_TITLE_MENU_H_
#define ORVANT_SESSION_TITLE_MENU_H_

#include <span>
#include <string_view>

#include "platform/platform.h"
#include "session/session_data.h"

namespace session {

struct TitleMenu {
  std::span<const std::string_view> items;  // "1.  Screen", ...
  std::string_view title;
  int topRow;
  /// The column the window's title is centred on.
  int centreColumn;
};

/// The title screen with the database in use on its name block.
void DrawSessionTitle(platform::Platform& platform, const SessionData& data);

/// Shows `menu` over what is on the screen (the title screen) and answers
/// the window's choice: an item's number, or -1 for Esc. The items are kept
/// in data.menuItems and the window in data.window.
int ChooseFromTitleMenu(platform::Platform& platform, SessionData& data,
                        const TitleMenu& menu);

}  // namespace session

#endif  // ORVANT_SESSION_TITLE_MENU_H_
