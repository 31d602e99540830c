#include "search/individual_summary.h"

#include <cstddef>
#include <string>

#include "paf/database.h"
#include "paf/date.h"
#include "paf/records.h"
#include "search/criteria.h"
#include "search/form_layout.h"

namespace search {

namespace {

std::string ValueText(platform::FileReader& files, std::string_view dbDir,
                      const paf::IndividualRecord& individual,
                      const FormField& field) {
  switch (field.kind) {
    case FieldKind::kName: {
      // Every name number is read, a title of 0 too: the form shows what
      // the database holds for each field.
      auto text =
          paf::ReadNameText(files, dbDir, NameNumberOf(individual, field));
      return text.ok() ? *text : std::string();
    }
    case FieldKind::kSex:
      return std::string(1, individual.sex);
    case FieldKind::kDate:
      return paf::DateYearText(DateOf(individual, field));
  }
  return std::string();
}

}  // namespace

void ShowIndividualSummary(platform::Platform& platform, std::string_view dbDir,
                           int foreground, int background,
                           const paf::IndividualRecord& individual) {
  platform::Console& console = platform.console;
  console.SetColours(foreground, background);
  for (int number : kSummaryOrder) {
    const FormField& field = kFormFields[static_cast<std::size_t>(number - 1)];
    const std::string text =
        ValueText(platform.files, dbDir, individual, field);
    console.MoveCursor(field.position.row, field.position.column);
    console.Write(text);
  }
}

}  // namespace search
