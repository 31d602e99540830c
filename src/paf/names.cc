/*
 * Builds the index line of a name. FormatIndexName wraps stored texts in views through ViewsOf and
 * lets AppendIndexName write into an empty string; callers that already hold views can append to a
 * longer line instead.
 */
#include "paf/names.h"

#include "platform/ascii_case.h"
#include "platform/unicode_case.h"

namespace paf {

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = platform::UpperAscii(c);
  return upper;
}

std::string_view TrimTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The views borrow from `names`, which must outlive them.
NameViews ViewsOf(const NameTexts& names) {
  NameViews views{names.surname, names.given1, names.given2, names.given3,
                  std::nullopt};
  if (names.title.has_value()) views.title = *names.title;
  return views;
}

void AppendIndexName(const NameViews& names, std::string* line,
                     platform::TextEncoding encoding) {
  // Marks where the caller's text ends, so the trim below cannot eat its blanks.
  const std::size_t start = line->size();
  if (encoding == platform::TextEncoding::kUtf8) {
    platform::AppendUpperCaseUtf8(names.surname, line);
  } else {
    for (char c : names.surname) line->push_back(platform::UpperAscii(c));
  }
  if (!names.given1.empty()) {
    line->append(", ");
    line->append(names.given1);
  } else {
    line->push_back(',');
  }
  for (std::string_view given : {names.given2, names.given3}) {
    if (!given.empty()) {
      line->push_back(' ');
      line->append(given);
    }
  }
  if (names.title.has_value()) {
    line->push_back(' ');
    line->append(*names.title);
  }
  // A title that is present but empty leaves a lone blank here; the trim stops at the comma at the
  // latest.
  std::size_t end = line->size();
  while (end > start && (*line)[end - 1] == ' ') --end;
  line->resize(end);
}

std::string FormatIndexName(const NameTexts& texts) {
  std::string name;
  AppendIndexName(ViewsOf(texts), &name);
  return name;
}

}  // namespace paf
