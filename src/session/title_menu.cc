/*
 * Draws the title screen and runs a menu window over it, both from one SessionData; the title has
 * to be drawn first.
 */
#include "session/title_menu.h"

#include <cstdint>

#include "screen/menu_window.h"
#include "session/screen_text.h"
#include "session/title_screen.h"

namespace session {
namespace {

// Wide enough for the longest item of the three menus.
constexpr std::size_t kItemWidth = 35;

}  // namespace

void DrawSessionTitle(platform::Platform& platform, const SessionData& data) {
  DrawTitleScreen(
      platform.console,
      DatabaseInUse(data.settings.databaseDir, data.settings.individualCount),
      !data.gedcomFile.empty());
}

int ChooseFromTitleMenu(platform::Platform& platform, SessionData& data,
                        const TitleMenu& menu) {
  data.menuItems = MenuItems(menu.items, kItemWidth);
  data.window.topRow = static_cast<std::int16_t>(menu.topRow);
  // Half the title's length, rounded down, goes left of the centre: 21 characters centred on
  // column 40 give left column 30.
  data.window.leftColumn = static_cast<std::int16_t>(
      menu.centreColumn - static_cast<int>(menu.title.size() / 2));
  // The window is shared by the menus, so the last answer would otherwise still be in it.
  data.window.choice = 1;
  screen::ShowMenuWindow(platform, data.window, data.menuItems, menu.title,
                         data.menuHint);
  return data.window.choice;
}

}  // namespace session
