#include "paf/names.h"

#include "platform/unicode_case.h"

namespace paf {
namespace {

// Reads the five texts with `read(number)`, which gives Result<std::string>.
template <typename ReadText>
platform::Result<NameTexts> ReadTexts(const IndividualRecord& record,
                                      ReadText read) {
  NameTexts texts;
  std::pair<std::int16_t, std::string*> fields[] = {
      {record.surnameName, &texts.surname},
      {record.given1Name, &texts.given1},
      {record.given2Name, &texts.given2},
      {record.given3Name, &texts.given3}};
  for (auto& [number, text] : fields) {
    auto result = read(number);
    if (!result.ok()) return result.status();
    *text = std::move(*result);
  }
  if (record.titleName != 0) {
    auto title = read(record.titleName);
    if (!title.ok()) return title.status();
    texts.title = std::move(*title);
  }
  return texts;
}

}  // namespace

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

std::string_view TrimTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

platform::Result<NameTexts> ReadNameTexts(Database& database,
                                          const IndividualRecord& record) {
  return ReadTexts(record, [&database](std::int16_t number) {
    return database.ReadNameText(number);
  });
}

NameViews ViewsOf(const NameTexts& names) {
  NameViews views{names.surname, names.given1, names.given2, names.given3,
                  std::nullopt};
  if (names.title.has_value()) views.title = *names.title;
  return views;
}

void AppendIndexName(const NameViews& names, std::string* line,
                     platform::TextEncoding encoding) {
  const std::size_t start = line->size();
  if (encoding == platform::TextEncoding::kUtf8) {
    platform::AppendUpperCaseUtf8(names.surname, line);
  } else {
    line->append(names.surname);
    for (std::size_t i = start; i < line->size(); ++i) {
      char& c = (*line)[i];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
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
  std::size_t end = line->size();
  while (end > start && (*line)[end - 1] == ' ') --end;
  line->resize(end);
}

std::string FormatIndexName(const NameTexts& texts) {
  std::string name;
  AppendIndexName(ViewsOf(texts), &name);
  return name;
}

platform::Result<std::string> FormatIndexName(Database& database,
                                              const IndividualRecord& record) {
  auto texts = ReadNameTexts(database, record);
  if (!texts.ok()) return texts.status();
  return FormatIndexName(*texts);
}

platform::Result<std::string> FormatIndexName(platform::FileReader& files,
                                              std::string_view directory,
                                              const IndividualRecord& record) {
  auto texts = ReadTexts(record, [&](std::int16_t number) {
    return ReadNameText(files, directory, number);
  });
  if (!texts.ok()) return texts.status();
  return FormatIndexName(*texts);
}

}  // namespace paf
