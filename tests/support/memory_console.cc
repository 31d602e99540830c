/*
 * Reads screen rows back as text, with columns counted from 1; an all-blank row comes back from
 * Row as an empty string.
 */
#include "tests/support/memory_console.h"

namespace testing_support {

std::string MemoryConsole::Row(int row) const {
  std::string text = RowText(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string MemoryConsole::TextAt(int row, int column, int length) const {
  return RowText(row).substr(column - 1, length);
}

}  // namespace testing_support
