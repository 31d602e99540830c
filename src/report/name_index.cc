#include "report/name_index.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <numeric>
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
  for (std::int32_t i = 0; i < elementCount; ++i) {
    std::memcpy(
        array.storage.data() + static_cast<std::size_t>(i) * elementLength,
        element.data(), element.size());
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

  // Sort a list of element numbers, then lay the elements out in that order:
  // each 80-byte entry moves once, however many comparisons the sort makes.
  const std::size_t length = array.elementLength;
  const char* base = array.storage.data();
  std::vector<std::int32_t> order;
  std::vector<char> sorted;
  try {
    order.resize(static_cast<std::size_t>(last - first) + 1);
    sorted.resize(order.size() * length);
  } catch (const std::bad_alloc&) {
    return -2;
  }
  std::iota(order.begin(), order.end(), first);
  auto key = [&](std::int32_t index) {
    return reinterpret_cast<const unsigned char*>(base + index * length +
                                                  keyStart);
  };
  std::stable_sort(
      order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
        int compared = std::memcmp(key(a), key(b), keyLength);
        return direction == SortDirection::kAscending ? compared < 0
                                                      : compared > 0;
      });
  for (std::size_t i = 0; i < order.size(); ++i) {
    std::memcpy(sorted.data() + i * length, base + order[i] * length, length);
  }
  std::memcpy(array.storage.data() + static_cast<std::size_t>(first) * length,
              sorted.data(), sorted.size());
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
  std::string entry(indexLine.substr(0, kNameEntryLength - 1));
  entry.resize(kNameEntryLength - 1, ' ');
  entry.push_back('\0');
  return entry;
}

std::string IndexLineOf(std::string_view entry) {
  std::size_t end = entry.size();
  while (end > 0 && (entry[end - 1] == ' ' || entry[end - 1] == '\0')) --end;
  return std::string(entry.substr(0, end));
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
