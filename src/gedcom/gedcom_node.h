// One line of a GEDCOM record, with the lines below it, as the reader gives
// it, and the tags the program reads, known by number.
#ifndef ORVANT_GEDCOM_GEDCOM_NODE_H_
#define ORVANT_GEDCOM_GEDCOM_NODE_H_

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace gedcom {

/// The tags the program reads, known by number, so that the lines of a
/// record are told apart without comparing their texts.
enum class Tag : std::uint8_t {
  kOther,
  kIndi,
  kFam,
  kName,
  kGivn,
  kSurn,
  kNsfx,
  kSex,
  kFamc,
  kFams,
  kBirt,
  kChr,
  kDeat,
  kBuri,
  kDate,
  kPlac,
  kHusb,
  kWife,
  kChil,
  kConc,
  kCont,
};
namespace tag_detail {

// Four bytes as one number, to tell a tag of four letters in one compare.
constexpr std::uint32_t Packed(std::string_view text) {
  std::uint32_t packed = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    packed |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[i]))
              << (8 * i);
  }
  return packed;
}

}  // namespace tag_detail

/// The number of an upper-case tag; kOther for one the program does not
/// read. Asked for every line of a file, so it is inline.
inline Tag TagOf(std::string_view tag) {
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
    case tag_detail::Packed("INDI"):
      return Tag::kIndi;
    case tag_detail::Packed("NAME"):
      return Tag::kName;
    case tag_detail::Packed("GIVN"):
      return Tag::kGivn;
    case tag_detail::Packed("SURN"):
      return Tag::kSurn;
    case tag_detail::Packed("NSFX"):
      return Tag::kNsfx;
    case tag_detail::Packed("FAMC"):
      return Tag::kFamc;
    case tag_detail::Packed("FAMS"):
      return Tag::kFams;
    case tag_detail::Packed("BIRT"):
      return Tag::kBirt;
    case tag_detail::Packed("DEAT"):
      return Tag::kDeat;
    case tag_detail::Packed("BURI"):
      return Tag::kBuri;
    case tag_detail::Packed("DATE"):
      return Tag::kDate;
    case tag_detail::Packed("PLAC"):
      return Tag::kPlac;
    case tag_detail::Packed("HUSB"):
      return Tag::kHusb;
    case tag_detail::Packed("WIFE"):
      return Tag::kWife;
    case tag_detail::Packed("CHIL"):
      return Tag::kChil;
    case tag_detail::Packed("CONC"):
      return Tag::kConc;
    case tag_detail::Packed("CONT"):
      return Tag::kCont;
    default:
      return Tag::kOther;
  }
}

/// One line of a record, with the lines below it.
struct GedcomNode {
  std::int64_t lineNumber = 0;  // a file may hold more lines than an int counts
  int level = 0;
  Tag id = Tag::kOther;    // the tag's number
  std::string_view xref;   // "@I1@", or empty
  std::string_view tag;    // upper case
  std::string_view value;  // UTF-8; a view valid until the next record
  const GedcomNode* firstChild = nullptr;
  const GedcomNode* nextSibling = nullptr;

  /// The first child with this tag, or nullptr.
  const GedcomNode* Child(Tag childTag) const;

  class ChildRange {
   public:
    class Iterator {
     public:
      explicit Iterator(const GedcomNode* node) : node_(node) {}
      const GedcomNode& operator*() const { return *node_; }
      Iterator& operator++() {
        node_ = node_->nextSibling;
        return *this;
      }
      bool operator!=(const Iterator& other) const {
        return node_ != other.node_;
      }

     private:
      const GedcomNode* node_;
    };
    explicit ChildRange(const GedcomNode* first) : first_(first) {}
    Iterator begin() const { return Iterator(first_); }
    Iterator end() const { return Iterator(nullptr); }

   private:
    const GedcomNode* first_;
  };
  /// The lines one level below, in file order.
  ChildRange children() const { return ChildRange(firstChild); }
};

}  // namespace gedcom

#endif  // ORVANT_GEDCOM_GEDCOM_NODE_H_
