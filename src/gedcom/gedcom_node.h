// One line of a GEDCOM record, with the lines below it, as the reader gives
// it, and the tags the program reads, known by number.
#ifndef ORVANT_GEDCOM_GEDCOM_NODE_H_
#define ORVANT_GEDCOM_GEDCOM_NODE_H_

#include <cstdint>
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
/// The number of an upper-case tag; kOther for one the program does not read.
Tag TagOf(std::string_view upperTag);

/// One line of a record, with the lines below it.
struct GedcomNode {
  int level = 0;
  int lineNumber = 0;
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
