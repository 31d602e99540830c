// Texts to numbers, each text given its number the first time it is met:
// the numbering of a tree's names and places, where a million persons look
// up millions of texts, a few thousand of them distinct.
//
// An open-addressing table with linear probing, at most half full. Each
// slot keeps the high bits of its text's hash, so that a text is compared
// only where they agree, and where its copy lies in the table's own text,
// so that the comparison reads nothing else. A standard unordered map of
// strings loads the million-person file about 8 % slower.
#ifndef ORVANT_GEDCOM_TEXT_TABLE_H_
#define ORVANT_GEDCOM_TEXT_TABLE_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace gedcom {

class TextTable {
 public:
  /// The number of `text`, or, the first time it is met, the number
  /// `make()` gives it, which must not be 0. The table keeps a copy of the
  /// text: `text` need not outlive the call.
  template <typename Make>
  std::int32_t Number(std::string_view text, Make&& make) {
    if ((count_ + 1) * 2 > slots_.size()) Rehash();
    const std::size_t mask = slots_.size() - 1;
    const std::uint64_t hash = Hash(text);
    const auto check = static_cast<std::uint32_t>(hash >> 32);
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      Slot& slot = slots_[i];
      if (slot.number == 0) {
        slot = Slot{make(), check, static_cast<std::uint32_t>(texts_.size()),
                    static_cast<std::uint32_t>(text.size())};
        texts_.append(text);
        ++count_;
        return slot.number;
      }
      if (slot.check == check && slot.length == text.size() &&
          Same(texts_.data() + slot.offset, text.data(), text.size())) {
        return slot.number;
      }
    }
  }

  /// How many distinct texts it holds.
  std::size_t size() const { return count_; }

  /// The hash of a text: its first and last eight bytes (four for a text
  /// shorter than eight: most texts are a word), its length and every
  /// eight bytes between, so that texts differing in any byte mostly
  /// differ in it.
  static std::uint64_t Hash(std::string_view text) {
    const char* at = text.data();
    const std::size_t size = text.size();
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    if (size >= 8) {
      Ends(at, size, &first, &last);
    } else if (size >= 4) {
      std::uint32_t a = 0;
      std::uint32_t b = 0;
      Ends(at, size, &a, &b);
      first = a;
      last = b;
    } else {
      for (std::size_t i = 0; i < size; ++i) {
        first = first << 8 | static_cast<unsigned char>(at[i]);
      }
    }
    std::uint64_t hash = (size * 0x9E3779B97F4A7C15ull) ^ first;
    hash = (hash ^ (hash >> 32)) * 0xff51afd7ed558ccdull;
    for (std::size_t i = 8; i + 8 < size; i += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, at + i, 8);
      hash = (hash ^ word) * 0xff51afd7ed558ccdull;
    }
    hash = (hash ^ last ^ (hash >> 29)) * 0xc4ceb9fe1a85ec53ull;
    return hash ^ (hash >> 32);
  }

 private:
  // The first and the last `Word` of a text at least that long, read at
  // once, overlapping where the text is short.
  template <typename Word>
  static void Ends(const char* at, std::size_t size, Word* first, Word* last) {
    std::memcpy(first, at, sizeof(Word));
    std::memcpy(last, at + size - sizeof(Word), sizeof(Word));
  }

  // Two texts of `size` bytes (at least one Word) alike by their ends.
  template <typename Word>
  static bool SameEnds(const char* a, const char* b, std::size_t size) {
    Word a1, a2, b1, b2;
    Ends(a, size, &a1, &a2);
    Ends(b, size, &b1, &b2);
    return a1 == b1 && a2 == b2;
  }

  // Two texts of `size` bytes alike, short ones read a word at a time.
  static bool Same(const char* a, const char* b, std::size_t size) {
    if (size > 16) return std::memcmp(a, b, size) == 0;
    if (size >= 8) return SameEnds<std::uint64_t>(a, b, size);
    if (size >= 4) return SameEnds<std::uint32_t>(a, b, size);
    for (std::size_t i = 0; i < size; ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }

  // Twice the slots (1024 at first), every text placed again.
  void Rehash();

  struct Slot {
    std::int32_t number = 0;  // 0 = empty
    std::uint32_t check = 0;
    std::uint32_t offset = 0;  // where the text lies in texts_
    std::uint32_t length = 0;
  };
  std::string texts_;  // every text once, end to end
  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

}  // namespace gedcom

#endif  // ORVANT_GEDCOM_TEXT_TABLE_H_
