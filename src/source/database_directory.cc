#include "source/database_directory.h"

#include <algorithm>

#include "paf/header_count.h"
#include "paf/record_layout.h"
#include "source/gedzip.h"

namespace source {
namespace {

// The header count of one PAF file, or -1 when it is missing, cannot be read
// or is beyond what a record link can number. A file that is there but
// cannot be read sets *unreadable, when it is empty, to why.
std::int32_t HeaderCount(platform::FileReader& files,
                         std::string_view directory, std::string_view name,
                         std::string* unreadable) {
  std::string path(directory);
  path += name;
  if (!files.FileExists(path)) return -1;
  platform::Result<std::int32_t> count = paf::ReadHeaderCount(files, path);
  if (!count.ok()) {
    if (unreadable->empty()) *unreadable = count.status().message();
    return -1;
  }
  if (*count < 0 || *count > paf::kMaxEntityNumber) return -1;
  return *count;
}

// A warning when the file holds nothing at all, or fewer whole records than
// its header counts (the header is a record of its own). Gives how many of
// the counted records it holds whole or in part (a cut-off last record
// still gives what it holds): `count` when its size cannot be told.
std::int32_t CheckLength(platform::FileReader& files,
                         std::string_view directory, std::string_view name,
                         std::size_t recordSize, std::int32_t count,
                         std::vector<std::string>* warnings) {
  std::string path(directory);
  path += name;
  auto file = files.OpenForReading(path);
  if (!file.ok()) return count;
  platform::Result<std::uint64_t> size = (*file)->Size();
  if (!size.ok()) return count;
  if (*size == 0) {
    warnings->push_back(path + " is empty.");
    return 0;
  }
  const std::uint64_t records = *size / recordSize;
  const std::uint64_t held = records > 0 ? records - 1 : 0;
  if (held < static_cast<std::uint64_t>(count)) {
    warnings->push_back(path + " holds " + std::to_string(held) + " of the " +
                        std::to_string(count) + " records its header counts.");
    // Rounded up: a part of a record counts as one.
    const std::uint64_t begun = (*size + recordSize - 1) / recordSize - 1;
    return static_cast<std::int32_t>(
        std::min(begun, static_cast<std::uint64_t>(count)));
  }
  return count;
}

}  // namespace

std::string CommandLineDirectory(std::string_view tail) {
  std::size_t start = tail.find_first_not_of(' ');
  return std::string(start == std::string_view::npos ? std::string_view()
                                                     : tail.substr(start));
}

std::string WithFinalBackslash(std::string directory) {
  if (!directory.empty() &&
      (directory.back() == '\\' || directory.back() == '/')) {
    return directory;
  }
  // A host path written with "/" goes on with "/", so the names made from
  // it (PRINT.DAT, ORVANT.CFG) read as the user wrote the directory.
  const bool hostPath = directory.find('/') != std::string::npos &&
                        directory.find('\\') == std::string::npos;
  directory += hostPath ? '/' : '\\';
  return directory;
}

bool LooksLikeGedcomFile(platform::FileReader& files, std::string_view path) {
  if (path.empty() || files.DirectoryExists(path) || !files.FileExists(path)) {
    return false;
  }
  auto file = files.OpenForReading(path);
  if (!file.ok()) return false;
  constexpr std::size_t kLook = 256;
  std::string bytes;
  if (!(*file)->ReadAt(0, kLook, &bytes).ok()) return false;
  std::string_view text = bytes;
  if (LooksLikeGedzip(text)) return true;
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) return true;
  using std::string_view_literals::operator""sv;
  if (text.starts_with("0\0"sv) || text.starts_with("\0"
                                                    "0"sv)) {
    return true;
  }
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return false;
  text.remove_prefix(start);
  return text.size() >= 2 && text[0] == '0' &&
         (text[1] == ' ' || text[1] == '\t');
}

DirectoryCheck CheckDatabaseDirectory(platform::FileReader& files,
                                      std::string_view directory) {
  DirectoryCheck check;
  if (!files.DirectoryExists(directory)) {
    check.problem = DirectoryProblem::kMissing;
    return check;
  }
  std::string names(directory);
  names += paf::kNameFileName;
  check.individualCount = HeaderCount(
      files, directory, paf::kIndividualFileName, &check.unreadable);
  check.marriageCount =
      HeaderCount(files, directory, paf::kMarriageFileName, &check.unreadable);
  if (!files.FileExists(names) || check.individualCount < 0 ||
      check.marriageCount < 0) {
    check.problem = DirectoryProblem::kNoDatabase;
    check.individualCount = 0;
    check.marriageCount = 0;
    return check;
  }
  check.individualsHeld = CheckLength(
      files, directory, paf::kIndividualFileName, paf::kIndividualRecordSize,
      check.individualCount, &check.warnings);
  CheckLength(files, directory, paf::kMarriageFileName,
              paf::kMarriageRecordSize, check.marriageCount, &check.warnings);
  // NAME2.DAT counts nothing in a header; only an empty one is told.
  CheckLength(files, directory, paf::kNameFileName, paf::kNameRecordSize, 0,
              &check.warnings);
  return check;
}

}  // namespace source
