// Cross-references ("@I123@") to record numbers, for resolving the pointers
// of a file, which for a file of a million persons are millions.
//
// Most files number their records as a letter prefix and a decimal number
// ("@I1@", "@I2@", ...): such a key goes to a plain array by its number,
// whose look-ups touch memory in about the order of the file; the array
// grows with the keys, as long as their numbers stay within a few times the
// count of such keys. Any other key goes to a hash table of views into the
// file's bytes, with open addressing.
#ifndef ORVANT_GEDCOM_XREF_TABLE_H_
#define ORVANT_GEDCOM_XREF_TABLE_H_

#include <cstdint>
#include <string_view>
#include <vector>

namespace gedcom {

class XrefTable {
 public:
  /// Adds `xref` (which must outlive the table) with `number` (not 0);
  /// false when it is there already (the first number stays).
  bool Insert(std::string_view xref, std::int32_t number);
  /// The number of `xref`, or 0 when it is not there. (Asked for every
  /// pointer of a file, so the dense form is told inline.)
  std::int32_t Find(std::string_view xref) const {
    if (const std::int64_t value = DenseNumber(xref);
        value >= 0 && value < static_cast<std::int64_t>(dense_.size())) {
      if (const std::int32_t number = dense_[static_cast<std::size_t>(value)]) {
        return number;
      }
      if (size_ == 0) return 0;
    }
    return FindHashed(xref);
  }
  /// Room for keys of the dense form numbered up to about `count`, so that
  /// the array does not move as it grows.
  void Reserve(std::size_t count) { dense_.reserve(count); }

 private:
  struct Slot {
    std::string_view key;
    std::int32_t number = 0;  // 0 = empty slot
  };
  static std::uint64_t Hash(std::string_view key);
  bool InsertHashed(std::string_view xref, std::int32_t number);
  void Rehash(std::size_t capacity);
  /// The number part of a key of the dense form with the table's prefix, or
  /// -1. The first key added of that form sets the prefix.
  std::int64_t DenseNumber(std::string_view key) const {
    // Read forwards after the table's prefix: as SplitDense reads the key,
    // since a prefix never ends with a digit.
    const std::size_t size = key.size();
    const std::size_t from = prefix_.size() + 1;
    if (prefix_.data() == nullptr || size < from + 2 || key[0] != '@' ||
        key[size - 1] != '@') {
      return -1;
    }
    // A prefix is a letter or two: compared in place.
    for (std::size_t i = 0; i < prefix_.size(); ++i) {
      if (key[i + 1] != prefix_[i]) return -1;
    }
    const std::size_t length = size - 1 - from;
    if (length > 9 || (key[from] == '0' && length > 1)) return -1;
    std::int64_t value = 0;
    for (std::size_t i = from; i < size - 1; ++i) {
      const auto digit = static_cast<unsigned char>(key[i] - '0');
      if (digit > 9) return -1;
      value = value * 10 + digit;
    }
    return value;
  }
  std::int32_t FindHashed(std::string_view xref) const;

  std::string_view prefix_;  // e.g. "I" of "@I1@"; no data until set
  std::vector<std::int32_t> dense_;
  std::size_t denseCount_ = 0;

  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};

}  // namespace gedcom

#endif  // ORVANT_GEDCOM_XREF_TABLE_H_
