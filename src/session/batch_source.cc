/*
 * Translates the session's directory check and settings loader into the report layer's own types
 * and bundles them as callbacks, so the report code calls them without including session headers.
 */
#include "session/batch_source.h"

#include <string>
#include <string_view>

#include "session/config_file.h"
#include "session/database_directory.h"

namespace session {
namespace {

report::DirectoryCheckResult CheckDirectory(platform::FileReader& files,
                                            std::string_view directory) {
  const DirectoryCheck check = CheckDatabaseDirectory(files, directory);
  using Problem = report::DirectoryCheckResult::Problem;
  report::DirectoryCheckResult result;
  // Any problem other than kNone or kMissing becomes kNoDatabase, including a DirectoryProblem
  // value added later.
  result.problem = check.problem == DirectoryProblem::kNone ? Problem::kNone
                   : check.problem == DirectoryProblem::kMissing
                       ? Problem::kMissing
                       : Problem::kNoDatabase;
  result.individualCount = check.individualCount;
  result.marriageCount = check.marriageCount;
  return result;
}

// A directory without the settings file gives Ok and leaves *settings untouched; an unreadable
// file gives an error.
platform::Status LoadPrinterSettings(platform::FileReader& files,
                                     std::string_view directory,
                                     report::SessionSettings* settings) {
  return LoadConfigFile(files, directory, settings);
}

}  // namespace

report::SourceRules BatchSourceRules() {
  // Matched by position, so the order must follow SourceRules.
  return {LooksLikeGedcomFile, WithFinalBackslash, CheckDirectory,
          LoadPrinterSettings, kConfigFileName};
}

}  // namespace session
