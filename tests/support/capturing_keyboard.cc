/*
 * Copies the whole screen into `pictures` when a wait begins or a poll finds a key, and leaves the
 * reading itself to the keyboard behind. A test runs the program first and then searches the
 * pictures by the text they show. Rows and columns count from 1.
 */
#include "tests/support/capturing_keyboard.h"

#include "tests/support/failure.h"

namespace testing_support {

std::string Picture::Row(int row) const {
  std::string text = screen.RowText(row);
  // On a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
  // goes.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string Picture::TextAt(int row, int column, std::size_t length) const {
  return screen.RowText(row).substr(static_cast<std::size_t>(column - 1),
                                    length);
}

std::string Picture::Letters(int row) const {
  std::string text = screen.RowLetters(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

bool Picture::Shows(std::string_view text) const {
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    if (screen.RowText(row).find(text) != std::string::npos ||
        screen.RowLetters(row).find(text) != std::string::npos) {
      return true;
    }
  }
  return false;
}

platform::KeyCode CapturingKeyboard::PollKey() {
  if (quiet) return 0;
  platform::KeyCode key = keys_.PollKey();
  if (key != 0) pictures.push_back({screen_, false});
  return key;
}

platform::KeyCode CapturingKeyboard::WaitKey() {
  // Taken before the read, so the picture is kept even when the script behind runs out and throws.
  pictures.push_back({screen_, true});
  return keys_.WaitKey();
}

const Picture& CapturingKeyboard::Showing(std::string_view text) const {
  for (auto it = pictures.rbegin(); it != pictures.rend(); ++it) {
    if (it->Shows(text)) return *it;
  }
  Fail("no key was read while the screen showed \"" + std::string(text) + "\"");
  // The failure handler may return, as GoogleTest's does, so a static empty picture keeps the
  // reference valid.
  static const Picture kNone;
  return kNone;
}

bool CapturingKeyboard::EverShowed(std::string_view text) const {
  for (const Picture& picture : pictures) {
    if (picture.Shows(text)) return true;
  }
  return false;
}

std::vector<Picture> CapturingKeyboard::Waits() const {
  std::vector<Picture> waits;
  for (const Picture& picture : pictures) {
    if (picture.waited) waits.push_back(picture);
  }
  return waits;
}

}  // namespace testing_support
