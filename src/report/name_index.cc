#include "report/name_index.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>

namespace report {
namespace {

// Compares two lines as if both were filled with blanks to the same length:
// past the shorter line, the longer one's bytes meet blanks.
int CompareFilled(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  if (common > 0) {
    if (int compared = std::memcmp(a.data(), b.data(), common); compared != 0) {
      return compared;
    }
  }
  const bool aLonger = a.size() > common;
  for (unsigned char byte : (aLonger ? a : b).substr(common)) {
    if (byte != ' ') return (byte > ' ') == aLonger ? 1 : -1;
  }
  return 0;
}

std::uint64_t HeadOf(std::string_view line) {
  std::uint64_t head = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    head = (head << 8) |
           (i < line.size() ? static_cast<unsigned char>(line[i]) : ' ');
  }
  return head;
}

}  // namespace

void NameIndex::Add(const paf::NameViews& names, std::string_view code) {
  const std::size_t start = text_.size();
  paf::AppendIndexName(names, &text_);
  text_.append(code);
  if (text_.size() - start > kIndexLineLength) {
    text_.resize(start + kIndexLineLength);
  }
  for (char *c = text_.data() + start, *end = text_.data() + text_.size();
       c != end; ++c) {
    if (*c == '\r' || *c == '\n') *c = ' ';
  }
  // The text of a report's index stays far below 4 GiB: at most 79 bytes a
  // person.
  assert(text_.size() <= std::numeric_limits<std::uint32_t>::max());
  const std::string_view added = std::string_view(text_).substr(start);
  items_.push_back({HeadOf(added), static_cast<std::uint32_t>(start),
                    static_cast<std::uint32_t>(added.size())});
}

void NameIndex::Sort() {
  const std::string_view text = text_;
  std::sort(items_.begin(), items_.end(), [text](const Item& a, const Item& b) {
    if (a.head != b.head) return a.head < b.head;
    int compared = CompareFilled(text.substr(a.offset, a.length),
                                 text.substr(b.offset, b.length));
    // A later line lies later in the text.
    return compared != 0 ? compared < 0 : a.offset < b.offset;
  });
}

std::string_view NameIndex::line(std::size_t i) const {
  std::string_view line =
      std::string_view(text_).substr(items_[i].offset, items_[i].length);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\0')) {
    line.remove_suffix(1);
  }
  return line;
}

}  // namespace report
