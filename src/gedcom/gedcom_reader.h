// The line structure of a GEDCOM file: level, optional cross-reference, tag
// and value, nested into records by level, one level-0 record at a time.
//
// This is the one parser of the program: the importer and the GEDCOM source
// of the family model both read through it. It holds nothing of the file
// beyond the record in hand, so a file of a million persons costs the file's
// bytes and one record's worth of nodes; values are views into the file
// wherever the bytes can stand as they are.
//
// The character set the file declares (a byte-order mark, a GEDCOM 7 header
// or the header's CHAR line) is checked against its bytes, once for the
// whole file, and the evidence wins: a file valid UTF-8 with bytes above 127
// is UTF-8 whatever it says, ANSEL with bytes ANSEL lacks is Windows-1252,
// and so on (Decide), each decision a warning naming both sets. In a file
// declared UTF-8, a line that is not is read as Windows-1252, warned. Every
// value is given as well-formed UTF-8 in normalisation form C, a control
// character other than a tab (read as a blank) as U+FFFD. A UTF-16 file,
// with a byte-order mark or told by the NULs of its first line, is turned
// into UTF-8 first. Lines end with CR LF, LF or CR alone, and may be of any
// length. CONC and CONT lines are folded into the value they continue (CONT
// with a blank, as every value the program uses is one line), except under a
// value that is one word (SEX and the pointers FAMC, FAMS, HUSB, WIFE, CHIL):
// there they are ignored with a warning. A line that cannot be read is
// skipped with a warning that names its line number.
#ifndef ORVANT_GEDCOM_GEDCOM_READER_H_
#define ORVANT_GEDCOM_GEDCOM_READER_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/charset.h"
#include "gedcom/gedcom_node.h"
#include "gedcom/warning.h"
#include "platform/status.h"

namespace gedcom {

/// The cross-reference and tag of a level-0 line, as ScanRecordHeads finds
/// them without reading the rest of the file.
struct RecordHead {
  std::string_view xref;  // a view into the file
  std::string_view tag;   // as written (not upper-cased)
  std::int64_t lineNumber = 0;
  std::size_t offset = 0;  // where its line starts in the reader's text
};

class GedcomReader {
 public:
  /// Reads from `bytes`, which must outlive the reader.
  explicit GedcomReader(std::string_view bytes);

  /// A reader of the part of `whole`'s text from `from` to `to`, two
  /// places where lines start (the offsets of record heads, 0 or the end),
  /// with `linesBefore` lines before `from`: it gives the records that
  /// start there, as `whole` would, with the same line numbers, and reads
  /// apart from `whole` (on another thread, say) while `whole` lives.
  GedcomReader(const GedcomReader& whole, std::size_t from, std::size_t to,
               std::int64_t linesBefore);

  GedcomReader(const GedcomReader&) = delete;
  GedcomReader& operator=(const GedcomReader&) = delete;

  /// Ok for every text: one that is damaged reads with warnings.
  const platform::Status& status() const { return status_; }
  Charset charset() const { return charset_; }
  /// The length of the text the offsets count in (the file as UTF-8 when
  /// it came as UTF-16).
  std::size_t size() const { return bytes_.size(); }

  /// The next level-0 record with its lines, or nullptr at the end of the
  /// file. Valid until the next call.
  const GedcomNode* NextRecord();

  /// Every level-0 line from the start of the file, in order, to `visit`:
  /// what numbering the records takes before their links are read. Leaves
  /// the position of NextRecord alone.
  using HeadVisitor = std::function<void(const RecordHead&)>;
  void ScanRecordHeads(const HeadVisitor& visit) const;

  /// The bytes the record NextRecord gave last holds of its own, beyond
  /// views into the file: its values folded from continuations or
  /// converted. In proportion to the bytes of its lines, however its
  /// continuations are ordered: at most twice them in a UTF-8 file.
  std::size_t madeSize() const { return made_.size() + joined_.size(); }

  /// The warnings so far, in the order of their lines.
  const std::vector<Warning>& warnings() const { return warnings_; }
  std::vector<Warning> TakeWarnings() { return std::move(warnings_); }

 private:
  struct Line {
    std::int64_t number = 0;
    std::string_view text;
  };
  /// The parts of a line: "level [@xref@] tag [value]".
  struct ParsedLine {
    int level = 0;
    std::string_view xref;
    std::string_view tag;
    std::string_view value;
    bool lowerCase = false;  // the tag holds a lower-case letter
  };
  /// False, with *why set, for a line that is not of that form.
  static bool ParseLine(std::string_view text, ParsedLine* line,
                        const char** why);
  /// ParseLine for a line of the usual shape only; false for any other.
  static bool ReadPlainLine(std::string_view text, ParsedLine* line);
  /// Takes the byte-order mark, a UTF-16 file's conversion and the
  /// character set.
  void Open();
  void VisitHead(std::size_t at, std::int64_t number,
                 const HeadVisitor& visit) const;
  bool ScanHeadsByFeeds(const HeadVisitor& visit, std::size_t* resumeAt,
                        std::int64_t* linesBefore) const;
  /// The header's CHAR value, if it has one; *version7 when its GEDCOM
  /// version (HEAD.GEDC.VERS) is 7.
  std::optional<std::string> DeclaredCharset(bool* version7) const;
  /// The character set to read in, from the one declared (nullopt for none
  /// or an unknown name, `declaredName` the CHAR value when there is one)
  /// and the bytes' evidence; each choice against the declared set warned.
  void Decide(std::optional<Charset> declared,
              const std::optional<std::string>& declaredName,
              const CharsetEvidence& evidence);
  bool NextLine(Line* line);
  bool NextParsedLine(Line* line, ParsedLine* parsed);
  void Continue(const Line& line, const ParsedLine& parsed,
                std::string_view tag, std::size_t level);
  void AddLine(const Line& line, const ParsedLine& parsed, std::string_view tag,
               Tag id, std::size_t level);
  void Warn(std::int64_t lineNumber, std::string what);
  /// The value of line `lineNumber` as well-formed UTF-8: the bytes
  /// themselves when they can stand, or a converted copy in scratch_. Sets
  /// *finish when the value's whole (its continuations joined) must still
  /// have its marks moved and be put in normalisation form C. The look at
  /// the bytes is spared when the file's evidence shows plain UTF-8.
  std::string_view Value(std::string_view raw, std::int64_t lineNumber,
                         bool* finish) {
    *finish = false;
    return checkValues_ ? Checked(raw, lineNumber, finish) : raw;
  }
  std::string_view Checked(std::string_view raw, std::int64_t lineNumber,
                           bool* finish);

  platform::Status status_;
  std::string converted_;  // the file as UTF-8 when it came as UTF-16
  std::string_view bytes_;
  std::size_t at_ = 0;
  std::int64_t lineNumber_ = 0;
  Charset charset_ = Charset::kAnsel;
  bool mixedUtf8_ = false;    // UTF-8 declared, but some line is not
  bool checkValues_ = false;  // a value may need more than its bytes
  bool loneReturns_ = true;   // some line ends with a carriage return alone
  bool pendingLine_ = false;  // line_ is the level-0 line of the next record
  Line line_;
  ParsedLine pendingParsed_;

  // The record in hand. Its nodes lie in blocks that never move, so they
  // link to each other in place and a record of many lines costs its nodes
  // alone, never a copy of them. A value lives in the file, or in made_
  // when it was folded from continuations or converted to UTF-8; made_ may
  // still move as it grows, so those values get their views once the record
  // is whole. A value grows at the end of made_ while its continuations
  // come one after another; one continued again after another value grew
  // goes on in a piece of its own, linked to its last, and its pieces are
  // joined in joined_ once the record is whole, so each continuation costs
  // only its own bytes. The blocks and vectors keep their room from record
  // to record.
  static constexpr std::size_t kNoPiece = static_cast<std::size_t>(-1);
  static constexpr std::size_t kBlockNodes = 1024;
  struct MadeValue {
    GedcomNode* node;
    std::size_t offset;
    std::size_t length;
    std::size_t next = kNoPiece;  // the value's next piece in madeValues_
    bool continues = false;       // a piece after the value's first
    bool finish = false;  // the value's marks to move, its form C to make
  };
  struct FinishedView {
    GedcomNode* node;
    std::size_t offset;  // in joined_
    std::size_t length;
  };
  GedcomNode& AppendNode(const GedcomNode& node);
  void NextBlock();
  /// A new piece of the value of the line open at `level`, at the end of
  /// made_, linked to its last piece `last` (kNoPiece for none).
  MadeValue& AddPiece(std::size_t level, std::size_t last);
  /// The last piece of the value of the line open at `level`, or kNoPiece.
  std::size_t LastPiece(std::size_t level) const {
    const std::size_t piece = lastPiece_[level];
    return piece < madeValues_.size() && madeValues_[piece].node == open_[level]
               ? piece
               : kNoPiece;
  }
  /// The views of the made values, the pieces of each joined.
  void SetMadeViews();
  std::vector<std::unique_ptr<GedcomNode[]>> blocks_;
  std::size_t block_ = 0;  // the block the next node goes in
  GedcomNode* next_ = nullptr;
  GedcomNode* blockEnd_ = nullptr;
  GedcomNode* first_ = nullptr;  // the record's level-0 line
  std::vector<MadeValue> madeValues_;
  // The last line at each level, open at levels 0 .. depth_ - 1 (a level
  // has at most three digits), and the last piece in madeValues_ given to
  // a line at each level: that line's when the piece is the open line's,
  // and stale otherwise, so that it need not be cleared.
  std::array<GedcomNode*, 1000> open_{};
  std::array<std::size_t, 1000> lastPiece_{};
  std::size_t depth_ = 0;
  std::string made_;
  std::string joined_;  // the values of several pieces, or finished
  std::vector<FinishedView> finishedViews_;
  std::string scratch_;  // Value()'s last conversion
  // Tags that were written in lower case, upper-cased once; the set's
  // strings never move.
  std::set<std::string> upperTags_;
  std::vector<Warning> warnings_;
};

/// The whole file at once, for tests and small files: every record with its
/// lines, kept.
struct GedcomFile {
  /// A record as a tree of owned lines.
  struct Record {
    int level = 0;
    std::int64_t lineNumber = 0;
    std::string xref;
    std::string tag;
    std::string value;
    std::vector<Record> children;
    const Record* Child(std::string_view childTag) const;
  };
  std::vector<Record> records;
  Charset charset = Charset::kAnsel;
  std::vector<Warning> warnings;
};
platform::Result<GedcomFile> ReadGedcom(std::string_view bytes);

}  // namespace gedcom

#endif  // ORVANT_GEDCOM_GEDCOM_READER_H_
