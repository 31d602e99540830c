// How two people are related: by blood through their nearest common
// ancestors, or else by one marriage between a blood relative of each.
//
// A relationship by blood is a nearest common ancestor (or ancestral couple)
// of A and B: a common ancestor from whom one line goes down to A and another
// to B with no other common ancestor of the two on either line. So a path
// through an ancestor of a nearer common ancestor is never a new
// relationship, while a cousin marriage in the ancestry, which brings a
// second line down from an older ancestor, is one. Each side is searched
// breadth first over people, every person visited at most once per search,
// so the cost grows with the number of ancestors of the two and never with
// the number of paths that pedigree collapse makes between them. There is no
// depth limit.
//
// The lines leave the ancestor through one family each; when these are
// different families (the ancestor married more than once) the relationship
// is a half one. A family with one known parent is still one family, so its
// children are full siblings, as in the report.
//
// Links are the model's, untrusted: a number outside 1 .. count is absent,
// and a loop in damaged links ends where it comes back.
#ifndef ORVANT_REPORT_KINSHIP_RELATIONSHIP_H_
#define ORVANT_REPORT_KINSHIP_RELATIONSHIP_H_

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "family/chains.h"
#include "family/family_model.h"

namespace report {

/// One way B is related to A by blood.
struct BloodRelationship {
  /// The nearest common ancestor; of a couple, the husband.
  std::int32_t ancestor = 0;
  /// The wife of an ancestral couple; 0 when the ancestor is one person.
  std::int32_t ancestorSpouse = 0;
  int up = 0;    // generations from A up to the ancestor
  int down = 0;  // generations from the ancestor down to B
  bool half = false;
  /// The generations from the ancestor (first) down to A (last), and down
  /// to B.
  std::vector<std::int32_t> lineToA;
  std::vector<std::int32_t> lineToB;
  /// B as A's relative: "First Cousin Once Removed", and the report's index
  /// code for it (" - 1c1r").
  std::string words;
  std::string code;
};

/// B related to A by one marriage: relativeOfA (a blood relative of A, or A)
/// married relativeOfB (a blood relative of B, or B).
struct MarriageRelationship {
  std::int32_t marriage = 0;
  std::int32_t relativeOfA = 0;
  std::int32_t relativeOfB = 0;
  /// relativeOfA as A's relative, and B as relativeOfB's relative (each the
  /// closest by blood; "Self" for the person itself).
  BloodRelationship toRelativeOfA;
  BloodRelationship fromRelativeOfB;
  /// "Son of the Wife of the Father", "Husband of the Second Cousin".
  std::string words;
};

struct Kinship {
  /// Every relationship by blood, the closest first: the fewest generations
  /// up from A, then the fewest down to B (the order in which the report
  /// meets people).
  std::vector<BloodRelationship> blood;
  /// Only when there is no relationship by blood: the relationships whose
  /// lines go through an adopted, foster, step or sealing link (each its
  /// words naming that link: "Adopted Son", "Stepdaughter of the Brother"),
  /// in the order of `blood`.
  std::vector<BloodRelationship> adoption;
  /// Only when there is neither, and one marriage joins them.
  std::optional<MarriageRelationship> marriage;
};

class RelationshipFinder {
 public:
  /// `model` must outlive the finder, which keeps work tables of its size.
  explicit RelationshipFinder(const family::FamilyModel& model);

  /// How `b` is related to `a`, both RINs in 1 .. individualCount. A and B
  /// the same person give the one relationship "Self".
  Kinship Find(std::int32_t a, std::int32_t b);
  /// The relationships by blood alone, as in Find.
  std::vector<BloodRelationship> Blood(std::int32_t a, std::int32_t b);
  /// Adopted and foster links count as of blood (orvant --adopted).
  void FollowAdopted() { adopted_ = true; }

 private:
  // One breadth-first search upwards. A person is in it when stamp equals
  // the search's number; `child` is the person it was reached from.
  struct Search {
    std::vector<std::uint32_t> stamp;
    std::vector<std::int32_t> distance;
    std::vector<std::int32_t> child;
    std::vector<std::int32_t> order;  // the persons in the order reached
    std::uint32_t number = 0;
    bool Has(std::int32_t rin) const {
      return stamp[static_cast<std::size_t>(rin)] == number;
    }
  };

  bool ValidRin(std::int32_t rin) const { return chains_.ValidRin(rin); }
  bool ValidMarriage(std::int32_t number) const {
    return chains_.ValidFamily(number);
  }
  /// Ancestors of `start` (itself included) breadth first. With `stopAt`,
  /// a person other than `start` who is in it is reached but not gone past.
  void SearchUp(std::int32_t start, Search* search,
                const Search* stopAt = nullptr);
  /// The persons from `from` down the `child` links of `search` to its start.
  std::vector<std::int32_t> LineDown(const Search& search,
                                     std::int32_t from) const;
  /// True when a link of `kind` is a line of blood here: birth or
  /// unknown, and with adopted_ adopted and foster too.
  bool Follows(family::LinkKind kind) const;
  /// Calls `visit(parent, family, slot)` for each parent of `rin` the lines
  /// follow: the partners of its parents' families toward whom its link is
  /// followed, in its order.
  template <typename Visit>
  void ForEachParent(std::int32_t rin, Visit&& visit) const;
  /// The family through which `parent` is a followed parent of `child`; 0
  /// when none.
  std::int32_t FamilyOf(std::int32_t child, std::int32_t parent) const;
  /// The parents' families of `rin` whose link is followed on either side.
  std::vector<std::int32_t> FollowedFamilies(std::int32_t rin) const;
  /// True when a child with a link of `kinds` to `family` is followed down
  /// from its partner `parent`.
  bool ChildFollowed(std::int32_t family, std::int32_t parent,
                     family::LinkKinds kinds) const;
  /// The kind of the link of `child` to `parent` when no link between them
  /// is followed; none when one is.
  std::optional<family::LinkKind> KindNotFollowed(std::int32_t child,
                                                  std::int32_t parent) const;
  /// The words of a relationship found through every link, naming the
  /// first link on the way that is not followed.
  std::string AdoptionWords(const BloodRelationship& relationship) const;
  /// True when a line of `relationship` takes a link that is not followed.
  bool ThroughOtherLink(const BloodRelationship& relationship) const;
  bool JoinsCouple(const BloodRelationship& relationship, std::int32_t family,
                   std::unordered_map<std::int32_t, std::size_t>* byFamily,
                   std::vector<BloodRelationship>* found) const;
  void Describe(std::int32_t b, BloodRelationship* relationship) const;
  /// Adds the closest full relationship when the nearest common ancestors
  /// leave it out (see the .cc).
  void AddClosestFull(std::int32_t b, std::vector<BloodRelationship>* found);
  /// The children of `rin` in all his or her marriages, onto *children.
  void AppendChildren(std::int32_t rin, std::vector<std::int32_t>* children);
  /// Every blood relative of `start` with the closest (up, down) to it.
  void BloodRelatives(std::int32_t start, std::vector<std::int32_t>* up,
                      std::vector<std::int32_t>* down);
  std::optional<MarriageRelationship> ByMarriage(std::int32_t a,
                                                 std::int32_t b);

  const family::FamilyModel& model_;
  bool adopted_ = false;
  bool everyLink_ = false;  // while the lines of adoption are searched
  family::Chains chains_;
  Search allOfA_, allOfB_, nearOfA_, nearOfB_;
};

}  // namespace report

#endif  // ORVANT_REPORT_KINSHIP_RELATIONSHIP_H_
