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

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace gedcom {

/// A key of the dense form: "@", a prefix that does not end with a digit
/// (a letter or two, mostly; it may be empty), one to nine digits without a
/// leading zero, and "@", as "@I123@" is "I" and 123.
struct DenseKey {
  std::string_view prefix;  // a view into the key
  std::int64_t number = 0;
};

/// `key` split into its prefix and number, or nothing when it is not of
/// the dense form: how the first such key of a table is read.
std::optional<DenseKey> SplitDenseKey(std::string_view key);

/// The number of `key` when it is of the dense form with the prefix
/// `prefix`, or -1: how every later key is read, since a table's dense keys
/// share their prefix. Asked for every pointer of a file, so it is inline;
/// it gives what SplitDenseKey gives, read forwards after the prefix (a
/// prefix never ends with a digit, so the digits start right after it).
inline std::int64_t DenseKeyNumber(std::string_view key,
                                   std::string_view prefix) {
  const std::size_t size = key.size();
  const std::size_t from = prefix.size() + 1;
  if (size < from + 2 || key[0] != '@' || key[size - 1] != '@') return -1;
  // A prefix is a letter or two: compared in place.
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (key[i + 1] != prefix[i]) return -1;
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
  /// The number of a key of the dense form with the table's prefix, or -1.
  /// The first key added of that form sets the prefix.
  std::int64_t DenseNumber(std::string_view key) const {
    return prefix_.data() == nullptr ? -1 : DenseKeyNumber(key, prefix_);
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
