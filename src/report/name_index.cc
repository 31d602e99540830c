#include "report/name_index.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace report {
namespace {

constexpr std::int32_t kHandle = 1;

bool Valid(const NameArray& array, std::int32_t handle) {
  return handle > 0 && array.arrayHandle == handle;
}

}  // namespace

std::int32_t CreateNameArray(NameArray& array, std::int32_t elementCount,
                             std::int16_t elementLength, NameStorage storage,
                             std::string_view initial) {
  if (array.arrayHandle > 0) return -4;
  if (elementLength <= 0 || storage != NameStorage::kOrdinaryMemory) return -2;
  if (elementCount < 0) return -1;
  std::uint64_t bytes = static_cast<std::uint64_t>(elementCount) *
                        static_cast<std::uint64_t>(elementLength);
  if (bytes > std::numeric_limits<std::size_t>::max() / 2) return -1;
  std::string element(initial.substr(0, elementLength));
  element.resize(elementLength, ' ');
  try {
    array.storage.assign(bytes, ' ');
  } catch (const std::bad_alloc&) {
    array.storage.clear();
    return -1;
  } catch (const std::length_error&) {
    array.storage.clear();
    return -1;
  }
  // The first element, then copies of what is filled already, doubling.
  if (bytes > 0 && element.find_first_not_of(' ') != std::string::npos) {
    char* elements = array.storage.data();
    std::memcpy(elements, element.data(), element.size());
    for (std::size_t filled = element.size(); filled < bytes; filled *= 2) {
      std::memcpy(elements + filled, elements,
                  std::min<std::size_t>(filled, bytes - filled));
    }
  }
  array.elementCount = elementCount;
  array.elementLength = elementLength;
  array.arrayHandle = kHandle;
  return kHandle;
}

std::int32_t PutNameEntry(NameArray& array, std::int32_t handle,
                          std::int32_t index, std::string_view entry) {
  if (!Valid(array, handle)) return -1;
  if (index < 0 || index >= array.elementCount) return -2;
  char* element = array.storage.data() +
                  static_cast<std::size_t>(index) * array.elementLength;
  std::size_t length = std::min<std::size_t>(entry.size(), array.elementLength);
  std::memcpy(element, entry.data(), length);
  std::memset(element + length, 0, array.elementLength - length);
  return 0;
}

std::int32_t GetNameEntry(const NameArray& array, std::int32_t handle,
                          std::int32_t index, std::string* entry) {
  if (!Valid(array, handle)) return -1;
  if (index < 0 || index >= array.elementCount) return -2;
  const char* element = array.storage.data() +
                        static_cast<std::size_t>(index) * array.elementLength;
  entry->assign(element, array.elementLength);
  return 0;
}

std::int32_t SortNameArray(NameArray& array, std::int32_t handle,
                           std::int32_t first, std::int32_t last, int keyStart,
                           int keyLength, SortKeyType /*type*/,
                           SortDirection direction, SortCase letterCase) {
  if (!Valid(array, handle)) return -1;
  if (keyStart < 0 || keyLength <= 0 ||
      keyStart + keyLength > array.elementLength ||
      letterCase != SortCase::kExact) {
    return -1;
  }
  if (last >= array.elementCount) last = array.elementCount - 1;
  if (first < 0 || last < first) return -4;

  // Sort small items that carry the first 24 key bytes as three numbers of
  // the same order (names that share a surname and a first given name are
  // told apart there), so most comparisons never touch the 80-byte entries,
  // then move the elements into the sorted order in place. Equal keys keep
  // their order (the element number decides between them), as a stable sort
  // would leave them.
  const std::size_t length = array.elementLength;
  char* const base = array.storage.data();
  auto element = [&](std::int32_t index) {
    return base + static_cast<std::size_t>(index) * length;
  };
  auto key = [&](std::int32_t index) {
    return reinterpret_cast<const unsigned char*>(element(index) + keyStart);
  };
  // Key bytes from .. from + 7 as one number: the first byte most
  // significant, bytes past the key zero.
  auto word = [&](const unsigned char* bytes, int from) {
    std::uint64_t value = 0;
    for (int i = from; i < from + 8; ++i) {
      value = (value << 8) | (i < keyLength ? bytes[i] : 0u);
    }
    return value;
  };
  struct Item {
    std::uint64_t head[3];
    std::int32_t index;
  };
  std::vector<Item> items;
  std::vector<char> held;
  const std::size_t count = static_cast<std::size_t>(last - first) + 1;
  try {
    items.resize(count);
    held.resize(length);
  } catch (const std::bad_alloc&) {
    return -2;
  }
  // The items are laid out by the first key byte first (a counting pass),
  // so the sort proper only orders names that begin alike.
  const bool ascending = direction == SortDirection::kAscending;
  auto bucket = [&](std::int32_t index) {
    unsigned lead = key(index)[0];
    return ascending ? lead : 255 - lead;
  };
  std::size_t bucketStart[257] = {};
  for (std::int32_t index = first; index <= last; ++index) {
    ++bucketStart[bucket(index) + 1];
  }
  for (int b = 0; b < 256; ++b) bucketStart[b + 1] += bucketStart[b];
  std::size_t bucketFill[256];
  std::copy(bucketStart, bucketStart + 256, bucketFill);
  for (std::int32_t index = first; index <= last; ++index) {
    const unsigned char* bytes = key(index);
    items[bucketFill[bucket(index)]++] = {
        {word(bytes, 0), word(bytes, 8), word(bytes, 16)}, index};
  }
  auto before = [&](const Item& a, const Item& b) {
    int compared = 0;
    if (a.head[0] != b.head[0]) {
      compared = a.head[0] < b.head[0] ? -1 : 1;
    } else if (a.head[1] != b.head[1]) {
      compared = a.head[1] < b.head[1] ? -1 : 1;
    } else if (a.head[2] != b.head[2]) {
      compared = a.head[2] < b.head[2] ? -1 : 1;
    } else if (keyLength > 24) {
      compared = std::memcmp(key(a.index) + 24, key(b.index) + 24,
                             static_cast<std::size_t>(keyLength) - 24);
    }
    if (compared == 0) return a.index < b.index;
    return ascending ? compared < 0 : compared > 0;
  };
  for (int b = 0; b < 256; ++b) {
    std::sort(items.begin() + static_cast<std::ptrdiff_t>(bucketStart[b]),
              items.begin() + static_cast<std::ptrdiff_t>(bucketStart[b + 1]),
              before);
  }
  // Place p of the range takes element items[p].index. Each cycle of that
  // permutation is followed once: the first element of the cycle is held
  // aside, every other one moves straight to its place, and a place that is
  // done gets the index -1.
  for (std::size_t start = 0; start < count; ++start) {
    std::int32_t from = items[start].index;
    if (from < 0) continue;
    const auto startIndex = static_cast<std::int32_t>(first + start);
    if (from == startIndex) {
      items[start].index = -1;
      continue;
    }
    std::memcpy(held.data(), element(startIndex), length);
    std::size_t place = start;
    while (from != startIndex) {
      std::memcpy(element(first + static_cast<std::int32_t>(place)),
                  element(from), length);
      items[place].index = -1;
      place = static_cast<std::size_t>(from - first);
      from = items[place].index;
    }
    std::memcpy(element(first + static_cast<std::int32_t>(place)), held.data(),
                length);
    items[place].index = -1;
  }
  return 0;
}

void ReleaseNameArray(NameArray& array, std::int32_t handle) {
  if (!Valid(array, handle)) return;
  array.storage.clear();
  array.storage.shrink_to_fit();
  array.elementCount = 0;
  array.elementLength = 0;
  array.arrayHandle = 0;
}

std::string NameEntryOf(std::string_view indexLine) {
  char entry[kNameEntryLength];
  FillNameEntry(indexLine, entry);
  return std::string(entry, sizeof entry);
}

void FillNameEntry(std::string_view indexLine,
                   char (&entry)[kNameEntryLength]) {
  std::size_t length =
      std::min<std::size_t>(indexLine.size(), kNameEntryLength - 1);
  if (length > 0) std::memcpy(entry, indexLine.data(), length);
  std::memset(entry + length, ' ', kNameEntryLength - 1 - length);
  entry[kNameEntryLength - 1] = '\0';
}

std::string IndexLineOf(std::string_view entry) {
  return std::string(IndexLineView(entry));
}

std::string_view IndexLineView(std::string_view entry) {
  // An entry ends in dozens of blanks: eight bytes at a time are passed over
  // while all of them are blanks or NULs (the two bytes that are zero once
  // bit 5 is cleared), then byte by byte.
  std::size_t end = entry.size();
  while (end >= 8) {
    std::uint64_t word;
    std::memcpy(&word, entry.data() + end - 8, 8);
    if ((word & 0xDFDFDFDFDFDFDFDFu) != 0) break;
    end -= 8;
  }
  while (end > 0 && (entry[end - 1] == ' ' || entry[end - 1] == '\0')) --end;
  return entry.substr(0, end);
}

std::string SortErrorMessage(std::int32_t code) {
  switch (code) {
    case -1:
      return "Array unsuitable for sorting.";
    case -2:
      return "Not enough memory.";
    case -3:
      return "Insufficient workspace allocated.";
    case -4:
      return "Arrary bounds error.";
    default:
      return "Unidentified error in sorting.";
  }
}

}  // namespace report
