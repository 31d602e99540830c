#include "fuzz/fuzz_entries.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>

#include "family/family_model.h"
#include "family/paf_source.h"
#include "gedcom/family_tree.h"
#include "gedcom/gedcom_source.h"
#include "gedcom/importer.h"
#include "gedcom/paf_writer.h"
#include "paf/date.h"
#include "paf/header_count.h"
#include "paf/names.h"
#include "paf/records.h"
#include "platform/fixed_clock.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/screen_model.h"
#include "report/batch_report.h"
#include "report/report_sink.h"
#include "report/rin_tokens.h"
#include "report/run_report.h"
#include "report/session_settings.h"
#include "search/name_lookup.h"
#include "session/config_file.h"
#include "session/database_directory.h"
#include "session/rin_list.h"
#include "session/session.h"
#include "session/session_data.h"
#include "tests/support/memory_file_system.h"

namespace fuzz {
namespace {

using testing_support::MemoryFileSystem;

constexpr char kDirectory[] = "C:\\DB\\";
constexpr char kOutputFile[] = "C:\\DB\\PRINT.DAT";
constexpr platform::CalendarDate kReportDate{2026, 12, 22};

// A promise the code under test broke: say which and stop, so libFuzzer
// keeps the input and the replay test fails.
void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

class MemoryWriter : public report::ByteWriter {
 public:
  platform::Status Append(std::string_view bytes) override {
    text.append(bytes);
    return platform::Status::Ok();
  }
  std::string text;
};

// The rest of a platform for a report on the screen and the printer: no
// key is ever waiting (so nothing stops the report), any awaited key is
// Enter, and the program is never asked to end.
class MemoryScreen : public platform::ScreenModel {
 public:
  void Flush() override {}
};

class NoKeys : public platform::Keyboard {
 public:
  platform::KeyCode PollKey() override { return 0; }
  platform::KeyCode WaitKey() override {
    Require(++waits < 1000, "a report waits for a key only now and then");
    return '\r';
  }
  int waits = 0;
};

class Silence : public platform::Sound {
 public:
  void Bell() override {}
  void Tone(int, int) override {}
};

class CollectingPrinter : public platform::Printer {
 public:
  platform::Status Write(std::string_view bytes) override {
    written += bytes.size();
    return platform::Status::Ok();
  }
  platform::Status Flush() override { return platform::Status::Ok(); }
  std::uint64_t written = 0;
};

class NeverEnd : public platform::ProgramEnd {
 public:
  [[noreturn]] void End(int, std::string_view message) override {
    std::fprintf(stderr, "fuzz check failed: the program was ended: %.*s\n",
                 static_cast<int>(message.size()), message.data());
    std::abort();
  }
};

// Passes a report on to the file target and checks its shape on the way:
// every relative is listed once per report, with a RIN the database can
// hold, and a completed report indexes each of them and the starting
// individual.
class CheckingSink : public report::ReportSink {
 public:
  CheckingSink(report::ReportSink& target, std::int32_t individualCount)
      : target_(target), individualCount_(individualCount) {}
  platform::Status Heading(std::string_view heading) override {
    listed_.clear();
    indexLines_ = 0;
    return target_.Heading(heading);
  }
  platform::Status RelativeLine(std::string_view line) override {
    std::size_t at = line.find_first_not_of(' ');
    std::int32_t rin = 0;
    const char* first =
        line.data() + (at == std::string_view::npos ? line.size() : at);
    auto [end, failure] =
        std::from_chars(first, line.data() + line.size(), rin);
    Require(failure == std::errc() &&
                line.substr(static_cast<std::size_t>(end - line.data()))
                        .substr(0, 3) == ".  ",
            "a relative's line starts with its RIN");
    Require(rin >= 1 && rin <= individualCount_, "a listed RIN is in range");
    Require(listed_.insert(rin).second, "each relative is listed once");
    return target_.RelativeLine(line);
  }
  platform::Status SectionTitle(std::string_view title) override {
    return target_.SectionTitle(title);
  }
  platform::Status SectionCount(std::string_view text) override {
    return target_.SectionCount(text);
  }
  platform::Status EndOfRelatives() override {
    return target_.EndOfRelatives();
  }
  platform::Status IndexTitle() override {
    indexed_ = true;
    return target_.IndexTitle();
  }
  platform::Status IndexLine(std::string_view text) override {
    ++indexLines_;
    return target_.IndexLine(text);
  }
  platform::Status Finish() override {
    if (indexed_) {
      Require(indexLines_ == listed_.size() + 1,
              "the index holds everyone listed and the starting individual");
    }
    indexed_ = false;
    return target_.Finish();
  }

 private:
  report::ReportSink& target_;
  std::int32_t individualCount_;
  std::set<std::int32_t> listed_;
  std::size_t indexLines_ = 0;
  bool indexed_ = false;
};

const char* const kDatabaseFiles[] = {
    paf::kIndividualFileName, paf::kMarriageFileName, paf::kNameFileName};

// Puts the parts that are there into kDirectory as the three files.
void AddDatabase(MemoryFileSystem& files,
                 const std::vector<std::string_view>& parts,
                 std::size_t first) {
  files.AddDirectory(kDirectory);
  for (std::size_t i = 0; i < 3 && first + i < parts.size(); ++i) {
    files.AddFile(std::string(kDirectory) + kDatabaseFiles[i],
                  std::string(parts[first + i]));
  }
}

bool DatabaseUnchanged(const MemoryFileSystem& files,
                       const std::vector<std::string_view>& parts,
                       std::size_t first) {
  for (std::size_t i = 0; i < 3; ++i) {
    std::string path = std::string(kDirectory) + kDatabaseFiles[i];
    if (first + i < parts.size()) {
      if (files.Contents(path) != parts[first + i]) return false;
    } else if (files.Exists(path)) {
      return false;
    }
  }
  return true;
}

// Reads per report that a database of `bytes` bytes can justify. Each person
// listed is read once with its names and places, its marriages (at most 20)
// and their children's chains (at most 30 each); every link in the files
// can bring in at most one person, so the reads grow with the file sizes.
std::uint64_t ReadBudget(std::size_t bytes) {
  return 64 * (std::uint64_t{bytes} + 64) + 4096;
}

}  // namespace

std::vector<std::string_view> SplitParts(std::string_view input,
                                         std::size_t parts) {
  std::vector<std::string_view> pieces;
  while (pieces.size() + 1 < parts) {
    std::size_t at = input.find(kPartSeparator);
    if (at == std::string_view::npos) break;
    pieces.push_back(input.substr(0, at));
    input.remove_prefix(at + kPartSeparator.size());
  }
  pieces.push_back(input);
  return pieces;
}

std::string JoinParts(const std::vector<std::string>& parts) {
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) joined += kPartSeparator;
    joined += parts[i];
  }
  return joined;
}

int FuzzRecordReaders(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string_view> parts = SplitParts(AsText(data, size), 3);
  MemoryFileSystem files;
  AddDatabase(files, parts, 0);

  for (const char* name : kDatabaseFiles) {
    auto count = paf::ReadHeaderCount(files, std::string(kDirectory) + name);
    if (count.ok()) Require(*count >= 0, "a header count is never negative");
  }
  session::DirectoryCheck check =
      session::CheckDatabaseDirectory(files, kDirectory);
  if (check.problem == session::DirectoryProblem::kNone) {
    Require(check.individualCount >= 0 && check.individualCount <= 32767 &&
                check.marriageCount >= 0 && check.marriageCount <= 32767,
            "an accepted database has counts a link can hold");
  }

  auto loaded = family::LoadPafDatabase(files, kDirectory);
  if (!loaded.ok()) return 0;
  const family::FamilyModel& model = *loaded;
  Require(model.individualCount() >= 0 && model.marriageCount() >= 0,
          "the model's counts are never negative");

  // Two ways to one model: the files read through the file system block by
  // block, and their bytes decoded whole. They must agree on every record
  // the files hold and a few beyond, and each must be the record as the
  // decoders read it.
  const std::string_view none;
  const family::FamilyModel fromBytes =
      family::PafModelOf(parts[0], parts.size() > 1 ? parts[1] : none,
                         parts.size() > 2 ? parts[2] : none);
  auto recordOf = [&parts](std::size_t part, std::int32_t number,
                           std::size_t size) {
    std::string bytes;
    const std::size_t at = static_cast<std::size_t>(number) * size;
    if (part < parts.size() && at < parts[part].size()) {
      bytes = std::string(parts[part].substr(at, size));
    }
    return bytes;
  };
  const std::int32_t individuals =
      static_cast<std::int32_t>(std::min<std::size_t>(
          parts[0].size() / paf::kIndividualRecordSize + 2, 200));
  for (std::int32_t rin = -1; rin <= individuals; ++rin) {
    const family::Person& person = model.person(rin);
    Require(person == fromBytes.person(rin), "both loads give the same person");
    if (rin < 0) {
      Require(person == family::Person{}, "a negative RIN reads as zeros");
      continue;
    }
    const paf::IndividualRecord record =
        paf::DecodeIndividual(recordOf(0, rin, paf::kIndividualRecordSize));
    Require(person.surnameName == record.surnameName &&
                person.titleName == record.titleName &&
                person.sex == record.sex &&
                person.deathDate == record.deathDate &&
                person.burialPlace[3] == record.burialPlace[3] &&
                person.nextSiblingRin == record.nextSiblingRin &&
                person.parentsMarriage == record.parentsMarriage,
            "a person is its record as decoded");
    Require(paf::DecodeIndividual(paf::EncodeIndividual(record)) == record,
            "an individual survives encoding");
    (void)paf::FormatIndexName(family::NameTextsOf(model, person));
    (void)paf::DateYearText(person.birthDate);
    (void)paf::DateYearText(person.deathDate);
  }
  const std::int32_t marriages =
      static_cast<std::int32_t>(std::min<std::size_t>(
          (parts.size() > 1 ? parts[1].size() : 0) / paf::kMarriageRecordSize +
              2,
          200));
  for (std::int32_t number = -1; number <= marriages; ++number) {
    const family::Marriage& marriage = model.marriage(number);
    Require(marriage == fromBytes.marriage(number),
            "both loads give the same marriage");
    if (number < 0) continue;
    const paf::MarriageRecord record =
        paf::DecodeMarriage(recordOf(1, number, paf::kMarriageRecordSize));
    Require(marriage.husbandRin == record.husbandRin &&
                marriage.wifeNextMarriage == record.wifeNextMarriage &&
                marriage.eventPlace[0] == record.eventPlace[0],
            "a marriage is its record as decoded");
    Require(paf::DecodeMarriage(paf::EncodeMarriage(record)) == record,
            "a marriage survives encoding");
    (void)paf::DateYearText(marriage.eventDate);
  }
  const std::int32_t names = static_cast<std::int32_t>(std::min<std::size_t>(
      (parts.size() > 2 ? parts[2].size() : 0) / paf::kNameRecordSize + 2,
      200));
  std::vector<std::string> texts;
  for (std::int32_t number = -1; number <= names; ++number) {
    const std::string_view text = model.NameText(number);
    Require(text == fromBytes.NameText(number),
            "both loads give the same text");
    Require(text.size() <= paf::kNameTextSize, "a name text fits its field");
    if (number >= 0) {
      Require(
          text == paf::NameTextOf(recordOf(2, number, paf::kNameRecordSize)),
          "a name text is its record's");
    }
    if (!text.empty() && texts.size() < 8) texts.emplace_back(text);
  }
  // The look-up descends a tree it cannot trust; it has to end, and a
  // number it finds has to hold the text asked for.
  if (parts.size() > 2) {
    texts.push_back(std::string(parts[2].substr(0, 17)));
  }
  for (const std::string& text : texts) {
    auto found = search::LookUpNameNumber(files, kDirectory, text);
    if (!found.ok() || *found == 0) continue;
    Require(*found > 0, "a found name number is positive");
    Require(paf::UpperCase(model.NameText(*found)) == paf::UpperCase(text),
            "the name found holds the text looked for");
  }
  return 0;
}

int FuzzBatchReport(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string_view> parts = SplitParts(AsText(data, size), 5);
  MemoryFileSystem files;
  AddDatabase(files, parts, 1);
  const std::size_t filesBefore = files.fileCount();

  session::DirectoryCheck check =
      session::CheckDatabaseDirectory(files, kDirectory);
  if (check.problem != session::DirectoryProblem::kNone) {
    Require(DatabaseUnchanged(files, parts, 1), "the check only reads");
    return 0;
  }
  std::vector<report::RinToken> items = report::TokenizeRins(parts[0]);
  if (items.size() > 3) items.resize(3);

  report::SessionSettings settings;
  settings.individualCount = check.individualCount;
  settings.marriageCount = check.marriageCount;
  settings.databaseDir = kDirectory;
  settings.outputTarget = report::OutputTarget::kFile;
  settings.outputFileName = kOutputFile;
  report::AppendingFile output(files, kOutputFile);
  report::FileSink file(output);
  CheckingSink sink(file, check.individualCount);
  platform::FixedClock clock(kReportDate);
  std::vector<std::string> errors;
  const std::uint64_t readsBefore = files.reads();
  int status = report::RunBatchReports(
      items, settings, files, clock, sink, kOutputFile,
      [&errors](const std::string& line) { errors.push_back(line); });

  Require(status == 0 || status == 1, "the batch status is 0 or 1");
  Require(status == 0 || !errors.empty(), "a failed batch says why");
  Require(status != 0 || errors.empty(), "a clean batch has no complaint");
  Require(files.reads() - readsBefore <= items.size() * ReadBudget(size),
          "the reports read in proportion to the database");
  Require(DatabaseUnchanged(files, parts, 1),
          "the report never writes the database");
  Require(
      files.fileCount() == filesBefore + (files.Exists(kOutputFile) ? 1 : 0),
      "a report writes no file but its output");
  if (status == 0) {
    bool anyReport = false;
    for (const report::RinToken& item : items) anyReport |= item.isNumber;
    const std::string written = files.Contents(kOutputFile);
    Require(!anyReport || written.find("Index of Names") != std::string::npos,
            "a completed report ends with its index");
  }
  // With a fifth part, the same database once more on the screen and the
  // printer, with that part as ORVANT.CFG: any margins and paper size the
  // forgiving reader lets through.
  if (parts.size() > 4) {
    report::SessionSettings printerSettings = settings;
    session::ApplyConfigFile(parts[4], &printerSettings);
    printerSettings.outputTarget = report::OutputTarget::kPrinter;
    printerSettings.pageLine = 0;
    MemoryScreen screen;
    NoKeys keyboard;
    Silence sound;
    CollectingPrinter printer;
    NeverEnd end;
    platform::Platform platform{screen, keyboard, sound, clock,
                                files,  printer,  end};
    for (const report::RinToken& item : items) {
      if (!item.isNumber) continue;
      (void)report::RunReport(platform, item.rin, printerSettings);
      break;
    }
    Require(DatabaseUnchanged(files, parts, 1),
            "the printed report never writes the database");
  }
  return 0;
}

int FuzzDateText(const std::uint8_t* data, std::size_t size) {
  std::string_view text = AsText(data, size);
  paf::EncodedDate date = paf::EncodeDateText(text);
  Require(date.bytes[3] == 0, "a typed date has a zero fourth byte");
  Require(paf::EncodeDateText(text) == date, "the encoding is repeatable");
  std::string year = paf::DateYearText(date);
  if (date.year() == 0) {
    Require(year.empty(), "year 0 has no text");
  } else {
    int parsed = -1;
    auto [end, failure] =
        std::from_chars(year.data(), year.data() + year.size(), parsed);
    Require(failure == std::errc() && end == year.data() + year.size() &&
                parsed == date.year(),
            "the year text gives back the year");
  }
  (void)paf::BitsToNumber(text);
  return 0;
}

int FuzzConfigFile(const std::uint8_t* data, std::size_t size) {
  std::string_view text = AsText(data, size);
  report::SessionSettings settings;
  session::ApplyConfigFile(text, &settings);
  Require(settings.compressedOnCount >= 0 &&
              settings.compressedOnCount <= report::kMaxPrinterCodes &&
              settings.compressedOffCount >= 0 &&
              settings.compressedOffCount <= report::kMaxPrinterCodes,
          "code counts stay within the code lists");
  for (std::int16_t measure :
       {settings.topMargin, settings.bottomMargin, settings.leftMargin,
        settings.rightMargin, settings.paperHeight, settings.paperWidth}) {
    Require(measure >= 0 && measure <= 999, "margins and sizes stay 0..999");
  }

  // What the reader accepted, written and read again, is the same.
  report::SessionSettings again;
  session::ApplyConfigFile(session::FormatConfigFile(settings), &again);
  Require(again.compressedPrint == settings.compressedPrint &&
              again.compressedOnCount == settings.compressedOnCount &&
              again.compressedOffCount == settings.compressedOffCount &&
              again.topMargin == settings.topMargin &&
              again.bottomMargin == settings.bottomMargin &&
              again.leftMargin == settings.leftMargin &&
              again.rightMargin == settings.rightMargin &&
              again.paperHeight == settings.paperHeight &&
              again.paperWidth == settings.paperWidth,
          "the settings survive a save and a load");
  for (int k = 0; k < settings.compressedOnCount; ++k) {
    Require(again.compressedOnCodes[k] == settings.compressedOnCodes[k],
            "the compressed-on codes survive a save and a load");
  }
  for (int k = 0; k < settings.compressedOffCount; ++k) {
    Require(again.compressedOffCodes[k] == settings.compressedOffCodes[k],
            "the compressed-off codes survive a save and a load");
  }

  // Through the file system too, and a save of it leaves one file.
  MemoryFileSystem files;
  files.AddFile(std::string(kDirectory) + session::kConfigFileName,
                std::string(text));
  report::SessionSettings loaded;
  Require(session::LoadConfigFile(files, kDirectory, &loaded).ok(),
          "an existing ORVANT.CFG loads");
  Require(session::SaveConfigFile(files, kDirectory, loaded).ok(),
          "ORVANT.CFG saves");
  Require(files.fileCount() == 1, "a save leaves no work file");
  return 0;
}

int FuzzRinList(const std::uint8_t* data, std::size_t size) {
  std::string_view text = AsText(data, size);
  // The first two bytes choose the individual count.
  std::int32_t count = 0;
  if (text.size() >= 2) {
    count = static_cast<std::uint8_t>(text[0]) |
            (static_cast<std::uint8_t>(text[1]) & 0x7F) << 8;
    text.remove_prefix(2);
  }
  session::RinList list = session::ParseRinList(text, count);
  for (std::int32_t rin : list.rins) {
    Require(rin >= 1 && rin <= count, "every RIN lies within the count");
  }
  for (std::size_t width : {std::size_t{79}, std::size_t{60}}) {
    std::string message =
        session::SkippedEntriesMessage(list.skipped, count, width);
    Require(message.size() <= width, "the skipped entries fit their line");
  }

  // The list file and --report share one tokenizer: every token is either
  // a RIN of the list or a skipped entry, in the same order.
  std::vector<report::RinToken> tokens = report::TokenizeRins(text);
  Require(tokens.size() == list.rins.size() + list.skipped.size(),
          "every token is reported or named");
  std::size_t rinAt = 0, skippedAt = 0;
  for (const report::RinToken& token : tokens) {
    Require(!token.text.empty() &&
                token.text.find_first_of(" ,\t\r\n") == std::string::npos,
            "a token holds no separator");
    if (token.isNumber && token.rin >= 1 && token.rin <= count) {
      Require(list.rins[rinAt++] == token.rin, "RINs keep their order");
    } else {
      Require(list.skipped[skippedAt++] == token.text,
              "skipped entries keep their text and order");
    }
  }
  return 0;
}

int FuzzGedcomImport(const std::uint8_t* data, std::size_t size) {
  auto imported = gedcom::ImportGedcom(AsText(data, size));
  if (!imported.ok()) return 0;
  const gedcom::FamilyTree& tree = imported->tree;
  auto built = gedcom::BuildRecords(tree);
  if (!built.ok()) return 0;
  const gedcom::PafRecords& records = *built;
  const std::int32_t persons =
      static_cast<std::int32_t>(records.individuals.size());
  const std::int32_t families =
      static_cast<std::int32_t>(records.marriages.size());
  const std::int32_t nameCount =
      static_cast<std::int32_t>(records.names.size());
  Require(persons == static_cast<std::int32_t>(tree.persons.size()) &&
              families == static_cast<std::int32_t>(tree.families.size()),
          "one record per person and per family");

  auto inRange = [](std::int32_t link, std::int32_t count) {
    return link >= 0 && link <= count;
  };
  for (const paf::IndividualRecord& person : records.individuals) {
    Require(inRange(person.nextSiblingRin, persons) &&
                inRange(person.firstMarriage, families) &&
                inRange(person.parentsMarriage, families),
            "an imported person links only to records that exist");
    for (std::int16_t name :
         {person.surnameName, person.given1Name, person.given2Name,
          person.given3Name, person.titleName}) {
      Require(inRange(name, nameCount), "a name number names a text");
    }
  }
  // The chains the importer derives are ones a report can walk: each ends.
  for (const paf::MarriageRecord& family : records.marriages) {
    Require(inRange(family.husbandRin, persons) &&
                inRange(family.wifeRin, persons) &&
                inRange(family.firstChildRin, persons),
            "an imported family links only to persons that exist");
    std::set<std::int32_t> seen;
    for (std::int32_t child = family.firstChildRin; child != 0;
         child = records.individuals[child - 1].nextSiblingRin) {
      Require(seen.insert(child).second, "a children's chain ends");
    }
  }
  for (std::int32_t rin = 1; rin <= persons; ++rin) {
    std::set<std::int32_t> seen;
    const paf::IndividualRecord& person = records.individuals[rin - 1];
    for (std::int32_t number = person.firstMarriage; number != 0;) {
      Require(seen.insert(number).second, "a marriage chain ends");
      const paf::MarriageRecord& family = records.marriages[number - 1];
      Require(family.husbandRin == rin || family.wifeRin == rin,
              "a marriage chain holds only the person's own marriages");
      number = family.husbandRin == rin ? family.husbandNextMarriage
                                        : family.wifeNextMarriage;
    }
  }

  // The written database opens, and a report on it completes.
  MemoryFileSystem files;
  files.AddDirectory(kDirectory);
  if (!gedcom::WritePafDatabase(files, kDirectory, records).ok()) return 0;
  session::DirectoryCheck check =
      session::CheckDatabaseDirectory(files, kDirectory);
  Require(check.problem == session::DirectoryProblem::kNone &&
              check.individualCount == persons &&
              check.marriageCount == families,
          "an imported database opens with its counts");
  if (persons == 0 || persons > 500) return 0;
  report::SessionSettings settings;
  settings.individualCount = persons;
  settings.marriageCount = families;
  settings.databaseDir = kDirectory;
  settings.outputTarget = report::OutputTarget::kFile;
  MemoryWriter writer;
  report::FileSink sink(writer);
  platform::FixedClock clock(kReportDate);
  std::vector<std::string> errors;
  std::vector<report::RinToken> items(1);
  items[0].isNumber = true;
  items[0].rin = 1;
  int status = report::RunBatchReports(
      items, settings, files, clock, sink, "memory",
      [&errors](const std::string& line) { errors.push_back(line); });
  Require(status == 0 || records.individuals[0].sex == 'D',
          "a report on an imported database completes");
  return 0;
}

int FuzzGedcomSource(const std::uint8_t* data, std::size_t size) {
  auto loaded = gedcom::LoadGedcomModel(AsText(data, size));
  if (!loaded.ok()) return 0;
  const family::FamilyModel& model = loaded->model;
  const std::int32_t persons = model.individualCount();
  const std::int32_t families = model.marriageCount();
  Require(persons >= 0 && families >= 0, "the counts are never negative");
  // Every link the model holds names a person or family it has, and every
  // chain of children and of marriages ends.
  for (std::int32_t rin = 1; rin <= persons; ++rin) {
    const family::Person& person = model.person(rin);
    Require(person.parentsMarriage >= 0 && person.parentsMarriage <= families,
            "a parents' family exists");
    Require(person.firstMarriage >= 0 && person.firstMarriage <= families,
            "a first marriage exists");
    Require(person.nextSiblingRin >= 0 && person.nextSiblingRin <= persons,
            "a next sibling exists");
  }
  for (std::int32_t number = 1; number <= families; ++number) {
    std::int32_t steps = 0;
    for (std::int32_t child = model.marriage(number).firstChildRin; child != 0;
         child = model.person(child).nextSiblingRin) {
      Require(++steps <= persons, "a chain of children ends");
      Require(model.person(child).parentsMarriage == number,
              "a child's chain is its parents' family's");
    }
  }
  if (persons == 0) return 0;
  // Reports of the first, a middle and the last person, checked on the way.
  report::SessionSettings settings;
  settings.individualCount = persons;
  settings.marriageCount = families;
  settings.outputTarget = report::OutputTarget::kFile;
  MemoryFileSystem files;
  MemoryWriter writer;
  report::RecodingWriter utf8(writer, report::Utf8Lines);
  report::FileSink file(utf8);
  CheckingSink sink(file, persons);
  platform::FixedClock clock(kReportDate);
  std::vector<std::string> errors;
  std::string list =
      "1," + std::to_string((persons + 1) / 2) + "," + std::to_string(persons);
  if (!model.CrossReference(1).empty()) {
    list += "," + std::string(model.CrossReference(1));
  }
  int status = report::RunBatchReports(
      report::TokenizeRins(list), settings, files, clock, sink, "memory",
      [&errors](const std::string& line) { errors.push_back(line); }, &model);
  Require(status == 0 || !errors.empty(), "a failed report says why");
  Require(files.fileCount() == 0, "a GEDCOM source writes no file");
  return 0;
}

namespace {

// The keys a user can press, for the bytes 0x80 and above of a key script.
constexpr platform::KeyCode kSpecialKeys[] = {
    platform::keys::kF1,       platform::keys::kF2,
    platform::keys::kF3,       platform::keys::kUp,
    platform::keys::kDown,     platform::keys::kLeft,
    platform::keys::kRight,    platform::keys::kHome,
    platform::keys::kEnd,      platform::keys::kInsert,
    platform::keys::kDelete,   platform::keys::kTab,
    platform::keys::kShiftTab, platform::keys::kBackspace,
    platform::keys::kEsc,      platform::keys::kEnter,
};

struct SessionEnded {
  int status;
};

class EndByThrowing : public platform::ProgramEnd {
 public:
  [[noreturn]] void End(int exitStatus, std::string_view) override {
    throw SessionEnded{exitStatus};
  }
};

// Plays the script, then keys that leave whatever screen is showing for as
// long as the session goes on, up to a limit that no honest way out comes
// near. Byte 0x7F of the script is a moment
// with no key waiting.
class ScriptThenLeave : public platform::Keyboard {
 public:
  ScriptThenLeave(std::string_view script, const platform::ScreenModel& screen)
      : script_(script), screen_(screen) {}
  platform::KeyCode PollKey() override {
    if (at_ < script_.size()) {
      const auto byte = static_cast<std::uint8_t>(script_[at_]);
      if (byte == 0x7F) {
        ++at_;
        return 0;
      }
      return WaitKey();
    }
    // Leaving: every other poll finds a key, so a report can still run.
    if ((++polls_ & 1) == 0) return 0;
    return WaitKey();
  }
  platform::KeyCode WaitKey() override {
    while (at_ < script_.size()) {
      const auto byte = static_cast<std::uint8_t>(script_[at_++]);
      if (byte == 0x7F) continue;
      if (byte < 0x80) return byte;
      return kSpecialKeys[byte % std::size(kSpecialKeys)];
    }
    // Y/N questions take the first answer; a line being typed is rubbed
    // out and answered with 0, which number prompts take and menus read as
    // their way out.
    static constexpr platform::KeyCode kLeave[] = {platform::keys::kEsc,
                                                   platform::keys::kF2,
                                                   'Y',
                                                   'N',
                                                   platform::keys::kBackspace,
                                                   platform::keys::kBackspace,
                                                   platform::keys::kBackspace,
                                                   '0',
                                                   platform::keys::kEnter};
    if (++leaving_ >= 20000) {
      // What the user is stuck in, for the one who looks into it.
      for (int row = 1; row <= platform::kScreenRows; ++row) {
        std::string text;
        for (int column = 1; column <= platform::kScreenColumns; ++column) {
          text += static_cast<char>(screen_.At(row, column).byte);
        }
        std::fprintf(stderr, "%s\n", text.c_str());
      }
      Require(false, "the session ends once the user leaves");
    }
    return kLeave[leaving_ % std::size(kLeave)];
  }

 private:
  std::string_view script_;
  const platform::ScreenModel& screen_;
  std::size_t at_ = 0;
  int leaving_ = 0;
  unsigned polls_ = 0;
};

}  // namespace

int FuzzSessionKeys(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string_view> parts = SplitParts(AsText(data, size), 4);
  std::string_view script = parts[0].substr(0, 2000);
  MemoryFileSystem files;
  AddDatabase(files, parts, 1);
  MemoryScreen screen;
  ScriptThenLeave keyboard(script, screen);
  Silence sound;
  platform::FixedClock clock(kReportDate);
  CollectingPrinter printer;
  EndByThrowing end;
  platform::Platform platform{screen, keyboard, sound, clock,
                              files,  printer,  end};
  session::Session session(platform, session::RunSessionReport);
  try {
    Require(session.Run(kDirectory) == 0, "the session ends with status 0");
  } catch (const SessionEnded&) {
    // A menu that cannot work ends the program on purpose.
  }
  Require(DatabaseUnchanged(files, parts, 1),
          "the session never writes the database");
  return 0;
}

const std::vector<NamedEntry>& AllEntries() {
  static const std::vector<NamedEntry> entries = {
      {"record_readers", FuzzRecordReaders},
      {"batch_report", FuzzBatchReport},
      {"date_text", FuzzDateText},
      {"config_file", FuzzConfigFile},
      {"rin_list", FuzzRinList},
      {"gedcom_import", FuzzGedcomImport},
      {"session_keys", FuzzSessionKeys},
      {"gedcom_source", FuzzGedcomSource},
  };
  return entries;
}

}  // namespace fuzz
