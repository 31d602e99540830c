#include "gedcom/importer.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <system_error>
#include <thread>

#include "gedcom/charset.h"
#include "gedcom/gedcom_date.h"
#include "gedcom/gedcom_reader.h"
#include "gedcom/name_pieces.h"
#include "gedcom/paf_writer.h"
#include "gedcom/xref_table.h"
#include "platform/ascii_case.h"

namespace gedcom {
namespace {

// The largest years a date keeps: four digits for a GEDCOM source, whose
// persons have room for more (family::Person::yearHigh), and the twelve
// bits of a database's date.
constexpr int kLargestSourceYear = 9999;
constexpr int kLargestPafYear = (1 << family::kYearLowBits) - 1;

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

using PlaceViews = std::array<std::string_view, paf::kPlaceLevels>;

// "a, b, c, d" into place levels 1 to 4, blanks trimmed.
void SplitPlace(std::string_view value, PlaceViews* place) {
  std::size_t level = 0;
  while (level < place->size()) {
    std::size_t comma = value.find(',');
    (*place)[level++] = Trim(value.substr(0, comma));
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  while (level < place->size()) (*place)[level++] = {};
}

// The kind a word of PEDI, _FREL or _MREL gives, in any case.
family::LinkKind KindOfWord(std::string_view word) {
  word = Trim(word);
  using family::LinkKind;
  if (platform::EqualIgnoringAsciiCase(word, "birth") ||
      platform::EqualIgnoringAsciiCase(word, "natural")) {
    return LinkKind::kBirth;
  }
  if (platform::EqualIgnoringAsciiCase(word, "adopted")) {
    return LinkKind::kAdopted;
  }
  if (platform::EqualIgnoringAsciiCase(word, "foster")) {
    return LinkKind::kFoster;
  }
  if (platform::EqualIgnoringAsciiCase(word, "step")) return LinkKind::kStep;
  if (platform::EqualIgnoringAsciiCase(word, "sealing")) {
    return LinkKind::kSealing;
  }
  return LinkKind::kUnknown;
}

// The kind of a FAMC's link by its PEDI: GEDCOM 7's OTHER says its kind in
// the PHRASE under it.
family::LinkKind PedigreeOf(const GedcomNode& famc) {
  for (const GedcomNode& node : famc.children()) {
    if (node.tag != "PEDI") continue;
    family::LinkKind kind = KindOfWord(node.value);
    if (kind == family::LinkKind::kUnknown) {
      for (const GedcomNode& phrase : node.children()) {
        if (phrase.tag == "PHRASE") return KindOfWord(phrase.value);
      }
    }
    return kind;
  }
  return family::LinkKind::kUnknown;
}

// The numbers of every INDI and FAM record by cross-reference, known before
// the first record is mapped, so links may point forward. Made once, then
// read by every piece's mapper.
struct RecordNumbers {
  // Views into the reader's bytes, which outlive the mapping.
  XrefTable persons;
  XrefTable families;
};

// Maps the records of a file, or of a piece of it, as the reader gives
// them, one at a time.
class Mapper {
 public:
  Mapper(TextForm form, const RecordNumbers& numbers, WarningList* warnings)
      : form_(form),
        warnings_(warnings),
        personNumbers_(numbers.persons),
        familyNumbers_(numbers.families) {}

  void Map(GedcomReader& reader, MappingSink& sink) {
    while (const GedcomNode* record = reader.NextRecord()) {
      if (record->id == Tag::kIndi) {
        sink.AddPerson(MapPerson(*record), record->xref);
      } else if (record->id == Tag::kFam) {
        sink.AddFamily(MapFamily(*record));
      }
    }
  }

  // A value quoted in a warning: as it converts to code page 437 alone,
  // when the warning is shown.
  static std::string_view Quoted(std::string_view utf8) {
    return WithoutLeadingMarks(utf8);
  }

 private:
  void Warn(std::int64_t lineNumber, std::string what) {
    warnings_->push_back({lineNumber, std::move(what)});
  }

  // A text of the tree, in the form asked for: the value itself, or its
  // code page 437 form in *scratch, which keeps it while the person is
  // handed on.
  std::string_view Text(std::string_view utf8, std::string* scratch) const {
    if (form_ == TextForm::kUtf8) return utf8;
    *scratch = ToCp437(utf8, Charset::kUtf8);
    return *scratch;
  }
  // The number a pointer value names, or 0 (with a warning) when none. A
  // GEDCOM 7 @VOID@ says on purpose that there is none.
  int Resolve(const GedcomNode& node, const XrefTable& numbers) {
    std::string_view pointer = Trim(node.value);
    if (pointer == "@VOID@") return 0;
    if (std::int32_t number = numbers.Find(pointer)) return number;
    Warn(node.lineNumber, std::string(node.tag) + " " +
                              std::string(Quoted(node.value)) +
                              " points to no record; ignored");
    return 0;
  }

  // The largest year a date of the form keeps.
  int LargestYear() const {
    return form_ == TextForm::kUtf8 ? kLargestSourceYear : kLargestPafYear;
  }

  // Maps the event `which` into *date and *place; gives the bits of the
  // person's yearHigh that keep its year past the date's twelve.
  std::uint8_t MapEvent(const GedcomNode& event, family::PersonEvent which,
                        paf::EncodedDate* date, MappedPlace* place,
                        std::string* placeText) {
    std::uint8_t yearHigh = 0;
    // The first DATE and the first PLAC, in one walk of the event's lines.
    const GedcomNode* dateNode = nullptr;
    const GedcomNode* placeNode = nullptr;
    for (const GedcomNode& node : event.children()) {
      if (node.id == Tag::kDate && dateNode == nullptr) {
        dateNode = &node;
      } else if (node.id == Tag::kPlac && placeNode == nullptr) {
        placeNode = &node;
      }
    }
    if (dateNode != nullptr) {
      int yearLeftOut = 0;
      std::optional<paf::EncodedDate> parsed =
          ParseGedcomDate(dateNode->value, &yearLeftOut);
      if (parsed) {
        *date = *parsed;
        if (yearLeftOut != 0 && yearLeftOut <= LargestYear()) {
          // The twelve bits in the date, the rest beside it.
          *date = paf::EncodedDate::FromFields(
              yearLeftOut & ((1 << family::kYearLowBits) - 1), date->month(),
              date->day(), date->qualifier());
          yearHigh = family::YearHighBits(which, yearLeftOut);
        } else if (yearLeftOut != 0) {
          Warn(dateNode->lineNumber,
               "date \"" + std::string(Quoted(dateNode->value)) + "\": year " +
                   std::to_string(yearLeftOut) + " is past " +
                   std::to_string(LargestYear()) +
                   ", the last a date holds; stored without its year");
        }
      } else if (!Trim(dateNode->value).empty() &&
                 Trim(dateNode->value).front() != '(') {
        Warn(dateNode->lineNumber, "date \"" +
                                       std::string(Quoted(dateNode->value)) +
                                       "\" cannot be stored; left out");
      }
    }
    if (placeNode != nullptr) {
      place->text = Text(placeNode->value, placeText);
      SplitPlace(place->text, &place->levels);
    }
    return yearHigh;
  }

  // The first BIRT, CHR, DEAT and BURI, by their place in person_.
  static int EventOf(Tag tag) {
    switch (tag) {
      case Tag::kBirt:
        return 0;
      case Tag::kChr:
        return 1;
      case Tag::kDeat:
        return 2;
      case Tag::kBuri:
        return 3;
      default:
        return -1;
    }
  }

  const MappedPerson& MapPerson(const GedcomNode& record) {
    MappedPerson& person = person_;
    person = MappedPerson{};
    spouseFamilies_.clear();
    moreParents_.clear();
    bool named = false;
    bool parents = false;
    paf::EncodedDate* const dates[] = {&person.birthDate,
                                       &person.christeningDate,
                                       &person.deathDate, &person.burialDate};
    MappedPlace* const places[] = {&person.birthPlace, &person.christeningPlace,
                                   &person.deathPlace, &person.burialPlace};
    bool seen[4] = {};
    for (const GedcomNode& node : record.children()) {
      switch (node.id) {
        case Tag::kName:
          if (!named) {
            named = true;
            MapName(node, &person);
          }
          break;
        case Tag::kSex: {
          std::string_view sex = Trim(node.value);
          person.sex = (sex == "M" || sex == "F" || sex == "D" ||
                        (sex == "X" && form_ == TextForm::kUtf8))
                           ? sex.front()
                           : 'U';
          break;
        }
        case Tag::kFamc: {
          int family = Resolve(node, familyNumbers_);
          if (family == 0) break;
          const family::LinkKind kind = node.firstChild == nullptr
                                            ? family::LinkKind::kUnknown
                                            : PedigreeOf(node);
          if (!parents) {
            parents = true;
            person.parentsFamily = family;
            person.parentKinds = family::LinkKinds(kind, kind);
          } else {
            moreParents_.push_back({family, family::LinkKinds(kind, kind)});
          }
          break;
        }
        case Tag::kFams: {
          int family = Resolve(node, familyNumbers_);
          if (family != 0) spouseFamilies_.push_back(family);
          break;
        }
        default: {
          const int event = EventOf(node.id);
          if (node.id == Tag::kDeat)
            person.flags |= family::Person::kDeathKnown;
          if (node.id == Tag::kOther && node.tag == "RESN") {
            person.flags |= Restriction(node.value);
          }
          if (event >= 0 && !seen[event]) {
            seen[event] = true;
            person.yearHigh |=
                MapEvent(node, static_cast<family::PersonEvent>(event),
                         dates[event], places[event], &placeTexts_[event]);
          }
          break;
        }
      }
    }
    person.spouseFamilies = spouseFamilies_;
    person.moreParents = moreParents_;
    return person;
  }

  // The flags of a RESN value: its words CONFIDENTIAL and PRIVACY (GEDCOM 7
  // lists several, separated by commas; 5.5.1 gives one).
  static std::uint8_t Restriction(std::string_view value) {
    std::uint8_t flags = 0;
    while (!value.empty()) {
      const std::size_t comma = value.find(',');
      const std::string_view word = Trim(value.substr(0, comma));
      if (platform::EqualIgnoringAsciiCase(word, "confidential")) {
        flags |= family::Person::kConfidential;
      } else if (platform::EqualIgnoringAsciiCase(word, "privacy")) {
        flags |= family::Person::kPrivacy;
      }
      if (comma == std::string_view::npos) break;
      value.remove_prefix(comma + 1);
    }
    return flags;
  }

  // The name is split in UTF-8, as the file holds it, and its pieces are
  // converted after: a tab between the words is a blank between them, as
  // in the direct reading, never a character of a code page.
  void MapName(const GedcomNode& name, MappedPerson* person) {
    NamePieces parts;
    for (const GedcomNode& part : name.children()) {
      std::string_view* const text = part.id == Tag::kGivn   ? &parts.given
                                     : part.id == Tag::kSurn ? &parts.surname
                                     : part.id == Tag::kNsfx ? &parts.suffix
                                     : part.tag == "NPFX"    ? &parts.prefix
                                     : part.tag == "SPFX" ? &parts.surnamePrefix
                                                          : nullptr;
      if (text != nullptr && text->empty()) *text = part.value;
    }
    names_.Read(name.value, parts, person);
    if (form_ == TextForm::kUtf8) return;
    std::string_view* const pieces[] = {&person->surname, &person->given1,
                                        &person->given2, &person->given3,
                                        &person->title};
    for (std::size_t i = 0; i < pieceTexts_.size(); ++i) {
      *pieces[i] = Text(*pieces[i], &pieceTexts_[i]);
    }
  }

  const Family& MapFamily(const GedcomNode& record) {
    Family& family = family_;
    family.husband = family.wife = 0;
    family.children.clear();
    family.morePartners.clear();
    family.childKinds.clear();
    for (const GedcomNode& node : record.children()) {
      if (node.id == Tag::kHusb || node.id == Tag::kWife) {
        const bool husband = node.id == Tag::kHusb;
        int& first = husband ? family.husband : family.wife;
        const int partner = Resolve(node, personNumbers_);
        if (partner == 0) continue;
        if (first == 0) {
          first = partner;
        } else {
          family.morePartners.push_back({partner, husband
                                                      ? family::Slot::kHusband
                                                      : family::Slot::kWife});
        }
      } else if (node.id == Tag::kChil) {
        int child = Resolve(node, personNumbers_);
        if (child == 0) continue;
        family.children.push_back(child);
        if (node.firstChild != nullptr) StatedKinds(node, child, &family);
      }
    }
    return family;
  }

  // The _FREL and _MREL under a CHIL: the child's link toward the husbands
  // and toward the wives.
  static void StatedKinds(const GedcomNode& chil, int child, Family* family) {
    family::FamilyLinks::StatedKinds stated;
    stated.child = child;
    for (const GedcomNode& node : chil.children()) {
      if (node.tag == "_FREL") {
        stated.father = KindOfWord(node.value);
      } else if (node.tag == "_MREL") {
        stated.mother = KindOfWord(node.value);
      }
    }
    if (stated.father || stated.mother) family->childKinds.push_back(stated);
  }

  TextForm form_;
  // The person and family in hand, and the texts their views may stand in;
  // all keep their room from record to record.
  MappedPerson person_;
  std::vector<int> spouseFamilies_;
  std::vector<family::ParentLink> moreParents_;
  Family family_;
  NameReader names_;
  std::array<std::string, 5> pieceTexts_;
  std::array<std::string, 4> placeTexts_;
  WarningList* warnings_;
  const XrefTable& personNumbers_;
  const XrefTable& familyNumbers_;
};

// A piece of the file to map: from one record head to the next piece's.
struct PieceBounds {
  std::size_t from = 0;
  std::int64_t linesBefore = 0;
  MappedPiece counts;
};

// Numbers the records from their heads, and cuts the file into up to
// `pieces` runs of whole records of about equal size.
std::vector<PieceBounds> NumberRecords(const GedcomReader& reader,
                                       std::size_t pieces, PieceSinks& sinks,
                                       RecordNumbers* numbers,
                                       WarningList* warnings) {
  std::vector<PieceBounds> bounds(1);
  const std::size_t size = reader.size();
  int persons = 0;
  int families = 0;
  const auto number = [warnings](const RecordHead& head, XrefTable* table,
                                 int n) {
    if (head.xref.empty()) return;
    if (!table->Insert(head.xref, n)) {
      warnings->push_back(
          {head.lineNumber, std::string(Mapper::Quoted(head.xref)) +
                                " is defined twice; links go to the first"});
    }
  };
  reader.ScanRecordHeads([&](const RecordHead& head) {
    // A piece ends where the first record at or past its share begins.
    if (bounds.size() < pieces &&
        head.offset >= size / pieces * bounds.size() && head.offset > 0) {
      PieceBounds& next = bounds.emplace_back();
      next.from = head.offset;
      next.linesBefore = head.lineNumber - 1;
      next.counts.firstPerson = persons + 1;
      next.counts.firstFamily = families + 1;
    }
    if (platform::EqualIgnoringAsciiCase(head.tag, "INDI")) {
      number(head, &numbers->persons, ++persons);
      sinks.PersonNumbered(head.xref);
    } else if (platform::EqualIgnoringAsciiCase(head.tag, "FAM")) {
      number(head, &numbers->families, ++families);
    }
  });
  for (std::size_t i = 0; i < bounds.size(); ++i) {
    const bool last = i + 1 == bounds.size();
    MappedPiece& counts = bounds[i].counts;
    counts.persons = (last ? persons + 1 : bounds[i + 1].counts.firstPerson) -
                     counts.firstPerson;
    counts.families = (last ? families + 1 : bounds[i + 1].counts.firstFamily) -
                      counts.firstFamily;
    counts.bytes = (last ? size : bounds[i + 1].from) - bounds[i].from;
  }
  return bounds;
}

// One sink for the whole file, as one piece.
class WholeFile : public PieceSinks {
 public:
  explicit WholeFile(MappingSink& sink) : sink_(sink) {}
  void Expect(std::span<const MappedPiece> pieces) override {
    sink_.Expect(pieces.front().persons, pieces.front().families);
  }
  MappingSink& Piece(std::size_t /*piece*/) override { return sink_; }

 private:
  MappingSink& sink_;
};

// The importer's tree, person after person.
class TreeSink : public MappingSink {
 public:
  explicit TreeSink(FamilyTree* tree) : tree_(tree) {}
  void Expect(int persons, int families) override {
    tree_->persons.reserve(static_cast<std::size_t>(persons));
    tree_->families.reserve(static_cast<std::size_t>(families));
  }
  void AddPerson(const MappedPerson& mapped, std::string_view xref) override {
    Person& person = tree_->persons.emplace_back();
    person.surname = mapped.surname;
    person.given1 = mapped.given1;
    person.given2 = mapped.given2;
    person.given3 = mapped.given3;
    person.title = mapped.title;
    person.sex = mapped.sex;
    person.birthDate = mapped.birthDate;
    person.christeningDate = mapped.christeningDate;
    person.deathDate = mapped.deathDate;
    person.burialDate = mapped.burialDate;
    Copy(mapped.birthPlace, &person.birthPlace);
    Copy(mapped.christeningPlace, &person.christeningPlace);
    Copy(mapped.deathPlace, &person.deathPlace);
    Copy(mapped.burialPlace, &person.burialPlace);
    person.parentsFamily = mapped.parentsFamily;
    person.parentKinds = mapped.parentKinds;
    person.moreParents.assign(mapped.moreParents.begin(),
                              mapped.moreParents.end());
    person.spouseFamilies.assign(mapped.spouseFamilies.begin(),
                                 mapped.spouseFamilies.end());
    person.flags = mapped.flags;
    person.xref = xref;
  }
  void AddFamily(const Family& family) override {
    tree_->families.push_back(family);
  }

 private:
  static void Copy(const MappedPlace& from, PlaceTexts* to) {
    for (std::size_t i = 0; i < from.levels.size(); ++i) {
      (*to)[i] = from.levels[i];
    }
  }

 private:
  FamilyTree* tree_;
};

}  // namespace

platform::Result<std::vector<Warning>> MapGedcom(std::string_view bytes,
                                                 TextForm form,
                                                 MappingSink& sink) {
  WholeFile whole(sink);
  auto warnings = MapGedcomInPieces(bytes, form, 1, whole, kEveryWarning);
  if (!warnings.ok()) return warnings.status();
  return warnings->Take();
}

platform::Result<WarningList> MapGedcomInPieces(std::string_view bytes,
                                                TextForm form,
                                                std::size_t pieces,
                                                PieceSinks& sinks,
                                                std::size_t keptWarnings) {
  GedcomReader reader(bytes);
  if (!reader.status().ok()) return reader.status();
  RecordNumbers numbers;
  numbers.persons.Reserve(RecordsAtMost(reader.size()));
  numbers.families.Reserve(RecordsAtMost(reader.size()) / 2);
  WarningList numbering(keptWarnings);
  const std::vector<PieceBounds> bounds = NumberRecords(
      reader, std::max<std::size_t>(pieces, 1), sinks, &numbers, &numbering);
  std::vector<MappedPiece> counts;
  for (const PieceBounds& piece : bounds) counts.push_back(piece.counts);
  sinks.Expect(counts);
  // Each piece: its reader's warnings, then its mapping's.
  std::vector<WarningList> read(bounds.size(), WarningList(keptWarnings));
  std::vector<WarningList> mapped(bounds.size(), WarningList(keptWarnings));
  // What a piece threw (memory running out, say), thrown again once every
  // piece has ended, as reading the file at once would have thrown it.
  std::vector<std::exception_ptr> thrown(bounds.size());
  const auto mapPiece = [&](std::size_t i) {
    try {
      const std::size_t to =
          i + 1 < bounds.size() ? bounds[i + 1].from : reader.size();
      GedcomReader piece(reader, bounds[i].from, to, bounds[i].linesBefore);
      Mapper(form, numbers, &mapped[i]).Map(piece, sinks.Piece(i));
      for (Warning& warning : piece.TakeWarnings()) {
        read[i].push_back(std::move(warning));
      }
    } catch (...) {
      thrown[i] = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(bounds.size());
  for (std::size_t i = 1; i < bounds.size(); ++i) {
    try {
      threads.emplace_back(mapPiece, i);
    } catch (const std::system_error&) {
      mapPiece(i);  // no thread to be had: this one maps it
    }
  }
  mapPiece(0);
  for (std::thread& thread : threads) thread.join();
  for (const std::exception_ptr& error : thrown) {
    if (error) std::rethrow_exception(error);
  }
  // In the order mapping the file at once gives them, before they are
  // sorted by line: the reader's, then the numbering's and the mapping's.
  WarningList warnings(keptWarnings);
  for (Warning& warning : reader.TakeWarnings()) {
    warnings.push_back(std::move(warning));
  }
  for (WarningList& piece : read) warnings.Append(std::move(piece));
  warnings.Append(std::move(numbering));
  for (WarningList& piece : mapped) warnings.Append(std::move(piece));
  return warnings;
}

void SplitName(std::string_view value, MappedPerson* person,
               std::string* joined) {
  std::size_t open = value.find('/');
  // The words before the first "/"; the third and any further ones are
  // given name 3, joined by one blank: a view of the value itself when they
  // stand so already, as they mostly do.
  std::string_view givenPart = value.substr(0, open);
  person->given1 = person->given2 = person->given3 = {};
  int word = 0;
  std::size_t at = 0;
  std::size_t thirdStart = 0;
  bool joinedAsWritten = true;
  std::size_t lastEnd = 0;
  while (at < givenPart.size()) {
    const std::size_t blanks = at;
    while (at < givenPart.size() &&
           (givenPart[at] == ' ' || givenPart[at] == '\t')) {
      ++at;
    }
    const std::size_t start = at;
    while (at < givenPart.size() && givenPart[at] != ' ' &&
           givenPart[at] != '\t') {
      ++at;
    }
    if (at == start) break;
    std::string_view text = givenPart.substr(start, at - start);
    if (word == 0) {
      person->given1 = text;
    } else if (word == 1) {
      person->given2 = text;
    } else if (word == 2) {
      thirdStart = start;
    } else if (start - blanks != 1 || givenPart[blanks] != ' ') {
      joinedAsWritten = false;
    }
    lastEnd = at;
    ++word;
  }
  if (word > 2) {
    std::string_view third = givenPart.substr(thirdStart, lastEnd - thirdStart);
    if (joinedAsWritten) {
      person->given3 = third;
    } else {
      // Runs of blanks and tabs between them become one blank each.
      joined->clear();
      std::size_t i = 0;
      while (i < third.size()) {
        const bool blank = third[i] == ' ' || third[i] == '\t';
        if (!blank) {
          joined->push_back(third[i++]);
          continue;
        }
        joined->push_back(' ');
        while (i < third.size() && (third[i] == ' ' || third[i] == '\t')) ++i;
      }
      person->given3 = *joined;
    }
  }
  person->surname = person->title = {};
  if (open == std::string_view::npos) return;
  std::string_view rest = value.substr(open + 1);
  std::size_t close = rest.find('/');
  person->surname = Trim(rest.substr(0, close));
  if (close != std::string_view::npos) {
    person->title = Trim(rest.substr(close + 1));
  }
}

std::string SeveralBirthFamiliesText(std::string_view who, int count) {
  return count == 2
             ? std::string(who) + " has two birth families; both are followed"
             : std::string(who) + " has " + std::to_string(count) +
                   " birth families; all are followed";
}

platform::Result<ImportedTree> ImportGedcom(std::string_view bytes) {
  ImportedTree imported;
  TreeSink sink(&imported.tree);
  auto warnings = MapGedcom(bytes, TextForm::kCp437, sink);
  if (!warnings.ok()) return warnings.status();
  imported.warnings = std::move(*warnings);
  // What the database cannot hold, and who has several birth families,
  // about the whole file: the persons they name are the file's records,
  // not lines of it. The direct reading tells the second alike.
  const LinkNotes notes = NotesOnLinks(imported.tree);
  if (!notes.notKept.empty() || !notes.birthFamilies.empty()) {
    for (const std::vector<std::string>* texts :
         {&notes.notKept, &notes.birthFamilies}) {
      for (const std::string& text : *texts) {
        imported.warnings.push_back({0, text});
      }
    }
    SortByLine(&imported.warnings);
  }
  return imported;
}

platform::Status CheckImportDirectory(platform::FileReader& files,
                                      std::string_view directory) {
  if (HoldsDatabaseFile(files, directory)) {
    return platform::Status::InvalidArgument(
        DirectoryPath(directory) +
        " already holds a PAF database; nothing written");
  }
  return platform::Status::Ok();
}

platform::Status WriteImportedTree(platform::FileSystem& files,
                                   const FamilyTree& tree,
                                   std::string_view shown,
                                   std::string_view directory,
                                   ImportCounts* written) {
  auto records = BuildRecords(tree);
  if (!records.ok()) {
    return platform::Status::InvalidArgument(std::string(shown) + ": " +
                                             records.status().message() +
                                             "; nothing written");
  }
  // The directory is made only for a file that gives a database.
  platform::Status made = files.CreateDirectories(directory);
  if (!made.ok()) return made;
  platform::Status status = WritePafDatabase(files, directory, *records);
  if (status.ok() && written != nullptr) {
    *written = {records->individuals.size(), records->marriages.size(),
                records->names.size()};
  }
  return status;
}

platform::Status ImportGedcomFile(platform::FileSystem& files,
                                  std::string_view gedcomPath,
                                  std::string_view directory,
                                  std::vector<Warning>* warnings,
                                  ImportCounts* written) {
  platform::Status free = CheckImportDirectory(files, directory);
  if (!free.ok()) return free;
  auto bytes = files.ReadWholeFile(gedcomPath);
  if (!bytes.ok()) return bytes.status();
  const std::string file(gedcomPath);
  auto imported = ImportGedcom(*bytes);
  if (!imported.ok()) {
    return platform::Status::InvalidArgument(file + ": " +
                                             imported.status().message());
  }
  for (Warning& warning : imported->warnings) {
    warnings->push_back(std::move(warning));
  }
  return WriteImportedTree(files, imported->tree, file, directory, written);
}

}  // namespace gedcom
