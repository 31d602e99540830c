#include "gedcom/importer.h"

#include <algorithm>
#include <map>
#include <optional>

#include "gedcom/charset.h"
#include "gedcom/gedcom_date.h"
#include "gedcom/gedcom_reader.h"
#include "gedcom/paf_writer.h"
#include "gedcom/xref_table.h"

namespace gedcom {
namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

// "a, b, c, d" into place levels 1 to 4, blanks trimmed; assigned into
// *place so its texts keep their room from person to person.
void SplitPlace(std::string_view value, PlaceTexts* place) {
  std::size_t level = 0;
  while (level < place->size()) {
    std::size_t comma = value.find(',');
    (*place)[level++].assign(Trim(value.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  while (level < place->size()) (*place)[level++].clear();
}

// Maps the records of a file as the reader gives them, one at a time. The
// numbers of every INDI and FAM record are known before the first record is
// mapped, so links may point forward.
int LineOf(const std::string& warning) {
  int number = 0;
  if (warning.rfind("line ", 0) != 0) return 0;
  for (std::size_t i = 5;
       i < warning.size() && warning[i] >= '0' && warning[i] <= '9'; ++i) {
    number = number * 10 + (warning[i] - '0');
  }
  return number;
}

// The warnings in the order of their lines; one about the whole file, with
// no line number, comes first.
void SortByLine(std::vector<std::string>* warnings) {
  std::stable_sort(warnings->begin(), warnings->end(),
                   [](const std::string& a, const std::string& b) {
                     return LineOf(a) < LineOf(b);
                   });
}

class Mapper {
 public:
  Mapper(TextForm form, std::vector<std::string>* warnings)
      : form_(form), warnings_(warnings) {}

  void Map(GedcomReader& reader, MappingSink& sink) {
    {
      // The heads are needed only for the numbers, and a large file has
      // millions of them.
      const std::vector<RecordHead> heads = reader.ScanRecordHeads();
      std::size_t persons = 0, families = 0;
      for (const RecordHead& head : heads) {
        persons += IsTag(head.tag, "INDI");
        families += IsTag(head.tag, "FAM");
      }
      personNumbers_.Reserve(persons);
      familyNumbers_.Reserve(families);
      for (const RecordHead& head : heads) {
        if (IsTag(head.tag, "INDI")) {
          Number(head, &personNumbers_, ++persons_);
        } else if (IsTag(head.tag, "FAM")) {
          Number(head, &familyNumbers_, ++families_);
        }
      }
    }
    sink.Expect(persons_, families_);
    while (const GedcomNode* record = reader.NextRecord()) {
      if (record->tag == "INDI")
        sink.AddPerson(MapPerson(*record), record->xref);
      if (record->tag == "FAM") sink.AddFamily(MapFamily(*record));
    }
  }

 private:
  static bool IsTag(std::string_view written, std::string_view tag) {
    if (written.size() != tag.size()) return false;
    for (std::size_t i = 0; i < tag.size(); ++i) {
      char c = written[i];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if (c != tag[i]) return false;
    }
    return true;
  }

  void Warn(int lineNumber, const std::string& what) {
    warnings_->push_back("line " + std::to_string(lineNumber) + ": " + what);
  }

  // A text of the tree, in the form asked for: the value itself, or its
  // code page 437 form in `scratch`.
  std::string_view Text(std::string_view utf8, std::string* scratch) const {
    if (form_ == TextForm::kUtf8) return utf8;
    *scratch = ToCp437(utf8, Charset::kUtf8);
    return *scratch;
  }
  // Warnings are code page 437 lines, whatever the texts.
  static std::string Shown(std::string_view utf8) {
    return ToCp437(utf8, Charset::kUtf8);
  }

  void Number(const RecordHead& head, XrefTable* numbers, int number) {
    if (head.xref.empty()) return;
    if (!numbers->Insert(head.xref, number)) {
      Warn(head.lineNumber,
           Shown(head.xref) + " is defined twice; links go to the first");
    }
  }

  // The number a pointer value names, or 0 (with a warning) when none. A
  // GEDCOM 7 @VOID@ says on purpose that there is none.
  int Resolve(const GedcomNode& node, const XrefTable& numbers) {
    std::string_view pointer = Trim(node.value);
    if (pointer == "@VOID@") return 0;
    if (std::int32_t number = numbers.Find(pointer)) return number;
    Warn(node.lineNumber, std::string(node.tag) + " " + Shown(node.value) +
                              " points to no record; ignored");
    return 0;
  }

  void MapEvent(const GedcomNode& event, paf::EncodedDate* date,
                PlaceTexts* place) {
    if (const GedcomNode* dateNode = event.Child("DATE")) {
      std::optional<paf::EncodedDate> parsed = ParseGedcomDate(dateNode->value);
      if (parsed) {
        *date = *parsed;
      } else if (!Trim(dateNode->value).empty() &&
                 Trim(dateNode->value).front() != '(') {
        Warn(dateNode->lineNumber, "date \"" + Shown(dateNode->value) +
                                       "\" cannot be stored; left out");
      }
    }
    if (const GedcomNode* placeNode = event.Child("PLAC")) {
      SplitPlace(Text(placeNode->value, &scratch_), place);
    }
  }

  // Maps into the one Person the mapper keeps, so the texts keep their
  // room from person to person.
  const Person& MapPerson(const GedcomNode& record) {
    Person& person = person_;
    Reset(&person);
    bool named = false;
    bool parents = false;
    struct Event {
      const char* tag;
      paf::EncodedDate* date;
      PlaceTexts* place;
      bool seen;
    } events[] = {
        {"BIRT", &person.birthDate, &person.birthPlace, false},
        {"CHR", &person.christeningDate, &person.christeningPlace, false},
        {"DEAT", &person.deathDate, &person.deathPlace, false},
        {"BURI", &person.burialDate, &person.burialPlace, false}};
    for (const GedcomNode& node : record.children()) {
      if (node.tag == "NAME" && !named) {
        named = true;
        MapName(node, &person);
      } else if (node.tag == "SEX") {
        std::string_view sex = Trim(node.value);
        person.sex =
            (sex == "M" || sex == "F" || sex == "D") ? sex.front() : 'U';
      } else if (node.tag == "FAMC") {
        int family = Resolve(node, familyNumbers_);
        if (family != 0 && !parents) {
          parents = true;
          person.parentsFamily = family;
        }
      } else if (node.tag == "FAMS") {
        int family = Resolve(node, familyNumbers_);
        if (family != 0) person.spouseFamilies.push_back(family);
      } else {
        for (Event& event : events) {
          if (node.tag == event.tag && !event.seen) {
            event.seen = true;
            MapEvent(node, event.date, event.place);
          }
        }
      }
    }
    return person;
  }

  static void Reset(Person* person) {
    for (std::string* text :
         {&person->surname, &person->given1, &person->given2, &person->given3,
          &person->title}) {
      text->clear();
    }
    for (PlaceTexts* place : {&person->birthPlace, &person->christeningPlace,
                              &person->deathPlace, &person->burialPlace}) {
      for (std::string& level : *place) level.clear();
    }
    person->sex = 'U';
    person->birthDate = person->christeningDate = person->deathDate =
        person->burialDate = paf::EncodedDate{};
    person->parentsFamily = 0;
    person->spouseFamilies.clear();
  }

  void MapName(const GedcomNode& name, Person* person) {
    std::string value(Text(name.value, &scratch_));
    if (Trim(value).empty()) {
      // A name given only by its parts.
      std::string parts;
      if (const GedcomNode* given = name.Child("GIVN")) {
        parts += Text(given->value, &scratch_);
      }
      if (const GedcomNode* surname = name.Child("SURN")) {
        parts += " /";
        parts += Text(surname->value, &scratch_);
        parts += "/";
      }
      SplitName(parts, person);
    } else {
      SplitName(Trim(value), person);
    }
    if (const GedcomNode* suffix = name.Child("NSFX")) {
      person->title.assign(Trim(Text(suffix->value, &scratch_)));
    }
  }

  Family MapFamily(const GedcomNode& record) {
    Family family;
    for (const GedcomNode& node : record.children()) {
      if (node.tag == "HUSB" && family.husband == 0) {
        family.husband = Resolve(node, personNumbers_);
      } else if (node.tag == "WIFE" && family.wife == 0) {
        family.wife = Resolve(node, personNumbers_);
      } else if (node.tag == "CHIL") {
        int child = Resolve(node, personNumbers_);
        if (child != 0) family.children.push_back(child);
      }
    }
    return family;
  }

  TextForm form_;
  Person person_;
  std::string scratch_;
  std::vector<std::string>* warnings_;
  // Views into the reader's bytes, which outlive the mapping.
  XrefTable personNumbers_;
  XrefTable familyNumbers_;
  int persons_ = 0;
  int families_ = 0;
};

// The importer's tree, person after person.
class TreeSink : public MappingSink {
 public:
  explicit TreeSink(FamilyTree* tree) : tree_(tree) {}
  void Expect(int persons, int families) override {
    tree_->persons.reserve(static_cast<std::size_t>(persons));
    tree_->families.reserve(static_cast<std::size_t>(families));
  }
  void AddPerson(const Person& person, std::string_view) override {
    tree_->persons.push_back(person);
  }
  void AddFamily(Family family) override {
    tree_->families.push_back(std::move(family));
  }

 private:
  FamilyTree* tree_;
};

}  // namespace

platform::Result<std::vector<std::string>> MapGedcom(std::string_view bytes,
                                                     TextForm form,
                                                     MappingSink& sink) {
  GedcomReader reader(bytes);
  if (!reader.status().ok()) return reader.status();
  std::vector<std::string> mapping;
  Mapper(form, &mapping).Map(reader, sink);
  std::vector<std::string> warnings = reader.TakeWarnings();
  for (std::string& warning : mapping) warnings.push_back(std::move(warning));
  SortByLine(&warnings);
  return warnings;
}

void SplitName(std::string_view value, Person* person) {
  std::size_t open = value.find('/');
  // The words before the first "/", each assigned where it goes (a name is
  // split for every person of a file, so nothing is made on the way).
  std::string_view givenPart = value.substr(0, open);
  person->given1.clear();
  person->given2.clear();
  person->given3.clear();
  int word = 0;
  std::size_t at = 0;
  while (at < givenPart.size()) {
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
      person->given1.assign(text);
    } else if (word == 1) {
      person->given2.assign(text);
    } else {
      if (word > 2) person->given3 += ' ';
      person->given3.append(text);
    }
    ++word;
  }
  person->surname.clear();
  person->title.clear();
  if (open == std::string_view::npos) return;
  std::string_view rest = value.substr(open + 1);
  std::size_t close = rest.find('/');
  person->surname.assign(Trim(rest.substr(0, close)));
  if (close != std::string_view::npos) {
    person->title.assign(Trim(rest.substr(close + 1)));
  }
}

platform::Result<ImportedTree> ImportGedcom(std::string_view bytes) {
  ImportedTree imported;
  TreeSink sink(&imported.tree);
  auto warnings = MapGedcom(bytes, TextForm::kCp437, sink);
  if (!warnings.ok()) return warnings.status();
  imported.warnings = std::move(*warnings);
  return imported;
}

platform::Status ImportGedcomFile(platform::FileSystem& files,
                                  std::string_view gedcomPath,
                                  std::string_view directory,
                                  std::vector<std::string>* warnings) {
  if (HoldsDatabaseFile(files, directory)) {
    return platform::Status::InvalidArgument(
        DirectoryPath(directory) +
        " already holds a database; nothing written");
  }
  auto bytes = files.ReadWholeFile(gedcomPath);
  if (!bytes.ok()) return bytes.status();
  auto imported = ImportGedcom(*bytes);
  if (!imported.ok()) return imported.status();
  for (std::string& warning : imported->warnings)
    warnings->push_back(std::move(warning));
  auto records = BuildRecords(imported->tree);
  if (!records.ok()) return records.status();
  return WritePafDatabase(files, directory, *records);
}

}  // namespace gedcom
