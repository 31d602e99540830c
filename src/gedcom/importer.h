// GEDCOM to a new database: the mapping that makes RINs and report order
// predictable from the file.
//
// - RIN = position of the INDI record in the file (the first is RIN 1);
//   marriage number = position of the FAM record.
// - The first NAME counts: the words before the first "/" are given names 1
//   and 2, the third and any further words joined by one blank are given
//   name 3; the text between the slashes is the surname; NSFX, or else the
//   text after the closing slash, is the title. Its pieces (NPFX, GIVN,
//   SPFX, SURN) stand in where they say more than the value, and title
//   words before the given names join the title (name_pieces.h).
// - SEX M, F or D (our mark for a deleted record) as it stands; anything
//   else, or none, is "U".
// - The first BIRT, CHR, DEAT and BURI give the dates and places; a PLAC
//   "a, b, c, d" gives place levels 1 to 4, blanks trimmed. A year past
//   9999 (a GEDCOM source) or 4095 (a database) is left out, warned.
// - FAM HUSB and WIFE are the partners, in the order written, each with
//   its slot: the first of each is the couple, the rest the family's
//   further partners; CHIL in their order are the children; a person's
//   FAMC in order are its parents' families, its FAMS in order are its
//   marriages (see BuildRecords for the chains).
// - The kind of a link to a parents' family: the FAMC's PEDI (a GEDCOM 7
//   OTHER by its PHRASE) for both sides, each side replaced by the _FREL
//   (toward the husbands) or _MREL (toward the wives) under the family's
//   CHIL. Natural and Birth are birth, Adopted, Foster, Step and Sealing
//   their own kinds, anything else unknown, in any case. A person with two
//   or more parents' families of blood is warned about once, about the
//   whole file (SeveralBirthFamiliesText).
// - DEAT, with or without a date, says the person died; RESN CONFIDENTIAL
//   or PRIVACY restricts the record. SEX X stays X in UTF-8 form (a GEDCOM
//   source), and is U in a database.
#ifndef ORVANT_GEDCOM_IMPORTER_H_
#define ORVANT_GEDCOM_IMPORTER_H_

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/family_tree.h"
#include "gedcom/warning.h"
#include "platform/file_system.h"
#include "platform/status.h"

namespace gedcom {

struct ImportedTree {
  FamilyTree tree;
  std::vector<Warning> warnings;  // in the order of their lines
};

/// The form of the texts a mapping gives: UTF-8 as the file holds them (a
/// GEDCOM source), or code page 437 (a database to be written).
enum class TextForm { kUtf8, kCp437 };

/// A place as the mapping gives it: its PLAC text, and the four levels that
/// text gives ("a, b, c, d", blanks trimmed), so the same text always gives
/// the same levels.
struct MappedPlace {
  std::string_view text;
  std::array<std::string_view, paf::kPlaceLevels> levels;
};

/// A person as the mapping gives it: the texts are views, valid only during
/// MappingSink::AddPerson, in the form the mapping was asked for.
struct MappedPerson {
  std::string_view surname;
  std::string_view given1;
  std::string_view given2;
  std::string_view given3;
  std::string_view title;
  char sex = 'U';
  paf::EncodedDate birthDate;
  paf::EncodedDate christeningDate;
  paf::EncodedDate deathDate;
  paf::EncodedDate burialDate;
  MappedPlace birthPlace;
  MappedPlace christeningPlace;
  MappedPlace deathPlace;
  MappedPlace burialPlace;
  int parentsFamily = 0;
  family::LinkKinds parentKinds;
  std::span<const family::ParentLink> moreParents;
  std::span<const int> spouseFamilies;
  std::uint8_t flags = 0;  // family::Person::flags
  // family::Person::yearHigh: the dates' years past 4095, in UTF-8 form
  // alone (a database's dates hold twelve bits).
  std::uint8_t yearHigh = 0;
};

/// Takes the mapped persons and families in file order.
class MappingSink {
 public:
  virtual ~MappingSink() = default;
  /// Called once, before the first person: how many INDI and FAM records
  /// the file holds.
  virtual void Expect(int persons, int families) = 0;
  /// The next person (RIN from 1) and the cross-reference of its record;
  /// `person` is valid only during the call.
  virtual void AddPerson(const MappedPerson& person, std::string_view xref) = 0;
  virtual void AddFamily(const Family& family) = 0;
};

/// Maps every INDI and FAM record of the GEDCOM text by the rules above,
/// one at a time, into `sink`; gives the warnings, in the order of their
/// lines. Fails only for a file that cannot be read as text at all.
platform::Result<std::vector<Warning>> MapGedcom(std::string_view bytes,
                                                 TextForm form,
                                                 MappingSink& sink);

/// One piece of a file's records: the RIN of its first person and the
/// number of its first family, and how many of each it holds.
struct MappedPiece {
  int firstPerson = 1;
  int persons = 0;
  int firstFamily = 1;
  int families = 0;
  std::size_t bytes = 0;  // the length of its text
};

/// About the most records a GEDCOM text of `bytes` bytes holds, for room
/// made before they are counted: a person's record takes a hundred bytes
/// or more in the files we know of. Room costs memory only once it is used,
/// and a file of smaller records only makes it grow.
constexpr std::size_t RecordsAtMost(std::size_t bytes) { return bytes / 64; }

/// Where the pieces of a mapping go.
class PieceSinks {
 public:
  virtual ~PieceSinks() = default;
  /// Called once, before any record is mapped: the pieces in file order,
  /// which together hold every INDI and FAM record.
  virtual void Expect(std::span<const MappedPiece> pieces) = 0;
  /// The cross-reference of each INDI record (empty when it has none), in
  /// file order, as the records are numbered: before Expect, and the same
  /// that AddPerson gets.
  virtual void PersonNumbered(std::string_view /*xref*/) {}
  /// The sink of piece `piece`, asked for on the thread that maps it; it
  /// gets the piece's persons and families in file order, and no Expect.
  virtual MappingSink& Piece(std::size_t piece) = 0;
};

/// MapGedcom with the file cut into up to `pieces` runs of whole records of
/// about equal size, each mapped on a thread of its own (the first on the
/// calling thread): the same persons, families and warnings, in the same
/// order once the pieces are put end to end. Every warning is counted and
/// the first `keptWarnings` by line are kept (WarningList).
platform::Result<WarningList> MapGedcomInPieces(
    std::string_view bytes, TextForm form, std::size_t pieces,
    PieceSinks& sinks, std::size_t keptWarnings = kEveryWarning);

/// The warning about a person (`who`, its cross-reference) with `count`
/// birth families: "@I286@ has two birth families; both are followed".
std::string SeveralBirthFamiliesText(std::string_view who, int count);

/// Maps the GEDCOM text to a family tree. Malformed lines, dangling
/// references and unreadable dates are warnings, never failures; only a
/// file that cannot be read as text at all fails.
platform::Result<ImportedTree> ImportGedcom(std::string_view bytes);

/// Splits a NAME value into the five name texts of `person`: views into
/// `value`, or into *joined where the third given name is made of words
/// joined by one blank.
void SplitName(std::string_view value, MappedPerson* person,
               std::string* joined);

/// What an import wrote: the records of each file, its header included.
struct ImportCounts {
  std::size_t individuals = 0;
  std::size_t marriages = 0;
  std::size_t names = 0;
};

/// Ok when `directory` holds no database file, which an import may not
/// write over; otherwise the failure that says so.
platform::Status CheckImportDirectory(platform::FileReader& files,
                                      std::string_view directory);

/// Writes the database of `tree` into `directory`, made (with its parents)
/// when missing; `shown` names the GEDCOM file in a failure of its content.
/// What was written goes to *written when given. Nothing is written when
/// the tree gives no database.
platform::Status WriteImportedTree(platform::FileSystem& files,
                                   const FamilyTree& tree,
                                   std::string_view shown,
                                   std::string_view directory,
                                   ImportCounts* written);

/// Reads `gedcomPath`, maps it and writes a new database into `directory`,
/// which is made (with its parents) when missing and must hold no database
/// file. Warnings go to *warnings, and what was written to *written when
/// given. A failure of the file's own content names the file. On failure
/// nothing is written.
platform::Status ImportGedcomFile(platform::FileSystem& files,
                                  std::string_view gedcomPath,
                                  std::string_view directory,
                                  std::vector<Warning>* warnings,
                                  ImportCounts* written = nullptr);

}  // namespace gedcom

#endif  // ORVANT_GEDCOM_IMPORTER_H_
