// How two people are related: by blood through a common family, or else by
// one marriage between a blood relative of each.
//
// A relationship by blood is a common family with a line from A up to one
// of its children and a line from B up to another, the two lines sharing no
// person. The family's common ancestors are its partners toward whom both
// lines are of blood; a family that records no partners makes its children
// siblings whose parents are not recorded. The lines may instead end at
// children of two families that share a partner: a half relationship
// through that one ancestor. When one person is the other's ancestor, each
// line up from one to the other is a direct relationship. The pairs of
// lines through one family (or one ancestor, for a half relationship) with
// the same generations up and down are one relationship by so many lines,
// counted up to kLinesCounted.
//
// So a path through a nearer common ancestor is never a relationship of its
// own (the two lines would share that ancestor), while a cousin marriage in
// the ancestry, which brings a second line down from an older family
// through other people, is one.
//
// The closest relationships (fewest generations up from A, then down to B)
// come from one breadth-first search up from each side with the number of
// shortest lines to each person: the closest lines are the shortest ones,
// and two shortest lines that met at a person would make a closer
// relationship through that person, so they never meet. Every relationship
// needs the pairs of lines themselves: a frontier dynamic programme over
// pairs of line heads, always advancing the lower head in an order where a
// parent comes after each child (two lines that share a person then hold it
// at one moment), with counts by the lengths so far.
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
/// The pairs of lines are counted up to this many; past it a relationship
/// holds kLinesCounted + 1, "more than 1,000".
inline constexpr std::uint32_t kLinesCounted = 1000;

struct BloodRelationship {
  /// The common ancestor; of a couple, the husband. 0 when the common family
  /// records no partners (siblings whose parents are not recorded).
  std::int32_t ancestor = 0;
  /// The wife of an ancestral couple; 0 when the ancestor is one person.
  std::int32_t ancestorSpouse = 0;
  /// The common family of a full relationship through a family; 0 for a
  /// half or direct one.
  std::int32_t family = 0;
  int up = 0;    // generations from A up to the ancestor
  int down = 0;  // generations from the ancestor down to B
  bool half = false;
  /// How many pairs of lines make this relationship, at most
  /// kLinesCounted + 1 (more than kLinesCounted).
  std::uint32_t lines = 1;
  /// One pair of them: the generations from the ancestor (first; 0 for a
  /// family without partners) down to A (last), and down to B.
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
  /// False when the pairs of lines were too many to find every
  /// relationship (RelationshipFinder::kEveryRelationshipStates): `blood`
  /// or `adoption` then holds the closest relationships alone.
  bool everyCounted = true;
};

class RelationshipFinder {
 public:
  /// `model` must outlive the finder, which keeps work tables of its size.
  explicit RelationshipFinder(const family::FamilyModel& model);

  /// How `b` is related to `a`, both RINs in 1 .. individualCount. A and B
  /// the same person give the one relationship "Self".
  Kinship Find(std::int32_t a, std::int32_t b);
  /// Every relationship by blood, as in Find.
  std::vector<BloodRelationship> Blood(std::int32_t a, std::int32_t b);
  /// The same, or none when the pairs of lines take more than `maxStates`
  /// states of the dynamic programme (pairs of line heads with their
  /// lengths so far) (on a large tree with heavy pedigree
  /// collapse every relationship of two far relatives costs time and memory
  /// beyond the closest).
  std::optional<std::vector<BloodRelationship>> BloodWithin(
      std::int32_t a, std::int32_t b, std::size_t maxStates);
  /// The closest relationships by blood alone: those of the first
  /// generations up and down of Blood, with the same lines counted, found
  /// without the others.
  std::vector<BloodRelationship> Closest(std::int32_t a, std::int32_t b);
  /// The bound of Find's search for every relationship, in states of the
  /// dynamic programme: about a second and some hundred megabytes.
  static constexpr std::size_t kEveryRelationshipStates = 1'000'000;
  /// Find with another bound (for tests).
  void BoundStates(std::size_t states) { findStates_ = states; }
  /// Adopted and foster links count as of blood (orvant --adopted).
  void FollowAdopted() { adopted_ = true; }

 private:
  // One breadth-first search upwards. A person is in it when stamp equals
  // the search's number; `child` is the person it was first reached from,
  // `paths` the number of shortest lines up to it (saturating).
  struct Search {
    std::vector<std::uint32_t> stamp;
    std::vector<std::int32_t> distance;
    std::vector<std::int32_t> child;
    std::vector<std::uint32_t> paths;
    std::vector<std::int32_t> order;  // the persons in the order reached
    std::uint32_t number = 0;
    bool Has(std::int32_t rin) const {
      return stamp[static_cast<std::size_t>(rin)] == number;
    }
  };
  struct Dp;

  bool ValidRin(std::int32_t rin) const { return chains_.ValidRin(rin); }
  bool ValidMarriage(std::int32_t number) const {
    return chains_.ValidFamily(number);
  }
  /// Ancestors of `start` (itself included) breadth first.
  void SearchUp(std::int32_t start, Search* search);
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
  /// Calls `visit(family)` for each parents' family of `rin` whose link is
  /// followed on either side.
  template <typename Visit>
  void ForEachFollowedFamily(std::int32_t rin, Visit&& visit) const;
  /// True when `family` records a valid partner.
  bool HasPartners(std::int32_t family) const;
  /// The partners of `family` toward whom the links of both `x` and `y`
  /// are followed, the husband first.
  std::vector<std::int32_t> CommonPartners(std::int32_t family, std::int32_t x,
                                           std::int32_t y) const;
  /// True when `child` has a followed link to `parent` through `family`.
  bool FollowedTo(std::int32_t child, std::int32_t family,
                  std::int32_t parent) const;
  /// The order of the dynamic programme: a person's key is below each of
  /// its parents' keys, and a family's (its line end's) lies between its
  /// children's and its partners'.
  std::int64_t PersonKey(std::int32_t rin) const;
  std::int64_t FamilyKey(std::int32_t family) const;
  void ComputeDepths();
  /// The words and code of a relationship whose distances and lines are set.
  void Describe(std::int32_t b, BloodRelationship* relationship) const;
  std::vector<BloodRelationship> Self(std::int32_t a) const;
  static void Sort(std::vector<BloodRelationship>* found);
  /// True when `child` has a link to `parent` of a kind not followed and
  /// no followed one; its kind then.
  std::optional<family::LinkKind> KindNotFollowed(std::int32_t child,
                                                  std::int32_t parent) const;
  /// The words of a relationship found through every link, naming the
  /// first link on the way that is not followed.
  std::string AdoptionWords(const BloodRelationship& relationship) const;
  /// True when a line of `relationship` takes a link that is not followed.
  bool ThroughOtherLink(const BloodRelationship& relationship) const;
  /// True when a child with a link of `kinds` to `family` is followed down
  /// from its partner `parent`.
  bool ChildFollowed(std::int32_t family, std::int32_t parent,
                     family::LinkKinds kinds) const;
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
  std::size_t findStates_ = kEveryRelationshipStates;
  family::Chains chains_;
  Search allOfA_, allOfB_;
  // The longest line of parents above each person over every link (loops
  // cut), and for each family the least of its children's.
  std::vector<std::int32_t> depth_;
  std::vector<std::int32_t> familyDepth_;
  // Marks of the persons from whom a line can still reach a common family,
  // one per side: set when equal to relevantStamp_.
  std::vector<std::uint32_t> relevantOfA_, relevantOfB_;
  std::uint32_t relevantStamp_ = 0;
};

}  // namespace report

#endif  // ORVANT_REPORT_KINSHIP_RELATIONSHIP_H_
