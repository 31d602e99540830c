#include "report/walk/name_index.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>
#include <limits>
#include <system_error>
#include <thread>
#include <vector>

#include "report/walk/collation.h"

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

constexpr std::size_t kHeadBytes = 16;

// Bytes from .. from + 7 of the blank-filled line as one number.
std::uint64_t WordOf(std::string_view line, std::size_t from) {
  std::uint64_t word = 0;
  if (line.size() >= from + 8) {
    std::memcpy(&word, line.data() + from, 8);
    if constexpr (std::endian::native == std::endian::little) {
      word = __builtin_bswap64(word);
    }
    return word;
  }
  for (std::size_t i = from; i < from + 8; ++i) {
    word = (word << 8) |
           (i < line.size() ? static_cast<unsigned char>(line[i]) : ' ');
  }
  return word;
}

// The rest of a line after its head; empty when the head holds it all.
std::string_view Tail(std::string_view line) {
  return line.substr(std::min(line.size(), kHeadBytes));
}

// An index of this many lines or more is sorted on several threads; below
// it, starting them would cost more than it saves.
constexpr std::size_t kParallelLines = std::size_t{1} << 16;

// Runs work(0) .. work(count - 1), each on a thread of its own (the first
// on the calling thread), and waits for them all. Where no thread is to
// be had, the calling thread does that part itself.
template <typename Work>
void OnThreads(std::size_t count, const Work& work) {
  std::vector<std::thread> threads;
  threads.reserve(count);
  for (std::size_t i = 1; i < count; ++i) {
    try {
      threads.emplace_back(work, i);
    } catch (const std::system_error&) {
      work(i);
    }
  }
  work(0);
  for (std::thread& thread : threads) thread.join();
}

}  // namespace

void NameIndex::Add(const paf::NameViews& names, std::string_view code) {
  const std::size_t start = text_.size();
  paf::AppendIndexName(names, &text_, encoding_);
  text_.append(code);
  if (encoding_ == platform::TextEncoding::kCp437 &&
      text_.size() - start > kIndexLineLength) {
    text_.resize(start + kIndexLineLength);
  }
  for (char *c = text_.data() + start, *end = text_.data() + text_.size();
       c != end; ++c) {
    if (*c == '\r' || *c == '\n') *c = ' ';
  }
  // The text of a report's index stays far below 4 GiB: a few dozen bytes
  // a person.
  assert(text_.size() <= std::numeric_limits<std::uint32_t>::max());
  const std::string_view added = std::string_view(text_).substr(start);
  items_.push_back({{WordOf(added, 0), WordOf(added, 8)},
                    static_cast<std::uint32_t>(start),
                    static_cast<std::uint32_t>(added.size()),
                    static_cast<std::uint32_t>(start),
                    static_cast<std::uint32_t>(added.size()),
                    0});
}

void NameIndex::MakeKeys() {
  if (keyed_ == items_.size()) return;
  // A key part is numbered in 8 bits: an index sorted again and again (no
  // report does) has all its keys made afresh before they run out.
  if (keys_.size() + 8 > 256) {
    keys_.clear();
    keyed_ = 0;
  }
  const std::size_t lines = items_.size() - keyed_;
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t made = std::clamp<std::size_t>(
      lines / (kParallelLines / 8), 1, std::min<std::size_t>(cores, 8));
  const std::size_t first = keys_.size();
  keys_.resize(first + made);
  const Collation& collation = IndexCollation();
  OnThreads(made, [&](std::size_t part) {
    std::string& keys = keys_[first + part];
    const std::size_t from = keyed_ + lines * part / made;
    const std::size_t to = keyed_ + lines * (part + 1) / made;
    // Keys take a little under twice their lines' bytes.
    keys.reserve((to - from) * 80);
    for (std::size_t i = from; i < to; ++i) {
      Item& item = items_[i];
      std::string_view line =
          std::string_view(text_).substr(item.offset, item.length);
      while (!line.empty() && (line.back() == ' ' || line.back() == '\0')) {
        line.remove_suffix(1);
      }
      item.keyOffset = static_cast<std::uint32_t>(keys.size());
      collation.AppendKey(line, &keys);
      assert(keys.size() <= std::numeric_limits<std::uint32_t>::max());
      item.keyLength = static_cast<std::uint32_t>(keys.size() - item.keyOffset);
      item.keyPart = static_cast<std::uint32_t>(first + part);
    }
  });
  for (std::size_t i = keyed_; i < items_.size(); ++i) {
    Item& item = items_[i];
    const std::string_view key = std::string_view(keys_[item.keyPart])
                                     .substr(item.keyOffset, item.keyLength);
    item.head[0] = WordOf(key, 0);
    item.head[1] = WordOf(key, 8);
  }
  keyed_ = items_.size();
}

void NameIndex::Reserve(std::size_t lines) {
  // Index lines are mostly short of 48 bytes.
  text_.reserve(text_.size() + lines * 48);
  items_.reserve(items_.size() + lines);
}

// The order of the items is total (equal lines go by where they lie in
// the text), so any sort gives the one order. A large index is cut into two,
// four or eight runs sorted each on a thread of its own, then merged in
// pairs, round after round, between the items and a second array.
void NameIndex::Sort() {
  // A UTF-8 key ends in its one NUL, so no key begins another and the
  // blanks that fill the shorter never decide.
  std::vector<const char*> parts{text_.data()};
  if (encoding_ == platform::TextEncoding::kUtf8) {
    MakeKeys();
    parts.clear();
    for (const std::string& keys : keys_) parts.push_back(keys.data());
  }
  const auto key = [&parts](const Item& item) {
    return std::string_view(parts[item.keyPart] + item.keyOffset,
                            item.keyLength);
  };
  const auto before = [&key](const Item& a, const Item& b) {
    if (a.head[0] != b.head[0]) return a.head[0] < b.head[0];
    if (a.head[1] != b.head[1]) return a.head[1] < b.head[1];
    // The heads agree, so both keys are longer than the head or end within
    // it, and their tails compare alike blank-filled.
    int compared = CompareFilled(Tail(key(a)), Tail(key(b)));
    // A later line lies later in the text.
    return compared != 0 ? compared < 0 : a.offset < b.offset;
  };
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  std::size_t runs = 1;
  while (runs * 2 <= std::min<std::size_t>(cores, 8) &&
         items_.size() / (runs * 2) >= kParallelLines / 2) {
    runs *= 2;
  }
  if (runs == 1) {
    std::sort(items_.begin(), items_.end(), before);
    return;
  }
  const auto at = [this, runs](std::size_t run) {
    return static_cast<std::ptrdiff_t>(items_.size() * run / runs);
  };
  OnThreads(runs, [&](std::size_t run) {
    std::sort(items_.begin() + at(run), items_.begin() + at(run + 1), before);
  });
  std::vector<Item> other(items_.size());
  std::vector<Item>* from = &items_;
  std::vector<Item>* to = &other;
  for (std::size_t width = 1; width < runs; width *= 2) {
    OnThreads(runs / (2 * width), [&](std::size_t pair) {
      const std::ptrdiff_t low = at(2 * width * pair);
      const std::ptrdiff_t middle = at(2 * width * pair + width);
      const std::ptrdiff_t high = at(2 * width * (pair + 1));
      std::merge(from->begin() + low, from->begin() + middle,
                 from->begin() + middle, from->begin() + high,
                 to->begin() + low, before);
    });
    std::swap(from, to);
  }
  if (from != &items_) items_.swap(other);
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
