// A keyboard that takes a picture of the screen each time the program reads
// a key, and passes the reading on to another keyboard (a script). Tests
// then look at what the screen showed at each key: the rows, the colours,
// where the cursor stood and how it looked.
#ifndef ORVANT_TESTS_SUPPORT_CAPTURING_KEYBOARD_H_
#define ORVANT_TESTS_SUPPORT_CAPTURING_KEYBOARD_H_

#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"
#include "platform/screen_model.h"

namespace testing_support {

/// The screen as it stood when a key was read.
struct Picture {
  platform::ScreenModel screen;
  /// True for WaitKey; false for a poll that found a key.
  bool waited = true;

  /// Row text (code page 437) with trailing blanks removed.
  std::string Row(int row) const;
  /// The row's letters in UTF-8 with trailing blanks removed.
  std::string Letters(int row) const;
  std::string TextAt(int row, int column, std::size_t length) const;
  platform::Cell At(int row, int column) const {
    return screen.At(row, column);
  }
  platform::Position cursor() const { return screen.CursorPosition(); }
  /// True when a row holds `text`, as code page 437 bytes or as UTF-8
  /// letters.
  bool Shows(std::string_view text) const;
};

class CapturingKeyboard : public platform::Keyboard {
 public:
  CapturingKeyboard(platform::Keyboard& keys,
                    const platform::ScreenModel& screen)
      : keys_(keys), screen_(screen) {}
  /// A poll that finds no key takes no picture.
  platform::KeyCode PollKey() override;
  platform::KeyCode WaitKey() override;

  /// The last picture whose screen shows `text`; a failure when there is
  /// none (an empty screen is given back).
  const Picture& Showing(std::string_view text) const;
  bool EverShowed(std::string_view text) const;
  /// The pictures taken by WaitKey alone, in order.
  std::vector<Picture> Waits() const;

  std::vector<Picture> pictures;
  /// While set, polls find no key (a report runs to its end) and take none
  /// from the keyboard behind.
  bool quiet = false;

 private:
  platform::Keyboard& keys_;
  const platform::ScreenModel& screen_;
};

}  // namespace testing_support

#endif  // ORVANT_TESTS_SUPPORT_CAPTURING_KEYBOARD_H_
