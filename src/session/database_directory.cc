#include "session/database_directory.h"

#include "paf/database.h"
#include "paf/record_layout.h"

namespace session {
namespace {

// The header count of one PAF file, or -1 when it is missing, cannot be read
// or is beyond what a record link can number.
std::int32_t HeaderCount(platform::FileReader& files,
                         std::string_view directory, std::string_view name) {
  std::string path(directory);
  path += name;
  if (!files.FileExists(path)) return -1;
  platform::Result<std::int32_t> count = paf::ReadHeaderCount(files, path);
  if (!count.ok() || *count < 0 || *count > paf::kMaxEntityNumber) return -1;
  return *count;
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

DirectoryCheck CheckDatabaseDirectory(platform::FileReader& files,
                                      std::string_view directory) {
  DirectoryCheck check;
  if (!files.DirectoryExists(directory)) {
    check.problem = DirectoryProblem::kMissing;
    return check;
  }
  std::string names(directory);
  names += paf::kNameFileName;
  check.individualCount =
      HeaderCount(files, directory, paf::kIndividualFileName);
  check.marriageCount = HeaderCount(files, directory, paf::kMarriageFileName);
  if (!files.FileExists(names) || check.individualCount < 0 ||
      check.marriageCount < 0) {
    check.problem = DirectoryProblem::kNoDatabase;
    check.individualCount = 0;
    check.marriageCount = 0;
  }
  return check;
}

}  // namespace session
