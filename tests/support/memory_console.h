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
  /// Row text with trailing blanks removed.
  std::string Row(int row) const;
  /// Bytes of `length` starting at row, column.
  std::string TextAt(int row, int column, int length) const;
};

}  // namespace testing_support

#endif  // ORVANT_TESTS_SUPPORT_MEMORY_CONSOLE_H_
