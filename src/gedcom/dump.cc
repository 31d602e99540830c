/*
 * Writes a PAF database out as plain text, first the individuals and then the marriages, with
 * numbers and links as stored. DumpDatabase loads the whole model, returns the load's failure if
 * there is one, and otherwise hands the model to a Dumper. Its methods each append their lines to
 * one string, so the order of calls is the order of the output.
 */
#include "gedcom/dump.h"

#include <algorithm>
#include <string>
#include <utility>

#include "family/family_model.h"
#include "family/paf_source.h"
#include "gedcom/gedcom_date.h"
#include "gedcom/paf_writer.h"
#include "paf/names.h"

namespace gedcom {
namespace {

// A damaged header may claim any count; no link can reach past 32767.
std::int32_t Addressable(std::int32_t count) {
  // A count of 40000 gives 32767; a zero or negative count comes back unchanged, and the loops
  // over it then do not run at all.
  return std::min<std::int32_t>(count, paf::kMaxEntityNumber);
}

class Dumper {
 public:
  explicit Dumper(const family::FamilyModel& model) : model_(model) {}

  std::string Run() {
    // The heading shows the header's own count, not the capped one, so a damaged count stays
    // visible.
    out_ = "individuals " + std::to_string(model_.individualCount()) + "\n";
    for (std::int32_t rin = 1; rin <= Addressable(model_.individualCount());
         ++rin) {
      Individual(rin);
    }
    out_ += "marriages " + std::to_string(model_.marriageCount()) + "\n";
    for (std::int32_t number = 1; number <= Addressable(model_.marriageCount());
         ++number) {
      Marriage(number);
    }
    // A member is not moved by a plain return, so without the move the whole text would be copied.
    return std::move(out_);
  }

 private:
  // A number with no name record shows with an empty text, as in 40 "", which sets a bad link
  // apart from a good one. Quotes inside a name are not escaped.
  std::string Quoted(std::int32_t number) const {
    return std::to_string(number) + " \"" +
           std::string(model_.NameText(number)) + "\"";
  }

  void Event(const char* name, const paf::EncodedDate& date,
             const family::Place& place) {
    // Nothing is written only when both are empty; a date without a place, or a place without a
    // date, still gets its line.
    if (date.empty() && place == family::Place{}) return;
    std::string line = std::string("  ") + name + ": " + FormatStoredDate(date);
    if (place != family::Place{}) {
      line += " at";
      // Every level is written once one is set, so that position tells the level. With "HEAD" as
      // record 0 and "Boston" as name 3, the place {3, 0, 0, -7} gives "Boston" "HEAD" "HEAD" "".
      for (std::int32_t level : place) {
        line += " \"" + std::string(model_.NameText(level)) + "\"";
      }
    }
    out_ += line + "\n";
  }

  void Individual(std::int32_t rin) {
    const family::Person& r = model_.person(rin);
    const std::string index =
        paf::FormatIndexName(family::NameTextsOf(model_, r));
    // A zero byte is spelled out, as it would otherwise put a NUL into the text.
    std::string sex =
        r.sex == '\0' ? std::string("none") : std::string(1, r.sex);
    out_ += "RIN " + std::to_string(rin) + " sex " + sex + ": " + index + "\n";
    std::string names = "  names:";
    const std::pair<const char*, std::int32_t> fields[] = {
        {"surname", r.surnameName},
        {"given1", r.given1Name},
        {"given2", r.given2Name},
        {"given3", r.given3Name},
        {"title", r.titleName}};
    for (const auto& [label, number] : fields) {
      names += std::string(" ") + label + " " + Quoted(number);
    }
    out_ += names + "\n";
    Event("birth", r.birthDate, r.birthPlace);
    Event("christening", r.christeningDate, r.christeningPlace);
    Event("death", r.deathDate, r.deathPlace);
    Event("burial", r.burialDate, r.burialPlace);
    out_ += "  links: parentsMarriage " + std::to_string(r.parentsMarriage) +
            " nextSiblingRin " + std::to_string(r.nextSiblingRin) +
            " firstMarriage " + std::to_string(r.firstMarriage) + "\n";
  }

  void Marriage(std::int32_t number) {
    const family::Marriage& m = model_.marriage(number);
    out_ += "MARRIAGE " + std::to_string(number) + " husband " +
            std::to_string(m.husbandRin) + " wife " +
            std::to_string(m.wifeRin) + " husbandNextMarriage " +
            std::to_string(m.husbandNextMarriage) + " wifeNextMarriage " +
            std::to_string(m.wifeNextMarriage) + "\n";
    std::string children = "  children:";
    // The chain as stored, links and all, for reading by eye: a loop shows
    // going round until the chain is as long as the database, where the
    // report's walk (family/chains.h) ends at the first child it meets again.
    const std::int32_t last = Addressable(model_.individualCount());
    std::int32_t child = m.firstChildRin;
    // With three individuals, where 1 and 2 name each other as next sibling, a chain from 1 prints
    // 1 2 1 and stops. A link of 0, below 0 or past last ends the list without being printed.
    for (std::int32_t steps = 0; child > 0 && child <= last && steps < last;
         ++steps) {
      children += ' ';
      children += std::to_string(child);
      child = model_.person(child).nextSiblingRin;
    }
    out_ += children + "\n";
  }

  // Held by reference: the model must outlive the Dumper, as the local in DumpDatabase does.
  const family::FamilyModel& model_;
  std::string out_;
};

}  // namespace

platform::Result<std::string> DumpDatabase(platform::FileReader& files,
                                           std::string_view directory) {
  // LoadPafDatabase wants a directory ending in "\", so the caller's path goes through
  // DirectoryPath first.
  auto model = family::LoadPafDatabase(files, DirectoryPath(directory));
  if (!model.ok()) return model.status();
  return Dumper(*model).Run();
}

}  // namespace gedcom
