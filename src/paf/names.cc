#include "paf/names.h"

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

std::string FormatIndexName(const NameTexts& texts) {
  std::string name = UpperCase(texts.surname);
  if (!texts.given1.empty()) {
    name += ", ";
    name += texts.given1;
  } else {
    name += ",";
  }
  for (const std::string* given : {&texts.given2, &texts.given3}) {
    if (!given->empty()) {
      name += " ";
      name += *given;
    }
  }
  if (texts.title.has_value()) {
    name += " ";
    name += *texts.title;
  }
  name.resize(TrimTrailingBlanks(name).size());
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
