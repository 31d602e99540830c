#include "gedcom/xref_table.h"

#include <algorithm>

#include "platform/memory.h"

namespace gedcom {

std::uint64_t XrefTable::Hash(std::string_view key) {
  // FNV-1a, then a final mix so the low bits (the slot) depend on all.
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : key) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  hash ^= hash >> 29;
  hash *= 0xbf58476d1ce4e5b9ull;
  return hash ^ (hash >> 32);
}

void XrefTable::Rehash(std::size_t capacity) {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(capacity, Slot{});
  size_ = 0;
  for (const Slot& slot : old) {
    if (slot.number != 0) InsertHashed(slot.key, slot.number);
  }
}

std::optional<DenseKey> SplitDenseKey(std::string_view key) {
  // The digits before the closing "@", found from the back; the prefix is
  // what stands before them.
  std::size_t digits = key.size() < 2 ? 1 : key.size() - 1;
  while (digits > 1 && static_cast<unsigned char>(key[digits - 1] - '0') <= 9) {
    --digits;
  }
  const std::string_view prefix =
      key.substr(std::min<std::size_t>(1, key.size()), digits - 1);
  const std::int64_t number = DenseKeyNumber(key, prefix);
  if (number < 0) return std::nullopt;
  return DenseKey{prefix, number};
}

namespace {

// The dense array holds numbers up to this many times the count of its
// keys (and a first stretch whatever the count); a key beyond goes to the
// hash.
constexpr std::int64_t kDenseSpread = 4;
constexpr std::int64_t kDenseStart = 4096;

}  // namespace

bool XrefTable::Insert(std::string_view xref, std::int32_t number) {
  std::int64_t value = DenseNumber(xref);
  if (value < 0 && prefix_.data() == nullptr) {
    // The first key of the dense form sets the prefix.
    if (const std::optional<DenseKey> key = SplitDenseKey(xref)) {
      prefix_ = key->prefix;
      value = key->number;
    }
  }
  const auto count = static_cast<std::int64_t>(denseCount_);
  if (value >= 0 && value < kDenseSpread * count + kDenseStart) {
    if (value >= static_cast<std::int64_t>(dense_.size())) {
      const std::size_t size =
          std::max(static_cast<std::size_t>(value) + 1, dense_.size() * 2);
      // Within the room reserved, the zeros of the new part are written at
      // once: their pages are made ready together.
      if (size <= dense_.capacity()) {
        platform::PrepareForWriting(
            dense_.data() + dense_.size(),
            (size - dense_.size()) * sizeof(std::int32_t));
      }
      dense_.resize(size);
    }
    std::int32_t& slot = dense_[static_cast<std::size_t>(value)];
    // The key may have come to the hash before the array reached it.
    if (slot != 0 || (size_ != 0 && FindHashed(xref) != 0)) return false;
    slot = number;
    ++denseCount_;
    return true;
  }
  return InsertHashed(xref, number);
}

bool XrefTable::InsertHashed(std::string_view xref, std::int32_t number) {
  if ((size_ + 1) * 2 > slots_.size()) {
    Rehash(slots_.empty() ? 16 : slots_.size() * 2);
  }
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = Hash(xref) & mask;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (slot.number == 0) {
      slot = Slot{xref, number};
      ++size_;
      return true;
    }
    if (slot.key == xref) return false;
  }
}

std::int32_t XrefTable::FindHashed(std::string_view xref) const {
  if (slots_.empty()) return 0;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = Hash(xref) & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.number == 0) return 0;
    if (slot.key == xref) return slot.number;
  }
}

}  // namespace gedcom
