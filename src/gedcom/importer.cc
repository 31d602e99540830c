#include "gedcom/importer.h"

#include <map>

#include "gedcom/gedcom_date.h"
#include "gedcom/gedcom_reader.h"
#include "gedcom/paf_writer.h"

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

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    std::size_t start = at;
    while (at < text.size() && text[at] != ' ' && text[at] != '\t') ++at;
    if (at > start) words.emplace_back(text.substr(start, at - start));
  }
  return words;
}

PlaceTexts SplitPlace(std::string_view value) {
  PlaceTexts place;
  std::size_t level = 0;
  while (level < place.size()) {
    std::size_t comma = value.find(',');
    place[level++] = std::string(Trim(value.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  return place;
}

class Mapper {
 public:
  explicit Mapper(std::vector<std::string>* warnings) : warnings_(warnings) {}

  FamilyTree Map(const std::vector<GedcomNode>& records) {
    // Numbers first, so that links may point forward.
    for (const GedcomNode& record : records) {
      if (record.tag == "INDI") Number(record, &personNumbers_, ++persons_);
      if (record.tag == "FAM") Number(record, &familyNumbers_, ++families_);
    }
    FamilyTree tree;
    tree.persons.reserve(static_cast<std::size_t>(persons_));
    tree.families.reserve(static_cast<std::size_t>(families_));
    for (const GedcomNode& record : records) {
      if (record.tag == "INDI") tree.persons.push_back(MapPerson(record));
      if (record.tag == "FAM") tree.families.push_back(MapFamily(record));
    }
    return tree;
  }

 private:
  void Warn(const GedcomNode& node, const std::string& what) {
    warnings_->push_back("line " + std::to_string(node.lineNumber) + ": " +
                         what);
  }

  void Number(const GedcomNode& record, std::map<std::string, int>* numbers,
              int number) {
    if (record.xref.empty()) return;
    if (!numbers->emplace(record.xref, number).second) {
      Warn(record, record.xref + " is defined twice; links go to the first");
    }
  }

  // The number a pointer value names, or 0 (with a warning) when none.
  int Resolve(const GedcomNode& node,
              const std::map<std::string, int>& numbers) {
    auto it = numbers.find(std::string(Trim(node.value)));
    if (it != numbers.end()) return it->second;
    Warn(node, node.tag + " " + node.value + " points to no record; ignored");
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
        Warn(*dateNode,
             "date \"" + dateNode->value + "\" cannot be stored; left out");
      }
    }
    if (const GedcomNode* placeNode = event.Child("PLAC")) {
      *place = SplitPlace(placeNode->value);
    }
  }

  Person MapPerson(const GedcomNode& record) {
    Person person;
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
    for (const GedcomNode& node : record.children) {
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

  void MapName(const GedcomNode& name, Person* person) {
    std::string_view value = Trim(name.value);
    if (value.empty()) {
      // A name given only by its parts.
      std::string parts;
      if (const GedcomNode* given = name.Child("GIVN")) parts += given->value;
      if (const GedcomNode* surname = name.Child("SURN")) {
        parts += " /" + surname->value + "/";
      }
      SplitName(parts, person);
    } else {
      SplitName(value, person);
    }
    if (const GedcomNode* suffix = name.Child("NSFX")) {
      person->title = std::string(Trim(suffix->value));
    }
  }

  Family MapFamily(const GedcomNode& record) {
    Family family;
    for (const GedcomNode& node : record.children) {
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

  std::vector<std::string>* warnings_;
  std::map<std::string, int> personNumbers_;
  std::map<std::string, int> familyNumbers_;
  int persons_ = 0;
  int families_ = 0;
};

}  // namespace

void SplitName(std::string_view value, Person* person) {
  std::size_t open = value.find('/');
  std::vector<std::string> given = Words(value.substr(0, open));
  person->given1 = given.size() > 0 ? given[0] : std::string();
  person->given2 = given.size() > 1 ? given[1] : std::string();
  person->given3.clear();
  for (std::size_t i = 2; i < given.size(); ++i) {
    if (i > 2) person->given3 += ' ';
    person->given3 += given[i];
  }
  person->surname.clear();
  person->title.clear();
  if (open == std::string_view::npos) return;
  std::string_view rest = value.substr(open + 1);
  std::size_t close = rest.find('/');
  person->surname = std::string(Trim(rest.substr(0, close)));
  if (close != std::string_view::npos) {
    person->title = std::string(Trim(rest.substr(close + 1)));
  }
}

platform::Result<ImportedTree> ImportGedcom(std::string_view bytes) {
  auto file = ReadGedcom(bytes);
  if (!file.ok()) return file.status();
  ImportedTree imported;
  imported.warnings = std::move(file->warnings);
  imported.tree = Mapper(&imported.warnings).Map(file->records);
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
