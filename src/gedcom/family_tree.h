// A family tree in memory, as texts and family lists, and its translation
// into the records of a new database.
//
// Persons and families are numbered from 1 in the order they are held: the
// person at index i gets RIN i + 1 and the family at index i marriage number
// i + 1. The links of the records (children's chains, next-marriage chains)
// are derived here, so that anything that builds a tree (the GEDCOM importer,
// the benchmark's generator, tests) gets them right in one place.
#ifndef ORVANT_GEDCOM_FAMILY_TREE_H_
#define ORVANT_GEDCOM_FAMILY_TREE_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "family/family_links.h"
#include "family/family_model.h"
#include "paf/records.h"
#include "platform/status.h"

namespace gedcom {

/// Place levels 1 to 4; an empty text is no level.
using PlaceTexts = std::array<std::string, paf::kPlaceLevels>;

struct Person {
  // Texts in code page 437; empty = none (the title then gets number 0).
  std::string surname;
  std::string given1;
  std::string given2;
  std::string given3;
  std::string title;
  char sex = 'U';
  paf::EncodedDate birthDate;
  PlaceTexts birthPlace;
  paf::EncodedDate christeningDate;
  PlaceTexts christeningPlace;
  paf::EncodedDate deathDate;
  PlaceTexts deathPlace;
  paf::EncodedDate burialDate;
  PlaceTexts burialPlace;
  /// The family this person is a child of (a marriage number), 0 = none,
  /// and the kinds of the link.
  int parentsFamily = 0;
  family::LinkKinds parentKinds;
  /// The further families it is a child of, in its own order.
  std::vector<family::ParentLink> moreParents;
  /// The families this person is a spouse in, in the person's own order.
  std::vector<int> spouseFamilies;
  /// Person::flags of the family model: what is known without a date, the
  /// restriction.
  std::uint8_t flags = 0;
  /// The record's cross-reference ("@I12@"), empty when none.
  std::string xref;
};

struct Family {
  int husband = 0;  // RIN of the first HUSB, 0 = none
  int wife = 0;     // RIN of the first WIFE, 0 = none
  /// RINs of the children in their order.
  std::vector<int> children;
  /// The partners after the first husband and the first wife, in the order
  /// written, each with its slot.
  std::vector<family::Partner> morePartners{};
  /// What the family says of its children's links (_FREL, _MREL).
  std::vector<family::FamilyLinks::StatedKinds> childKinds{};
};

struct FamilyTree {
  std::vector<Person> persons;
  std::vector<Family> families;
};

/// The texts of a person (a Person, or a person as the mapping gives it) as
/// the name numbers of a database record or of the family model's person:
/// the five names through `number` and the four places through
/// `numberPlace(place, &levels)`, in that order; the sex and the dates as
/// they are. The links are left alone.
template <class Texts, class Numbered, class Number, class NumberPlace>
void NumberTexts(const Texts& from, Numbered* to, Number&& number,
                 NumberPlace&& numberPlace) {
  to->surnameName = number(from.surname);
  to->given1Name = number(from.given1);
  to->given2Name = number(from.given2);
  to->given3Name = number(from.given3);
  to->titleName = number(from.title);
  to->sex = from.sex;
  to->birthDate = from.birthDate;
  to->christeningDate = from.christeningDate;
  to->deathDate = from.deathDate;
  to->burialDate = from.burialDate;
  numberPlace(from.birthPlace, &to->birthPlace);
  numberPlace(from.christeningPlace, &to->christeningPlace);
  numberPlace(from.deathPlace, &to->deathPlace);
  numberPlace(from.burialPlace, &to->burialPlace);
}

/// NumberTexts with each place level numbered through `number` too.
template <class Texts, class Numbered, class Number>
void NumberTexts(const Texts& from, Numbered* to, Number&& number) {
  NumberTexts(from, to, number, [&number](const auto& levels, auto* numbers) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
      (*numbers)[i] = number(levels[i]);
    }
  });
}

/// The records of a database; element i is number i + 1 (the header records
/// are not held here).
struct PafRecords {
  std::vector<paf::IndividualRecord> individuals;
  std::vector<paf::MarriageRecord> marriages;
  std::vector<paf::NameRecord> names;
};

/// A text as it is stored: trailing blanks removed, cut to 17 bytes (and any
/// blanks the cut leaves at the end removed too).
std::string StoredText(std::string_view text);

/// Builds the records of `tree`:
/// - Each distinct stored text is one NAME2.DAT record; the texts form a
///   balanced binary search tree rooted at name number 1, ordered by their
///   upper-case forms (a-z raised, compared byte by byte, a prefix first);
///   texts whose upper-case forms are equal ("Smith", "SMITH") are ordered
///   by their own bytes, so the order is total and the build deterministic.
///   An empty text gets number 0, the header, whose text is empty.
/// - A person's parentsMarriage is the one parents' family a database
///   holds: of its links (parentsFamily, moreParents, then the families
///   that list it as a child), the first of kind birth, else the first of
///   unknown kind, else the first; none when it has no link.
/// - A family's children's chain holds the children it lists whose
///   parentsMarriage it is, in its order, each once; then any other person
///   whose parentsMarriage it is, by RIN, so every child is reachable.
/// - A person's marriage chain holds the families of spouseFamilies in which
///   the person is husband or wife, in that order and each once, then any
///   further family that names the person as husband or wife; each family
///   links to the next through the field of the person's side.
/// - Links to persons or families that do not exist become 0.
/// Fails (kInvalidArgument) when there are more than 32,767 persons,
/// families or distinct texts.
platform::Result<PafRecords> BuildRecords(const FamilyTree& tree);

/// What the lists of `tree` say that a database does not: `notKept`, what
/// BuildRecords leaves out, one text for each parents' family of a person
/// past the one it keeps and each partner of a family past its husband and
/// wife, naming the person; `birthFamilies`, the warning about each person
/// with several birth families, as the direct reading gives it.
struct LinkNotes {
  std::vector<std::string> notKept;
  std::vector<std::string> birthFamilies;
};
LinkNotes NotesOnLinks(const FamilyTree& tree);

}  // namespace gedcom

#endif  // ORVANT_GEDCOM_FAMILY_TREE_H_
