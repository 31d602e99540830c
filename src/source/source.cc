#include "source/source.h"

#include <utility>

#include "family/paf_source.h"
#include "gedcom/gedcom_source.h"
#include "source/database_directory.h"
#include "source/gedzip.h"

namespace source {
namespace {

// The text of a GEDCOM source's bytes: a GEDZIP archive's gedcom.ged, or
// the bytes themselves.
platform::Result<std::string> GedcomTextOf(std::string bytes,
                                           std::string_view path) {
  if (LooksLikeGedzip(bytes)) return ReadGedzipEntry(bytes, path);
  return bytes;
}

// A file of the source that the host does not let be read, from the
// failure's message ("<file>: Permission denied"): the message as it
// stands for the command line, the file and the host's reason apart for
// the screens.
Opened CannotRead(std::string message) {
  Opened opened;
  opened.problem = OpenProblem::kCannotRead;
  const std::size_t colon = message.rfind(": ");
  if (colon == std::string::npos) {
    opened.reason = message;
  } else {
    opened.unreadable = message.substr(0, colon);
    opened.reason = message.substr(colon + 2);
  }
  opened.message = std::move(message);
  return opened;
}

}  // namespace

Location Locate(platform::FileReader& files, std::string given) {
  Location location;
  if (LooksLikeGedcomFile(files, given)) {
    location.kind = family::SourceKind::kGedcom;
    location.path = given;
  } else {
    location.path = WithFinalBackslash(given);
  }
  location.given = std::move(given);
  return location;
}

platform::Result<std::string> ReadGedcomText(platform::FileReader& files,
                                             std::string_view path) {
  auto bytes = files.ReadWholeFile(path);
  if (!bytes.ok()) return bytes.status();
  return GedcomTextOf(std::move(*bytes), path);
}

platform::Status CheckHoldsIndividuals(std::int64_t individuals,
                                       std::string_view shown) {
  if (individuals > 0) return platform::Status::Ok();
  return platform::Status::InvalidArgument(std::string(shown) +
                                           " holds no individual");
}

Opened Open(platform::FileSystem& files, const Location& location,
            std::string_view shown) {
  Opened opened;
  std::unique_ptr<Source> source(new Source());
  source->kind_ = location.kind;
  source->path_ = location.path;
  if (location.kind == family::SourceKind::kGedcom) {
    const std::string_view file = location.path;
    const platform::ProgressScope reading(
        location.progress,
        "Reading " + std::string(file.substr(file.find_last_of("\\/:") + 1)));
    auto bytes = files.ReadWholeFile(location.path);
    if (!bytes.ok()) return CannotRead(bytes.status().message());
    auto text = GedcomTextOf(std::move(*bytes), location.path);
    if (!text.ok()) {
      opened.problem = OpenProblem::kUnreadableFile;
      opened.message = text.status().message();
      return opened;
    }
    auto loaded = gedcom::LoadGedcomModel(
        *text, /*pieces=*/0, location.keptWarnings, location.progress);
    platform::Status refused =
        loaded.ok()
            ? CheckHoldsIndividuals(loaded->model.individualCount(), shown)
            : platform::Status::InvalidArgument(location.path + ": " +
                                                loaded.status().message());
    if (!refused.ok()) {
      opened.problem = OpenProblem::kUnreadableFile;
      opened.message = refused.message();
      return opened;
    }
    source->individualCount_ = loaded->model.individualCount();
    source->marriageCount_ = loaded->model.marriageCount();
    source->individualsHeld_ = source->individualCount_;
    source->warnings_ = std::move(loaded->warnings);
    source->warningCount_ = loaded->warningCount;
    source->model_ =
        std::make_shared<const family::FamilyModel>(std::move(loaded->model));
    source->settingsDirectory_ = files.UserConfigDirectory();
    opened.source = std::move(source);
    return opened;
  }
  // A file named with a separator after it ("notes.txt\") is still the
  // file.
  std::string_view named = location.given;
  if (named.size() > 1 && (named.back() == '\\' || named.back() == '/')) {
    named.remove_suffix(1);
  }
  if (!files.DirectoryExists(named) && files.FileExists(named)) {
    // A file that cannot be read cannot be told to be a GEDCOM file or
    // not: what stops it is said instead.
    auto file = files.OpenForReading(named);
    if (!file.ok()) return CannotRead(file.status().message());
    opened.problem = OpenProblem::kNotASource;
    opened.message = std::string(shown) +
                     " is neither a GEDCOM file nor a PAF database directory";
    return opened;
  }
  if (files.KindOfEntry(location.given) == platform::EntryKind::kOther) {
    // A device or a FIFO (/dev/null) is there, but neither a database
    // directory nor a file that could be read as a tree.
    opened.problem = OpenProblem::kNotRegularFile;
    opened.message = std::string(shown) + " is not a regular file";
    return opened;
  }
  DirectoryCheck check = CheckDatabaseDirectory(files, location.path);
  if (check.problem != DirectoryProblem::kNone) {
    const bool missing = check.problem == DirectoryProblem::kMissing;
    opened.problem = missing ? OpenProblem::kMissing : OpenProblem::kNoDatabase;
    opened.message = std::string(shown) +
                     (missing ? " does not exist" : " is not a PAF database");
    // A file of it that cannot be read says why instead.
    if (!check.unreadable.empty()) return CannotRead(check.unreadable);
    return opened;
  }
  source->individualCount_ = check.individualCount;
  source->marriageCount_ = check.marriageCount;
  source->individualsHeld_ = check.individualsHeld;
  source->damage_ = std::move(check.warnings);
  source->settingsDirectory_ = location.path;
  opened.source = std::move(source);
  return opened;
}

platform::Result<std::shared_ptr<const family::FamilyModel>> Source::ReadModel(
    platform::FileReader& files) const {
  if (model_ != nullptr) return model_;
  auto model = family::LoadPafDatabase(files, path_);
  if (!model.ok()) return model.status();
  return std::make_shared<const family::FamilyModel>(std::move(*model));
}

}  // namespace source
