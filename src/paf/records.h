// The in-memory copies of the database records, and their byte codecs.
//
// Each struct holds its record field for field, in file order, with the
// file's widths. 16-bit numbers are signed (a high byte of 128 or more gives a
// negative value); dates, blocks, sex and identifiers are copied byte for
// byte, so a record decoded and encoded again gives back its exact bytes.
// The decoders take any byte string: missing bytes read as zero, extra bytes
// are ignored, so they are safe on truncated or hostile input.
#ifndef ORVANT_PAF_RECORDS_H_
#define ORVANT_PAF_RECORDS_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "paf/record_layout.h"

namespace paf {

/// A stored date: a 24-bit number year * 4096 + month * 128 + day * 4 +
/// qualifier, most significant byte first, then a fourth byte (0 in every
/// date the program builds, ignored when a year is read).
struct EncodedDate {
  std::array<std::uint8_t, kDateSize> bytes{};

  /// The 24-bit number of bytes 0 to 2.
  std::uint32_t number() const {
    return (std::uint32_t{bytes[0]} << 16) | (std::uint32_t{bytes[1]} << 8) |
           bytes[2];
  }
  int year() const { return static_cast<int>(number() >> 12); }
  int month() const { return static_cast<int>((number() >> 7) & 0x1F); }
  int day() const { return static_cast<int>((number() >> 2) & 0x1F); }
  int qualifier() const { return static_cast<int>(number() & 0x3); }
  bool empty() const { return bytes == std::array<std::uint8_t, kDateSize>{}; }

  /// Builds the date of those fields; each is cut to its width.
  static EncodedDate FromFields(int year, int month, int day, int qualifier);

  friend bool operator==(const EncodedDate&, const EncodedDate&) = default;
};

/// The qualifier codes of a date.
inline constexpr int kQualifierBefore = 0;
inline constexpr int kQualifierAbout = 1;
inline constexpr int kQualifierPlain = 2;
inline constexpr int kQualifierAfter = 3;
/// The month code that stands for "SEE NOTE" in place of a month.
inline constexpr int kMonthSeeNote = 13;

/// Place levels 1 to 4 as name numbers.
using Place = std::array<std::int16_t, kPlaceLevels>;
using BlockBytes = std::array<std::uint8_t, kBlockBytesSize>;

/// One INDIV2.DAT record (92 bytes).
struct IndividualRecord {
  std::int16_t surnameName = 0;
  std::int16_t given1Name = 0;
  std::int16_t given2Name = 0;
  std::int16_t given3Name = 0;
  std::int16_t titleName = 0;  // 0 = no title
  char sex = '\0';             // 'M', 'F', 'D' (deleted) or as stored
  EncodedDate birthDate;
  Place birthPlace{};
  EncodedDate christeningDate;
  Place christeningPlace{};
  EncodedDate deathDate;
  Place deathPlace{};
  EncodedDate burialDate;
  Place burialPlace{};
  BlockBytes block1Bytes{};
  std::int16_t block1Value = 0;
  BlockBytes block2Bytes{};
  std::int16_t block2Value = 0;
  BlockBytes block3Bytes{};
  std::int16_t block3Value = 0;
  std::int16_t nextSiblingRin = 0;   // 0 = last child
  std::int16_t firstMarriage = 0;    // 0 = none
  std::int16_t parentsMarriage = 0;  // 0 = parents not recorded
  std::array<std::uint8_t, kAlternateIdSize> alternateId{};
  std::int16_t extraValue = 0;

  friend bool operator==(const IndividualRecord&,
                         const IndividualRecord&) = default;
};

/// One MARR2.DAT record (28 bytes).
struct MarriageRecord {
  std::int16_t husbandRin = 0;     // 0 = none
  std::int16_t wifeRin = 0;        // 0 = none
  std::int16_t firstChildRin = 0;  // 0 = no children
  std::array<std::uint8_t, kDateSize> eventDate{};
  Place eventPlace{};
  BlockBytes blockBytes{};
  std::int16_t blockValue = 0;
  std::int16_t husbandNextMarriage = 0;  // 0 = none
  std::int16_t wifeNextMarriage = 0;     // 0 = none
  char lastChar = '\0';

  friend bool operator==(const MarriageRecord&,
                         const MarriageRecord&) = default;
};

/// One NAME2.DAT record (21 bytes): a node of the search tree of texts.
struct NameRecord {
  std::int16_t beforeName = 0;  // subtree of texts sorting before; 0 = empty
  std::array<std::uint8_t, kNameTextSize> text{};
  std::int16_t afterName = 0;  // subtree of texts sorting after; 0 = empty

  friend bool operator==(const NameRecord&, const NameRecord&) = default;
};

IndividualRecord DecodeIndividual(std::string_view bytes);
MarriageRecord DecodeMarriage(std::string_view bytes);
NameRecord DecodeNameRecord(std::string_view bytes);

/// The text of a NAME2.DAT record: the bytes from offset 2 up to the first
/// NUL, trailing blanks (code 32) removed, case and leading blanks kept; NUL
/// at offset 2 gives the empty text. A text that fills all 17 bytes with no
/// NUL gives those 17 bytes: `afterName` is a link and never part of a text.
std::string NameTextOf(std::string_view recordBytes);

/// The count in the ten characters at offset 1 of a header record: leading
/// blanks skipped, digits up to the first non-digit; no digit gives 0.
/// Counts too large for 32 bits stop at 2147483647.
std::int32_t ParseHeaderCount(std::string_view headerBytes);

/// The exact bytes of a record (92, 28 or 21).
std::string EncodeIndividual(const IndividualRecord& record);
std::string EncodeMarriage(const MarriageRecord& record);
std::string EncodeNameRecord(const NameRecord& record);

/// A header record of `recordSize` bytes whose count characters hold `count`
/// right-aligned.
std::string EncodeHeader(std::int32_t count, std::size_t recordSize);

}  // namespace paf

#endif  // ORVANT_PAF_RECORDS_H_
