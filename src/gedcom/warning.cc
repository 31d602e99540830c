/*
 * Turns warnings into text and keeps the first of them by line within a bound. Adding only appends
 * until the list holds twice its limit, then sorts and cuts. Taking cuts once more, so what it
 * gives is sorted.
 */
#include "gedcom/warning.h"

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <utility>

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

void WarningList::push_back(Warning warning) {
  ++count_;
  if (kept_ == 0) return;
  // kEveryWarning is tested first, since doubling it would wrap round. With 20 kept, the 41st
  // warning finds 40 held and cuts them to 20 before it is added.
  if (kept_ != kEveryWarning && warnings_.size() >= 2 * kept_) CutBack();
  warnings_.push_back(std::move(warning));
}

void WarningList::Append(WarningList&& later) {
  // push_back counts only the warnings that later still holds, so the full sum is taken first and
  // set after the loop.
  const std::int64_t count = count_ + later.count_;
  for (Warning& warning : later.warnings_) push_back(std::move(warning));
  count_ = count;
  later.warnings_.clear();
  later.count_ = 0;
}

// A stable sort keeps those of one line in the order they came, so the
// warnings dropped are always the last by line and by arrival.
void WarningList::CutBack() {
  SortByLine(&warnings_);
  if (warnings_.size() > kept_) {
    warnings_.erase(warnings_.begin() + static_cast<std::ptrdiff_t>(kept_),
                    warnings_.end());
  }
}

std::vector<Warning> WarningList::Take() {
  CutBack();
  std::vector<Warning> taken = std::move(warnings_);
  warnings_.clear();
  count_ = 0;
  return taken;
}

void PrintTo(const Warning& warning, std::ostream* out) {
  *out << LinePrefix(warning.line) << warning.text;
}

}  // namespace gedcom
