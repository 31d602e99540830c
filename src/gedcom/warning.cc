#include "gedcom/warning.h"

#include <algorithm>
#include <ostream>

#include "gedcom/charset.h"

namespace gedcom {
namespace {

std::string LinePrefix(std::int64_t line) {
  return line == 0 ? std::string() : "line " + std::to_string(line) + ": ";
}

}  // namespace

std::string ShownWarning(const Warning& warning) {
  return LinePrefix(warning.line) + ToCp437(warning.text, Charset::kUtf8);
}

void SortByLine(std::vector<Warning>* warnings) {
  std::stable_sort(
      warnings->begin(), warnings->end(),
      [](const Warning& a, const Warning& b) { return a.line < b.line; });
}

void PrintTo(const Warning& warning, std::ostream* out) {
  *out << LinePrefix(warning.line) << warning.text;
}

}  // namespace gedcom
