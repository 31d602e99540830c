// What the user names as the tree to read, and that tree opened.
//
// A name typed on the command line, at "4. Other" of the location menu,
// after --report or after --explain is told apart by one rule here: a file
// that begins as a GEDCOM file or a GEDZIP archive (a zip of gedcom.ged and
// its media) does is a GEDCOM source, and anything else names a PAF
// database directory. Opening it checks it as every caller needs it checked
// and gives a Source: its kind, its path as the program spells it, where its
// printer settings live, its counts, its warnings and the family model.
//
// A GEDCOM file is read whole once, on opening, and its model serves every
// report and search. A PAF database is only checked on opening; its files
// are read afresh each time a model is asked for, so each report sees them
// as they are.
#ifndef ORVANT_SOURCE_SOURCE_H_
#define ORVANT_SOURCE_SOURCE_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "family/family_model.h"
#include "gedcom/warning.h"
#include "platform/file_system.h"
#include "platform/progress.h"
#include "platform/status.h"

namespace source {

using Warning = gedcom::Warning;
using gedcom::ShownWarning;

/// What a name names, before it is opened.
struct Location {
  family::SourceKind kind = family::SourceKind::kPaf;
  /// The name as given (leading blanks already removed).
  std::string given;
  /// As the program spells it: the GEDCOM file as given, or the database
  /// directory ending in a separator.
  std::string path;
  /// How many of a GEDCOM file's warnings opening it keeps, the first by
  /// line; all are counted (gedcom::kEveryWarning keeps every one).
  std::size_t keptWarnings = gedcom::kKeptWarnings;
  /// Told of the reading of a GEDCOM file ("Reading TREE.GED") as it goes,
  /// when given.
  platform::Progress* progress = nullptr;
};

/// The one rule: a file whose first line looks like a GEDCOM file's, or
/// that begins as a zip archive does (GEDZIP), is a GEDCOM source; anything
/// else names a PAF database directory. Only reads.
Location Locate(platform::FileReader& files, std::string given);

/// Why a source could not be opened.
enum class OpenProblem {
  kMissing,         // no such directory or file
  kNotRegularFile,  // a device or FIFO (/dev/null): there, but neither a
                    // directory nor a file to read
  kNoDatabase,      // a directory without a usable PAF database
  kNotASource,      // a file that is neither a GEDCOM file nor a directory
  kCannotRead,      // a file of the source that the host does not let be
                    // read: Opened::unreadable and Opened::reason
  kUnreadableFile   // a GEDCOM source that is no text, a damaged GEDZIP
                    // archive, or one that holds no individual
};

class Source;

/// A source opened, or why not: the problem and its one-line message.
struct Opened {
  std::unique_ptr<Source> source;
  OpenProblem problem = OpenProblem::kMissing;
  /// For the command line: "<shown> does not exist", "<shown> is not a
  /// regular file" (a device or FIFO), "<shown> is not a PAF
  /// database", "<shown> is neither a GEDCOM file nor a PAF database
  /// directory", the failure to read the file (which names it and says
  /// why), the GEDCOM file's own failure, or "<shown> holds no individual".
  std::string message;
  /// For kCannotRead, for the screens: the file that cannot be read (the
  /// GEDCOM file, the file typed, or a file of the database), and the
  /// host's reason alone ("Permission denied").
  std::string unreadable;
  std::string reason;
};

/// The GEDCOM text of a GEDCOM source: the file's bytes, or for a GEDZIP
/// archive (the file itself stays the source's file) the text of its
/// gedcom.ged entry, the other entries ignored. A failure names the file
/// and says why (a damaged archive, or one whose entry inflates past its
/// declared size, among them).
platform::Result<std::string> ReadGedcomText(platform::FileReader& files,
                                             std::string_view path);

/// A GEDCOM source with no individual at all is refused, by orvant and
/// orvant-import alike: "<shown> holds no individual".
platform::Status CheckHoldsIndividuals(std::int64_t individuals,
                                       std::string_view shown);

/// Checks and opens `location`; `shown` names it in the messages as the
/// user gave it. A PAF database directory must exist and hold a database
/// whose counts can be read (CheckDatabaseDirectory); a GEDCOM source's
/// text (ReadGedcomText) is read whole into the model, and must hold an
/// individual (CheckHoldsIndividuals).
Opened Open(platform::FileSystem& files, const Location& location,
            std::string_view shown);

class Source {
 public:
  family::SourceKind kind() const { return kind_; }
  bool gedcom() const { return kind_ == family::SourceKind::kGedcom; }
  /// The GEDCOM file, or the database directory ending in a separator.
  const std::string& path() const { return path_; }
  /// Where the printer settings are read from and saved to: the database
  /// directory, or for a GEDCOM file the user's own settings directory
  /// (nothing is ever written beside the file).
  const std::string& settingsDirectory() const { return settingsDirectory_; }
  std::int32_t individualCount() const { return individualCount_; }
  std::int32_t marriageCount() const { return marriageCount_; }
  /// The individuals whose records the source holds, whole or in part:
  /// RINs 1 .. individualsHeld(). Fewer than individualCount() only for a PAF
  /// database whose INDIV2.DAT ends early, as one of its damage() lines says.
  std::int32_t individualsHeld() const { return individualsHeld_; }
  /// A GEDCOM file's first warnings (as many as its Location kept), in the
  /// order of their lines; none for a PAF database.
  const std::vector<Warning>& warnings() const { return warnings_; }
  /// How many warnings there were in all, kept or not.
  std::int64_t warningCount() const { return warningCount_; }
  /// A PAF database that can be opened but is not whole: one line (code
  /// page 437) per file that is empty or shorter than its header says.
  const std::vector<std::string>& damage() const { return damage_; }

  /// The family model: a GEDCOM file's, read on opening; a PAF database's
  /// files read afresh at every call. A file that cannot be read is a
  /// failure naming it.
  platform::Result<std::shared_ptr<const family::FamilyModel>> ReadModel(
      platform::FileReader& files) const;

 private:
  friend Opened Open(platform::FileSystem& files, const Location& location,
                     std::string_view shown);
  Source() = default;

  family::SourceKind kind_ = family::SourceKind::kPaf;
  std::string path_;
  std::string settingsDirectory_;
  std::int32_t individualCount_ = 0;
  std::int32_t marriageCount_ = 0;
  std::int32_t individualsHeld_ = 0;
  std::vector<Warning> warnings_;
  std::int64_t warningCount_ = 0;
  std::vector<std::string> damage_;
  std::shared_ptr<const family::FamilyModel> model_;  // a GEDCOM file's
};

}  // namespace source

#endif  // ORVANT_SOURCE_SOURCE_H_
