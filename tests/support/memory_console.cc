/*
 * Reads rows and stretches of the in-memory screen back as strings that a test can compare, with
 * columns counted from 1.
 */
#include "tests/support/memory_console.h"

namespace testing_support {

std::string MemoryConsole::Row(int row) const {
  std::string text = RowText(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string MemoryConsole::Letters(int row) const {
  std::string text = RowLetters(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string MemoryConsole::LettersAt(int row, int column, int cells) const {
  std::string text;
  // Stops at the last column, so a stretch that runs over the edge comes back shorter.
  for (int c = column; c < column + cells && c <= platform::kScreenColumns;
       ++c) {
    text += Letter(At(row, c));
  }
  return text;
}

std::string MemoryConsole::TextAt(int row, int column, int length) const {
  return RowText(row).substr(column - 1, length);
}

}  // namespace testing_support
