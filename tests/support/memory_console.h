// The console of the tests: the screen model itself, with its flushes counted.
#ifndef ORVANT_TESTS_SUPPORT_MEMORY_CONSOLE_H_
#define ORVANT_TESTS_SUPPORT_MEMORY_CONSOLE_H_

#include <string>

#include "platform/screen_model.h"

namespace testing_support {

/// The in-memory console is the screen model itself; it counts flushes.
class MemoryConsole : public platform::ScreenModel {
 public:
  void Flush() override { ++flushes; }
  int flushes = 0;
  /// Row text (code page 437) with trailing blanks removed.
  std::string Row(int row) const;
  /// The row's letters in UTF-8 with trailing blanks removed: the row as
  /// the user reads it, a wide letter once.
  std::string Letters(int row) const;
  /// The letters in UTF-8 of `cells` cells starting at row, column (a wide
  /// letter once).
  std::string LettersAt(int row, int column, int cells) const;
  /// Bytes of `length` starting at row, column.
  std::string TextAt(int row, int column, int length) const;
};

}  // namespace testing_support

#endif  // ORVANT_TESTS_SUPPORT_MEMORY_CONSOLE_H_
