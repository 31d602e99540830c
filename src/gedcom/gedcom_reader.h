// The line structure of a GEDCOM file: level, optional cross-reference,
// tag and value, nested into records by level.
//
// The character set is taken from the header's CHAR line (a UTF-8
// byte-order mark decides for UTF-8 at once); every value is converted to
// code page 437 here, so the importer only sees the program's own texts.
// Lines end with CR LF, LF or CR alone. CONC and CONT lines are folded into
// the value they continue (CONT with a blank, as every value the importer
// uses is one line), except under a value that is one word (SEX and the
// pointers FAMC, FAMS, HUSB, WIFE, CHIL): there they are ignored with a
// warning. A line that cannot be read is skipped with a warning that names
// its line number.
#ifndef ORVANT_GEDCOM_GEDCOM_READER_H_
#define ORVANT_GEDCOM_GEDCOM_READER_H_

#include <string>
#include <string_view>
#include <vector>

#include "gedcom/charset.h"
#include "platform/status.h"

namespace gedcom {

struct GedcomNode {
  int level = 0;
  int lineNumber = 0;
  std::string xref;   // "@I1@", or empty
  std::string tag;    // upper case as written
  std::string value;  // code page 437
  std::vector<GedcomNode> children;

  /// The first child with this tag, or nullptr.
  const GedcomNode* Child(std::string_view childTag) const;
};

struct GedcomFile {
  std::vector<GedcomNode> records;  // the level-0 lines
  Charset charset = Charset::kAnsel;
  std::vector<std::string> warnings;
};

/// Reads a whole file. Fails only for text it cannot read at all (UTF-16).
platform::Result<GedcomFile> ReadGedcom(std::string_view bytes);

}  // namespace gedcom

#endif  // ORVANT_GEDCOM_GEDCOM_READER_H_
