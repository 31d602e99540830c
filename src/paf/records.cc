/*
 * Converts database records between file bytes and structs. Each decoder pulls fields through a
 * FieldReader and its encoder puts them back through a FieldWriter at the same offsets from
 * record_layout.h, so a field changed on one side must change on the other. Text and header counts
 * have their own functions, since they are characters, not binary numbers.
 */
#include "paf/records.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "paf/little_endian.h"

namespace paf {
namespace {

// Reads fields out of a record's bytes; positions past the end read as 0,
// so a short record decodes as if zero-filled.
class FieldReader {
 public:
  explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}

  // The cast to an unsigned byte keeps values above 127 from turning negative where char is
  // signed.
  std::uint8_t Byte(std::size_t offset) const {
    return offset < bytes_.size() ? static_cast<std::uint8_t>(bytes_[offset])
                                  : 0;
  }
  // Bytes FE FF give -2. If the record ends between the two bytes, the high one reads as 0.
  std::int16_t Int16(std::size_t offset) const {
    return static_cast<std::int16_t>(
        LittleEndian16(Byte(offset), Byte(offset + 1)));
  }
  template <std::size_t N>
  std::array<std::uint8_t, N> Bytes(std::size_t offset) const {
    std::array<std::uint8_t, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = Byte(offset + i);
    return out;
  }
  // Levels lie two bytes apart: for a place at offset 15 they start at 15, 17, 19 and 21.
  Place PlaceAt(std::size_t offset) const {
    Place place{};
    for (std::size_t i = 0; i < kPlaceLevels; ++i) {
      place[i] = Int16(offset + 2 * i);
    }
    return place;
  }
  EncodedDate DateAt(std::size_t offset) const {
    return EncodedDate{Bytes<kDateSize>(offset)};
  }

 private:
  // A view, so the record's bytes must outlive the reader.
  std::string_view bytes_;
};

// Fills a record of fixed size, the counterpart of FieldReader. Unlike the reader it does not
// check positions: each offset, with the width of its field, must lie inside the size given to the
// constructor.
class FieldWriter {
 public:
  explicit FieldWriter(std::size_t size) : bytes_(size, '\0') {}

  void Byte(std::size_t offset, std::uint8_t value) {
    bytes_[offset] = static_cast<char>(value);
  }
  void Int16(std::size_t offset, std::int16_t value) {
    // Goes through the unsigned type so that the shift brings in no sign bits: -2 becomes FFFE and
    // is stored as FE FF.
    auto bits = static_cast<std::uint16_t>(value);
    Byte(offset, static_cast<std::uint8_t>(bits & 0xFF));
    Byte(offset + 1, static_cast<std::uint8_t>(bits >> 8));
  }
  template <std::size_t N>
  void Bytes(std::size_t offset, const std::array<std::uint8_t, N>& values) {
    for (std::size_t i = 0; i < N; ++i) Byte(offset + i, values[i]);
  }
  void PlaceAt(std::size_t offset, const Place& place) {
    for (std::size_t i = 0; i < kPlaceLevels; ++i) {
      Int16(offset + 2 * i, place[i]);
    }
  }
  // Moves the bytes out, so it is the last call on a writer.
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

}  // namespace

EncodedDate EncodedDate::FromFields(int year, int month, int day,
                                    int qualifier) {
  // The masks keep an oversized field out of its neighbours, but they wrap it: day 40 becomes 8
  // and year 5000 becomes 904. A caller that wants 0 instead must check the range first. 12
  // January 1900, plain, gives 1900 * 4096 + 128 + 48 + 2 = 76C0B2.
  std::uint32_t n = (static_cast<std::uint32_t>(year) & 0xFFF) << 12 |
                    (static_cast<std::uint32_t>(month) & 0x1F) << 7 |
                    (static_cast<std::uint32_t>(day) & 0x1F) << 2 |
                    (static_cast<std::uint32_t>(qualifier) & 0x3);
  EncodedDate date;
  // Most significant byte first, unlike the 16-bit numbers of the record, so comparing bytes 0 to
  // 2 in order also compares the dates by year, month and day.
  date.bytes = {static_cast<std::uint8_t>(n >> 16),
                static_cast<std::uint8_t>((n >> 8) & 0xFF),
                static_cast<std::uint8_t>(n & 0xFF), 0};
  return date;
}

// Values are taken as stored, with no check that a link points to an existing record or that the
// sex is a known letter.
IndividualRecord DecodeIndividual(std::string_view bytes) {
  namespace o = individual_offset;
  FieldReader in(bytes);
  IndividualRecord r;
  r.surnameName = in.Int16(o::kSurnameName);
  r.given1Name = in.Int16(o::kGiven1Name);
  r.given2Name = in.Int16(o::kGiven2Name);
  r.given3Name = in.Int16(o::kGiven3Name);
  r.titleName = in.Int16(o::kTitleName);
  r.sex = static_cast<char>(in.Byte(o::kSex));
  r.birthDate = in.DateAt(o::kBirthDate);
  r.birthPlace = in.PlaceAt(o::kBirthPlace);
  r.christeningDate = in.DateAt(o::kChristeningDate);
  r.christeningPlace = in.PlaceAt(o::kChristeningPlace);
  r.deathDate = in.DateAt(o::kDeathDate);
  r.deathPlace = in.PlaceAt(o::kDeathPlace);
  r.burialDate = in.DateAt(o::kBurialDate);
  r.burialPlace = in.PlaceAt(o::kBurialPlace);
  r.block1Bytes = in.Bytes<kBlockBytesSize>(o::kBlock1Bytes);
  r.block1Value = in.Int16(o::kBlock1Value);
  r.block2Bytes = in.Bytes<kBlockBytesSize>(o::kBlock2Bytes);
  r.block2Value = in.Int16(o::kBlock2Value);
  r.block3Bytes = in.Bytes<kBlockBytesSize>(o::kBlock3Bytes);
  r.block3Value = in.Int16(o::kBlock3Value);
  r.nextSiblingRin = in.Int16(o::kNextSiblingRin);
  r.firstMarriage = in.Int16(o::kFirstMarriage);
  r.parentsMarriage = in.Int16(o::kParentsMarriage);
  r.alternateId = in.Bytes<kAlternateIdSize>(o::kAlternateId);
  r.extraValue = in.Int16(o::kExtraValue);
  return r;
}

MarriageRecord DecodeMarriage(std::string_view bytes) {
  namespace o = marriage_offset;
  FieldReader in(bytes);
  MarriageRecord r;
  r.husbandRin = in.Int16(o::kHusbandRin);
  r.wifeRin = in.Int16(o::kWifeRin);
  r.firstChildRin = in.Int16(o::kFirstChildRin);
  // Kept as a plain byte array, not an EncodedDate; DateYearText has an overload for this shape.
  r.eventDate = in.Bytes<kDateSize>(o::kEventDate);
  r.eventPlace = in.PlaceAt(o::kEventPlace);
  r.blockBytes = in.Bytes<kBlockBytesSize>(o::kBlockBytes);
  r.blockValue = in.Int16(o::kBlockValue);
  r.husbandNextMarriage = in.Int16(o::kHusbandNextMarriage);
  r.wifeNextMarriage = in.Int16(o::kWifeNextMarriage);
  r.lastChar = static_cast<char>(in.Byte(o::kLastChar));
  return r;
}

NameRecord DecodeNameRecord(std::string_view bytes) {
  FieldReader in(bytes);
  NameRecord r;
  r.beforeName = in.Int16(name_offset::kBeforeName);
  // All 17 bytes are kept, even those after a NUL, so that encoding restores them; NameTextOf
  // extracts the readable text.
  r.text = in.Bytes<kNameTextSize>(name_offset::kText);
  r.afterName = in.Int16(name_offset::kAfterName);
  return r;
}

std::string NameTextOf(std::string_view recordBytes) {
  // Only the 17 text bytes are looked at: a text that fills them has no NUL
  // of its own, and the link that follows must not be read as letters.
  std::string text;
  for (std::size_t i = 0; i < kNameTextSize; ++i) {
    std::size_t at = name_offset::kText + i;
    // The size check comes first, so a record cut short ends the text like a NUL would.
    if (at >= recordBytes.size() || recordBytes[at] == '\0') break;
    text.push_back(recordBytes[at]);
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::int32_t ParseHeaderCount(std::string_view headerBytes) {
  // The field ends before byte 11, or earlier in a short input. For an empty input `end` is 0 and
  // `at` is 1, so neither loop runs and the count is 0.
  std::size_t end =
      std::min(headerBytes.size(), kHeaderCountOffset + kHeaderCountWidth);
  std::size_t at = kHeaderCountOffset;
  while (at < end && headerBytes[at] == ' ') ++at;
  // Held in 64 bits because ten digits can reach 9999999999, beyond a 32-bit number; the limit is
  // applied after each digit, before the final cast.
  std::int64_t count = 0;
  for (; at < end && headerBytes[at] >= '0' && headerBytes[at] <= '9'; ++at) {
    count = count * 10 + (headerBytes[at] - '0');
    count =
        std::min<std::int64_t>(count, std::numeric_limits<std::int32_t>::max());
  }
  return static_cast<std::int32_t>(count);
}

// The fields cover bytes 0 to 91 without a gap, so no byte of the record is left at its initial
// zero by omission.
std::string EncodeIndividual(const IndividualRecord& r) {
  namespace o = individual_offset;
  FieldWriter out(kIndividualRecordSize);
  out.Int16(o::kSurnameName, r.surnameName);
  out.Int16(o::kGiven1Name, r.given1Name);
  out.Int16(o::kGiven2Name, r.given2Name);
  out.Int16(o::kGiven3Name, r.given3Name);
  out.Int16(o::kTitleName, r.titleName);
  out.Byte(o::kSex, static_cast<std::uint8_t>(r.sex));
  out.Bytes(o::kBirthDate, r.birthDate.bytes);
  out.PlaceAt(o::kBirthPlace, r.birthPlace);
  out.Bytes(o::kChristeningDate, r.christeningDate.bytes);
  out.PlaceAt(o::kChristeningPlace, r.christeningPlace);
  out.Bytes(o::kDeathDate, r.deathDate.bytes);
  out.PlaceAt(o::kDeathPlace, r.deathPlace);
  out.Bytes(o::kBurialDate, r.burialDate.bytes);
  out.PlaceAt(o::kBurialPlace, r.burialPlace);
  out.Bytes(o::kBlock1Bytes, r.block1Bytes);
  out.Int16(o::kBlock1Value, r.block1Value);
  out.Bytes(o::kBlock2Bytes, r.block2Bytes);
  out.Int16(o::kBlock2Value, r.block2Value);
  out.Bytes(o::kBlock3Bytes, r.block3Bytes);
  out.Int16(o::kBlock3Value, r.block3Value);
  out.Int16(o::kNextSiblingRin, r.nextSiblingRin);
  out.Int16(o::kFirstMarriage, r.firstMarriage);
  out.Int16(o::kParentsMarriage, r.parentsMarriage);
  out.Bytes(o::kAlternateId, r.alternateId);
  out.Int16(o::kExtraValue, r.extraValue);
  return out.Take();
}

std::string EncodeMarriage(const MarriageRecord& r) {
  namespace o = marriage_offset;
  FieldWriter out(kMarriageRecordSize);
  out.Int16(o::kHusbandRin, r.husbandRin);
  out.Int16(o::kWifeRin, r.wifeRin);
  out.Int16(o::kFirstChildRin, r.firstChildRin);
  out.Bytes(o::kEventDate, r.eventDate);
  out.PlaceAt(o::kEventPlace, r.eventPlace);
  out.Bytes(o::kBlockBytes, r.blockBytes);
  out.Int16(o::kBlockValue, r.blockValue);
  out.Int16(o::kHusbandNextMarriage, r.husbandNextMarriage);
  out.Int16(o::kWifeNextMarriage, r.wifeNextMarriage);
  // This byte at offset 27 completes the 28-byte record.
  out.Byte(o::kLastChar, static_cast<std::uint8_t>(r.lastChar));
  return out.Take();
}

std::string EncodeNameRecord(const NameRecord& r) {
  FieldWriter out(kNameRecordSize);
  out.Int16(name_offset::kBeforeName, r.beforeName);
  // Copied as is: a shorter text must already be padded by the caller.
  out.Bytes(name_offset::kText, r.text);
  out.Int16(name_offset::kAfterName, r.afterName);
  return out.Take();
}

std::string EncodeHeader(std::int32_t count, std::size_t recordSize) {
  // At least 11 bytes long whatever `recordSize` is, so the copy below fits; the resize at the end
  // then cuts or keeps it.
  std::string header(
      std::max(recordSize, kHeaderCountOffset + kHeaderCountWidth), '\0');
  header[0] = ' ';
  // A negative count is written as 0, since ParseHeaderCount does not read a minus sign.
  std::string digits = std::to_string(std::max<std::int32_t>(count, 0));
  // Count 3 gives nine blanks and "3", so the digit lands on byte 10. A 32-bit count has at most
  // ten digits and so fits the field whole.
  std::string field(
      kHeaderCountWidth - std::min(digits.size(), kHeaderCountWidth), ' ');
  field += digits.substr(0, kHeaderCountWidth);
  std::memcpy(header.data() + kHeaderCountOffset, field.data(), field.size());
  header.resize(recordSize);
  return header;
}

}  // namespace paf
