// The NameArray: fixed-length name entries in which the index of names is
// collected and sorted.
//
// The session owns one NameArray descriptor for the whole run and lends it to
// every report; the report creates the array, fills it from OV.IDX, sorts it,
// reads it back and releases it. One array exists at a time. The operations
// answer with the negative codes listed below instead of failing in any other
// way; entry 0 is allocated but not used by the report.
#ifndef ORVANT_REPORT_NAME_INDEX_H_
#define ORVANT_REPORT_NAME_INDEX_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace report {

/// An index entry: the index line cut or blank-filled to 79 bytes, then NUL.
inline constexpr int kNameEntryLength = 80;

enum class NameStorage {
  kOrdinaryMemory,
  kExpandedMemory,  // not available on this system: creation answers -2
};

/// The descriptor the session lends to each report. Its fields are the
/// parameters of the last operation and the array itself.
struct NameArray {
  std::int32_t arrayHandle = 0;  // positive while an array exists
  std::int32_t elementCount = 0;
  std::int16_t elementLength = 0;
  std::vector<char> storage;  // elementCount * elementLength bytes
};

/// Creates the array with every element a copy of `initial` (cut or
/// blank-filled to the element length). Gives the positive handle, or -1 (the
/// array does not fit), -2 (unsuitable element length or storage), -3 (the
/// storage cannot be filled), -4 (an array exists already).
std::int32_t CreateNameArray(NameArray& array, std::int32_t elementCount,
                             std::int16_t elementLength, NameStorage storage,
                             std::string_view initial);
/// Copies `entry` (cut or NUL-filled to the element length) into element
/// `index`: 0, or -1 (no such array), -2 (index outside the array), -3.
std::int32_t PutNameEntry(NameArray& array, std::int32_t handle,
                          std::int32_t index, std::string_view entry);
/// Copies element `index` into *entry; codes as PutNameEntry.
std::int32_t GetNameEntry(const NameArray& array, std::int32_t handle,
                          std::int32_t index, std::string* entry);

enum class SortKeyType { kText };
enum class SortDirection { kAscending, kDescending };
enum class SortCase { kExact, kIgnoreCase };

/// Sorts elements first .. last by the key bytes compared as unsigned values.
/// A last index at or past the end is lowered to the last element. Gives 0,
/// or -1 (no such array or an unusable key), -4 (last below first).
std::int32_t SortNameArray(NameArray& array, std::int32_t handle,
                           std::int32_t first, std::int32_t last, int keyStart,
                           int keyLength, SortKeyType type,
                           SortDirection direction, SortCase letterCase);
/// Frees the storage; the handle is no longer valid.
void ReleaseNameArray(NameArray& array, std::int32_t handle);

/// The name entry of an index line: cut or blank-filled to 79 bytes, then NUL.
std::string NameEntryOf(std::string_view indexLine);
/// The same into `entry`, without a string of its own.
void FillNameEntry(std::string_view indexLine, char (&entry)[kNameEntryLength]);
/// The index line of an entry: trailing blanks and NUL bytes removed.
std::string IndexLineOf(std::string_view entry);
/// The same as a part of `entry`.
std::string_view IndexLineView(std::string_view entry);

/// The message shown when the sort answers `code`.
std::string SortErrorMessage(std::int32_t code);

}  // namespace report

#endif  // ORVANT_REPORT_NAME_INDEX_H_
