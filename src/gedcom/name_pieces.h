// A person's five name texts from a NAME line and its pieces.
//
// The value "Given names /Surname/ after" is split as SplitName splits it,
// with these rules on top:
// - "@@" stands for one "@", in the value and in every piece.
// - Title words at the start of the given names ("Dr.", "Lt.", "Rev.",
//   "Sir", ..., or a word of the NPFX piece) are a title, never a given
//   name: "Lt. Cmndr. Joseph /de Allen/" has the given name Joseph.
// - A piece that holds a word the value does not (every piece, when the
//   value is empty) stands for its part of the value, so the name reads
//   NPFX GIVN SPFX SURN NSFX where the value says less: GIVN gives the
//   given names (words parted by blanks or commas), SPFX goes before the
//   surname ("van" "Gogh" is "van Gogh"), NPFX gives the title words.
// - A value written surname first ("/Nagy/ János"), whose words after the
//   surname are the GIVN piece's, has them as its given names.
// - NSFX, when given, is always the words after the surname.
// The title text is the words after the surname, then the title words
// after ", " ("jr., Lt. Cmndr."), or whichever of the two there is.
#ifndef ORVANT_GEDCOM_NAME_PIECES_H_
#define ORVANT_GEDCOM_NAME_PIECES_H_

#include <string>
#include <string_view>

#include "gedcom/importer.h"

namespace gedcom {

/// The values of a NAME's NPFX, GIVN, SPFX, SURN and NSFX lines (each empty
/// when the line is missing), in UTF-8.
struct NamePieces {
  std::string_view prefix = {};
  std::string_view given = {};
  std::string_view surnamePrefix = {};
  std::string_view surname = {};
  std::string_view suffix = {};
};

/// True for a word that titles a person when it stands before the given
/// names ("Dr.", "dr", "Lt.", "Sir"), in any letter case.
bool IsTitleWord(std::string_view word);

/// Reads names by the rules above; keeps its room from name to name.
class NameReader {
 public:
  /// Sets the five name texts of *person from a NAME value and its pieces.
  /// The texts are views into `value`, the pieces or this reader, valid
  /// until the next call.
  void Read(std::string_view value, const NamePieces& pieces,
            MappedPerson* person);

 private:
  std::string value_;
  std::string pieces_[5];
  std::string built_;
  std::string surname_;
  std::string title_;
  std::string joined_;
};

}  // namespace gedcom

#endif  // ORVANT_GEDCOM_NAME_PIECES_H_
