// The byte layout of the three database files, in one place.
//
// Each file is a plain run of fixed-length records. Record 1 is a header;
// entity number n (RIN, marriage number, name number) is record n + 1, which
// starts at byte n * record size. 16-bit numbers are little-endian and signed.
// docs/record_layouts.md describes the same bytes in prose.
#ifndef ORVANT_PAF_RECORD_LAYOUT_H_
#define ORVANT_PAF_RECORD_LAYOUT_H_

#include <cstddef>

namespace paf {

inline constexpr char kIndividualFileName[] = "INDIV2.DAT";
inline constexpr char kMarriageFileName[] = "MARR2.DAT";
inline constexpr char kNameFileName[] = "NAME2.DAT";

inline constexpr std::size_t kIndividualRecordSize = 92;
inline constexpr std::size_t kMarriageRecordSize = 28;
inline constexpr std::size_t kNameRecordSize = 21;

/// The largest number a 16-bit link can hold.
inline constexpr int kMaxEntityNumber = 32767;

// Header record of INDIV2.DAT and MARR2.DAT: the count as decimal text.
inline constexpr std::size_t kHeaderCountOffset = 1;
inline constexpr std::size_t kHeaderCountWidth = 10;

inline constexpr std::size_t kDateSize = 4;
inline constexpr std::size_t kPlaceLevels = 4;
inline constexpr std::size_t kPlaceSize = 2 * kPlaceLevels;
inline constexpr std::size_t kBlockBytesSize = 3;
inline constexpr std::size_t kAlternateIdSize = 10;
inline constexpr std::size_t kNameTextSize = 17;

namespace individual_offset {
inline constexpr std::size_t kSurnameName = 0;
inline constexpr std::size_t kGiven1Name = 2;
inline constexpr std::size_t kGiven2Name = 4;
inline constexpr std::size_t kGiven3Name = 6;
inline constexpr std::size_t kTitleName = 8;
inline constexpr std::size_t kSex = 10;
inline constexpr std::size_t kBirthDate = 11;
inline constexpr std::size_t kBirthPlace = 15;
inline constexpr std::size_t kChristeningDate = 23;
inline constexpr std::size_t kChristeningPlace = 27;
inline constexpr std::size_t kDeathDate = 35;
inline constexpr std::size_t kDeathPlace = 39;
inline constexpr std::size_t kBurialDate = 47;
inline constexpr std::size_t kBurialPlace = 51;
inline constexpr std::size_t kBlock1Bytes = 59;
inline constexpr std::size_t kBlock1Value = 62;
inline constexpr std::size_t kBlock2Bytes = 64;
inline constexpr std::size_t kBlock2Value = 67;
inline constexpr std::size_t kBlock3Bytes = 69;
inline constexpr std::size_t kBlock3Value = 72;
inline constexpr std::size_t kNextSiblingRin = 74;
inline constexpr std::size_t kFirstMarriage = 76;
inline constexpr std::size_t kParentsMarriage = 78;
inline constexpr std::size_t kAlternateId = 80;
inline constexpr std::size_t kExtraValue = 90;
}  // namespace individual_offset

namespace marriage_offset {
inline constexpr std::size_t kHusbandRin = 0;
inline constexpr std::size_t kWifeRin = 2;
inline constexpr std::size_t kFirstChildRin = 4;
inline constexpr std::size_t kEventDate = 6;
inline constexpr std::size_t kEventPlace = 10;
inline constexpr std::size_t kBlockBytes = 18;
inline constexpr std::size_t kBlockValue = 21;
inline constexpr std::size_t kHusbandNextMarriage = 23;
inline constexpr std::size_t kWifeNextMarriage = 25;
inline constexpr std::size_t kLastChar = 27;
}  // namespace marriage_offset

namespace name_offset {
inline constexpr std::size_t kBeforeName = 0;
inline constexpr std::size_t kText = 2;
inline constexpr std::size_t kAfterName = 19;
}  // namespace name_offset

static_assert(individual_offset::kExtraValue + 2 == kIndividualRecordSize);
static_assert(marriage_offset::kLastChar + 1 == kMarriageRecordSize);
static_assert(name_offset::kAfterName + 2 == kNameRecordSize);
static_assert(name_offset::kText + kNameTextSize == name_offset::kAfterName);

}  // namespace paf

#endif  // ORVANT_PAF_RECORD_LAYOUT_H_
