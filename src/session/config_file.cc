#include "session/config_file.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/end_of_file_mark.h"
#include "session/screen_text.h"

namespace session {
namespace {

using report::SessionSettings;

constexpr int kConfigLines = 11;
constexpr std::size_t kCodesLineWidth = 20;
constexpr int kMaxCode = 255;
// Margins and paper sizes are typed as up to three digits.
constexpr int kMaxMeasure = 999;
// The eleven lines take under 200 bytes; a file far longer than any that
// was written is damaged, and is not read whole.
constexpr std::size_t kMaxConfigBytes = 64 * 1024;

std::string CodesLine(
    const std::array<std::uint8_t, report::kMaxPrinterCodes>& codes,
    int count) {
  std::string line;
  for (int k = 0; k < count && k < report::kMaxPrinterCodes; ++k) {
    char group[5];
    std::snprintf(group, sizeof group, "\\%03d", codes[k]);
    line += group;
  }
  // Empty groups fill the line up to its fixed width.
  for (int k = 0; k < report::kMaxPrinterCodes; ++k) line += "\\   ";
  line.resize(kCodesLineWidth);
  return line;
}

// A whole number at the start of a line: leading blanks skipped, an optional
// minus sign, digits, then a blank or the end of the line; the rest of the
// line is passed over. Anything else is no number.
std::optional<int> ParseNumberLine(std::string_view line) {
  std::size_t at = line.find_first_not_of(' ');
  if (at == std::string_view::npos) return std::nullopt;
  std::size_t end = line.find(' ', at);
  if (end == std::string_view::npos) end = line.size();
  const char* first = line.data() + at;
  const char* last = line.data() + end;
  int value = 0;
  auto [ptr, error] = std::from_chars(first, last, value);
  if (error != std::errc() || ptr != last) return std::nullopt;
  return value;
}

// One three-character code group: blanks alone are 0, otherwise digits with
// blanks around them.
std::optional<int> ParseCodeGroup(std::string_view group) {
  std::size_t begin = group.find_first_not_of(' ');
  if (begin == std::string_view::npos) return 0;
  std::size_t end = group.find_last_not_of(' ') + 1;
  int value = 0;
  auto [ptr, error] =
      std::from_chars(group.data() + begin, group.data() + end, value);
  if (error != std::errc() || ptr != group.data() + end) return std::nullopt;
  return value;
}

// Each Apply answers whether its line held a usable value.
bool ApplyCodesLine(std::string_view line,
                    std::array<std::uint8_t, report::kMaxPrinterCodes>* codes) {
  bool usable = line.size() >= 4;
  for (std::size_t k = 1; k <= report::kMaxPrinterCodes; ++k) {
    if (line.size() < 4 * k) break;
    std::optional<int> value = ParseCodeGroup(line.substr(4 * k - 3, 3));
    if (value && *value >= 0 && *value <= kMaxCode) {
      (*codes)[k - 1] = static_cast<std::uint8_t>(*value);
    } else {
      usable = false;
    }
  }
  return usable;
}

bool ApplyCount(std::string_view line, std::int16_t* count) {
  std::optional<int> value = ParseNumberLine(line);
  if (!value || *value < 0 || *value > report::kMaxPrinterCodes) return false;
  *count = static_cast<std::int16_t>(*value);
  return true;
}

bool ApplyMeasure(std::string_view line, std::int16_t* field) {
  std::optional<int> value = ParseNumberLine(line);
  if (!value || *value < 0 || *value > kMaxMeasure) return false;
  *field = static_cast<std::int16_t>(*value);
  return true;
}

// The lines of a text file without their ends; a final line end does not
// start a further line. A DOS end-of-file mark ends the text.
std::vector<std::string_view> SplitLines(std::string_view text) {
  text = platform::BeforeEndOfFileMark(text);
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos
                                                   ? std::string_view::npos
                                                   : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

std::string JoinPath(std::string_view directory, std::string_view name) {
  std::string path(directory);
  path += name;
  return path;
}

// The text of a settings file of at most kMaxConfigBytes; none when it
// cannot be read or is longer. One byte past the limit is asked for, so a
// file of many gigabytes costs one small read.
std::optional<std::string> ReadConfigText(platform::FileReader& files,
                                          const std::string& path) {
  auto file = files.OpenForReading(path);
  if (!file.ok()) return std::nullopt;
  std::string text;
  if (!(*file)->ReadAt(0, kMaxConfigBytes + 1, &text).ok()) return std::nullopt;
  if (text.size() > kMaxConfigBytes) return std::nullopt;
  return text;
}

}  // namespace

std::string FormatConfigFile(const SessionSettings& settings) {
  const std::string lines[kConfigLines] = {
      settings.compressedPrint ? "C" : "N",
      NumberText(settings.compressedOnCount),
      CodesLine(settings.compressedOnCodes, settings.compressedOnCount),
      NumberText(settings.compressedOffCount),
      CodesLine(settings.compressedOffCodes, settings.compressedOffCount),
      NumberText(settings.topMargin),
      NumberText(settings.bottomMargin),
      NumberText(settings.leftMargin),
      NumberText(settings.rightMargin),
      NumberText(settings.paperHeight),
      NumberText(settings.paperWidth),
  };
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

int ApplyConfigFile(std::string_view text, SessionSettings* settings) {
  std::vector<std::string_view> lines = SplitLines(text);
  lines.resize(kConfigLines);  // missing lines are empty: they change nothing
  // Only the exact upper-case letters count; anything else keeps the flag.
  if (lines[0] == "C") settings->compressedPrint = true;
  if (lines[0] == "N") settings->compressedPrint = false;
  const bool taken[kConfigLines] = {
      lines[0] == "C" || lines[0] == "N",
      ApplyCount(lines[1], &settings->compressedOnCount),
      ApplyCodesLine(lines[2], &settings->compressedOnCodes),
      ApplyCount(lines[3], &settings->compressedOffCount),
      ApplyCodesLine(lines[4], &settings->compressedOffCodes),
      ApplyMeasure(lines[5], &settings->topMargin),
      ApplyMeasure(lines[6], &settings->bottomMargin),
      ApplyMeasure(lines[7], &settings->leftMargin),
      ApplyMeasure(lines[8], &settings->rightMargin),
      ApplyMeasure(lines[9], &settings->paperHeight),
      ApplyMeasure(lines[10], &settings->paperWidth),
  };
  int unusable = 0;
  for (bool line : taken) unusable += line ? 0 : 1;
  return unusable;
}

platform::Status LoadConfigFile(platform::FileReader& files,
                                std::string_view directory,
                                SessionSettings* settings,
                                std::string* warning) {
  const std::string path = JoinPath(directory, kConfigFileName);
  if (!files.FileExists(path)) return platform::Status::Ok();
  std::optional<std::string> text = ReadConfigText(files, path);
  if (!text) {
    return platform::Status::IoError(
        path + " cannot be read; the printer settings in force stay.");
  }
  const int unusable = ApplyConfigFile(*text, settings);
  if (warning == nullptr || unusable == 0) return platform::Status::Ok();
  if (unusable == kConfigLines) {
    *warning = path + " holds no printer settings; the settings in force stay.";
  } else {
    *warning = path + ": " + std::to_string(unusable) + " of its " +
               std::to_string(kConfigLines) +
               " settings are unreadable and stay.";
  }
  return platform::Status::Ok();
}

platform::Status SaveConfigFile(platform::FileSystem& files,
                                std::string_view directory,
                                const SessionSettings& settings) {
  auto pending =
      files.CreatePending(JoinPath(directory, kConfigFileName),
                          kConfigWorkFileName, platform::Placing::kReplace);
  if (!pending.ok()) return pending.status();
  const platform::Status written =
      (*pending)->Write(FormatConfigFile(settings));
  if (!written.ok()) return written;  // the work file goes with `pending`
  return (*pending)->Commit();
}

}  // namespace session
