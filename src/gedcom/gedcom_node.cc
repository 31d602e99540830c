#include "gedcom/gedcom_node.h"

#include <bit>
#include <cstring>

namespace gedcom {
namespace {

// Four bytes as one number, to tell a tag of four letters in one compare.
constexpr std::uint32_t Packed(std::string_view text) {
  std::uint32_t packed = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    packed |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[i]))
              << (8 * i);
  }
  return packed;
}

}  // namespace

Tag TagOf(std::string_view tag) {
  if (tag.size() == 3) {
    if (tag == "SEX") return Tag::kSex;
    if (tag == "CHR") return Tag::kChr;
    if (tag == "FAM") return Tag::kFam;
    return Tag::kOther;
  }
  if (tag.size() != 4) return Tag::kOther;
  std::uint32_t packed;
  std::memcpy(&packed, tag.data(), 4);
  if constexpr (std::endian::native == std::endian::big) {
    packed = __builtin_bswap32(packed);
  }
  switch (packed) {
    case Packed("INDI"):
      return Tag::kIndi;
    case Packed("NAME"):
      return Tag::kName;
    case Packed("GIVN"):
      return Tag::kGivn;
    case Packed("SURN"):
      return Tag::kSurn;
    case Packed("NSFX"):
      return Tag::kNsfx;
    case Packed("FAMC"):
      return Tag::kFamc;
    case Packed("FAMS"):
      return Tag::kFams;
    case Packed("BIRT"):
      return Tag::kBirt;
    case Packed("DEAT"):
      return Tag::kDeat;
    case Packed("BURI"):
      return Tag::kBuri;
    case Packed("DATE"):
      return Tag::kDate;
    case Packed("PLAC"):
      return Tag::kPlac;
    case Packed("HUSB"):
      return Tag::kHusb;
    case Packed("WIFE"):
      return Tag::kWife;
    case Packed("CHIL"):
      return Tag::kChil;
    case Packed("CONC"):
      return Tag::kConc;
    case Packed("CONT"):
      return Tag::kCont;
    default:
      return Tag::kOther;
  }
}

const GedcomNode* GedcomNode::Child(Tag childTag) const {
  for (const GedcomNode* child = firstChild; child != nullptr;
       child = child->nextSibling) {
    if (child->id == childTag) return child;
  }
  return nullptr;
}

}  // namespace gedcom
