/*
 * Writes one person's values over the blanks of a form that is already on the screen. For each
 * field in summary order, ValueText turns the field's kind into a text, and the console writes it
 * at that field's position. The model's source kind decides both the shortening and the encoding.
 */
#include "search/individual_summary.h"

#include <cstddef>
#include <string>

#include "platform/cp437.h"
#include "platform/text_cells.h"
#include "search/criteria.h"
#include "search/form_layout.h"

namespace search {

namespace {

std::string ValueText(const family::FamilyModel& model,
                      const family::Person& person, const FormField& field) {
  switch (field.kind) {
    case FieldKind::kName: {
      // Every name number is read, a title of 0 too: the form shows what
      // the database holds for each field.
      const std::string_view text = model.NameText(NameNumberOf(person, field));
      // Only a GEDCOM text is cut to its field; any other goes out at its full length.
      if (model.kind() != family::SourceKind::kGedcom) return std::string(text);
      return platform::ShortenToColumns(text, platform::TextEncoding::kUtf8,
                                        field.maxLength);
    }
    case FieldKind::kSex:
      return std::string(1, person.sex);
    case FieldKind::kDate:
      // Year 0 stands for no year, and the empty text then leaves the blanks after the label as
      // they are.
      if (const int year = person.Year(EventOf(field)); year != 0) {
        return std::to_string(year);
      }
      return std::string();
  }
  return std::string();
}

}  // namespace

void ShowIndividualSummary(platform::Platform& platform,
                           const family::FamilyModel& model, int foreground,
                           int background, const family::Person& person) {
  platform::Console& console = platform.console;
  console.SetColours(foreground, background);
  for (int number : kSummaryOrder) {
    // Field numbers start at 1, so number 26 reads index 25.
    const FormField& field = kFormFields[static_cast<std::size_t>(number - 1)];
    const std::string text = ValueText(model, person, field);
    console.MoveCursor(field.position.row, field.position.column);
    console.WriteText(text, model.kind() == family::SourceKind::kGedcom
                                ? platform::TextEncoding::kUtf8
                                : platform::TextEncoding::kCp437);
  }
}

}  // namespace search
