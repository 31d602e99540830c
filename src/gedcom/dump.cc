#include "gedcom/dump.h"

#include <algorithm>

#include "gedcom/gedcom_date.h"
#include "gedcom/paf_writer.h"
#include "paf/database.h"
#include "paf/names.h"

namespace gedcom {
namespace {

// A damaged header may claim any count; no link can reach past 32767.
std::int32_t Addressable(std::int32_t count) {
  return std::min<std::int32_t>(count, paf::kMaxEntityNumber);
}

class Dumper {
 public:
  explicit Dumper(paf::Database& database) : database_(database) {}

  platform::Status Run(std::string* out) {
    out_ = out;
    *out_ +=
        "individuals " + std::to_string(database_.individualCount()) + "\n";
    for (std::int32_t rin = 1; rin <= Addressable(database_.individualCount());
         ++rin) {
      platform::Status status = Individual(rin);
      if (!status.ok()) return status;
    }
    *out_ += "marriages " + std::to_string(database_.marriageCount()) + "\n";
    for (std::int32_t number = 1;
         number <= Addressable(database_.marriageCount()); ++number) {
      platform::Status status = Marriage(number);
      if (!status.ok()) return status;
    }
    return platform::Status::Ok();
  }

 private:
  platform::Result<std::string> Quoted(std::int16_t number) {
    auto text = database_.ReadNameText(number);
    if (!text.ok()) return text.status();
    return std::to_string(number) + " \"" + *text + "\"";
  }

  platform::Status Event(const char* name, const paf::EncodedDate& date,
                         const paf::Place& place) {
    if (date.empty() && place == paf::Place{}) return platform::Status::Ok();
    std::string line = std::string("  ") + name + ": " + FormatStoredDate(date);
    if (place != paf::Place{}) {
      line += " at";
      for (std::int16_t level : place) {
        auto text = database_.ReadNameText(level);
        if (!text.ok()) return text.status();
        line += " \"" + *text + "\"";
      }
    }
    *out_ += line + "\n";
    return platform::Status::Ok();
  }

  platform::Status Individual(std::int32_t rin) {
    paf::IndividualRecord r;
    platform::Status status = database_.ReadIndividual(rin, &r);
    if (!status.ok()) return status;
    auto index = paf::FormatIndexName(database_, r);
    if (!index.ok()) return index.status();
    std::string sex =
        r.sex == '\0' ? std::string("none") : std::string(1, r.sex);
    *out_ +=
        "RIN " + std::to_string(rin) + " sex " + sex + ": " + *index + "\n";
    std::string names = "  names:";
    std::pair<const char*, std::int16_t> fields[] = {{"surname", r.surnameName},
                                                     {"given1", r.given1Name},
                                                     {"given2", r.given2Name},
                                                     {"given3", r.given3Name},
                                                     {"title", r.titleName}};
    for (const auto& [label, number] : fields) {
      auto text = Quoted(number);
      if (!text.ok()) return text.status();
      names += std::string(" ") + label + " " + *text;
    }
    *out_ += names + "\n";
    for (platform::Status event :
         {Event("birth", r.birthDate, r.birthPlace),
          Event("christening", r.christeningDate, r.christeningPlace),
          Event("death", r.deathDate, r.deathPlace),
          Event("burial", r.burialDate, r.burialPlace)}) {
      if (!event.ok()) return event;
    }
    *out_ += "  links: parentsMarriage " + std::to_string(r.parentsMarriage) +
             " nextSiblingRin " + std::to_string(r.nextSiblingRin) +
             " firstMarriage " + std::to_string(r.firstMarriage) + "\n";
    return platform::Status::Ok();
  }

  platform::Status Marriage(std::int32_t number) {
    paf::MarriageRecord m;
    platform::Status status = database_.ReadMarriage(number, &m);
    if (!status.ok()) return status;
    *out_ += "MARRIAGE " + std::to_string(number) + " husband " +
             std::to_string(m.husbandRin) + " wife " +
             std::to_string(m.wifeRin) + " husbandNextMarriage " +
             std::to_string(m.husbandNextMarriage) + " wifeNextMarriage " +
             std::to_string(m.wifeNextMarriage) + "\n";
    std::string children = "  children:";
    // A damaged chain could loop; no chain is longer than the database.
    std::int32_t child = m.firstChildRin;
    for (std::int32_t steps = 0;
         child > 0 && child <= Addressable(database_.individualCount()) &&
         steps < Addressable(database_.individualCount());
         ++steps) {
      children += ' ';
      children += std::to_string(child);
      paf::IndividualRecord r;
      platform::Status read = database_.ReadIndividual(child, &r);
      if (!read.ok()) return read;
      child = r.nextSiblingRin;
    }
    *out_ += children + "\n";
    return platform::Status::Ok();
  }

  paf::Database& database_;
  std::string* out_ = nullptr;
};

}  // namespace

platform::Result<std::string> DumpDatabase(platform::FileReader& files,
                                           std::string_view directory) {
  auto database = paf::Database::Open(files, DirectoryPath(directory));
  if (!database.ok()) return database.status();
  std::string out;
  platform::Status status = Dumper(**database).Run(&out);
  if (!status.ok()) return status;
  return out;
}

}  // namespace gedcom
