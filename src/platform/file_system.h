// The file system as the program sees it.
//
// Paths are the program's own texts, code page 437, DOS style: "\" and "/"
// both separate, "X:" at the start names a drive, and a name that has no exact
// match is matched case-insensitively against the entries that exist, so
// "C:\PAF\DATA\INDIV2.DAT" finds a file stored as indiv2.dat. How drives map to
// host directories is the real implementation's business (main's --drive).
//
// FileReader is all a database reader gets: it cannot write, by construction.
// FileSystem adds writing for settings and reports.
#ifndef ORVANT_PLATFORM_FILE_SYSTEM_H_
#define ORVANT_PLATFORM_FILE_SYSTEM_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/open_file.h"
#include "platform/status.h"

namespace platform {

/// What a name is: nothing, a directory, a regular file, or an entry that
/// is neither (a device such as /dev/null, a FIFO, a socket).
enum class EntryKind { kMissing, kDirectory, kRegularFile, kOther };

class FileReader {
 public:
  virtual ~FileReader() = default;

  /// True for a directory, by these rules: an empty text is false; a drive
  /// root "X:\" is true when drive X is mapped and readable; "\" is the root
  /// of the current drive; otherwise a trailing "\" is dropped and the name
  /// must be an existing directory (hidden entries count; a name with "*" or
  /// "?" is true when any matching entry is a directory). Never prompts;
  /// an unmapped or unreadable drive gives false.
  virtual bool DirectoryExists(std::string_view path) = 0;
  /// True when a file (not a directory) of that name exists, hidden and
  /// read-only files included; false otherwise, also when it cannot be read.
  virtual bool FileExists(std::string_view path) = 0;
  /// What `path` names, by the rules above: kDirectory where DirectoryExists
  /// is true, kRegularFile where FileExists is, kOther for an entry that is
  /// neither, else kMissing. A file system that knows only directories and
  /// regular files answers kMissing for everything else.
  virtual EntryKind KindOfEntry(std::string_view path);
  /// Opens an existing file read-only. Never creates a file.
  virtual Result<std::unique_ptr<ReadableFile>> OpenForReading(
      std::string_view path) = 0;
  /// The whole contents of a regular file, as long as it was when it was
  /// opened. A file that another program shortens or appends to meanwhile
  /// is a failure that names it and says which (ReadWholeOpenFile), never a
  /// part of the file nor a read without end.
  virtual Result<std::string> ReadWholeFile(std::string_view path) = 0;
  /// True when both texts name one and the same existing file, however
  /// they spell it: the same file on the same device, so a link (hard or
  /// symbolic) and the file it leads to are one. False when either is
  /// missing, and from a file system that cannot tell.
  virtual bool SameFile(std::string_view first, std::string_view second);
};

enum class WriteMode { kCreate, kAppend };

/// A new file on its way to its name: written under a work name beside it,
/// it takes the name whole at Commit. Dropped without a Commit, or after
/// one that failed, the work file is removed and the file of that name is
/// as it was.
class PendingFile {
 public:
  virtual ~PendingFile() = default;
  virtual Status Write(std::string_view bytes) = 0;
  /// Closes the work file and gives it its name; a failure of the last
  /// writes (a full disk) comes back here.
  virtual Status Commit() = 0;
};

enum class Placing {
  kReplace,  // takes the place of a file of that name, if there is one
  kNew,      // only where no entry of that name exists
};

class FileSystem : public FileReader {
 public:
  /// Opens for writing: kCreate makes a new empty file (replacing one that
  /// exists), kAppend adds to the end (creating the file when missing).
  virtual Result<std::unique_ptr<WritableFile>> OpenForWriting(
      std::string_view path, WriteMode mode) = 0;
  /// Deletes a file; a missing file is kNotFound.
  virtual Status Remove(std::string_view path) = 0;
  /// Renames, replacing `to` when it exists (atomic where the host allows).
  virtual Status Rename(std::string_view from, std::string_view to) = 0;
  /// Starts a new file that is to become `path`. Its work file is made
  /// beside it as `workName`, or when an entry of that name exists as
  /// workName.1, workName.2 ..., and is always created as a new entry:
  /// never through a link or over anything that is there. With kReplace a
  /// link named `path` is followed, so its target is replaced and not the
  /// link; the new file keeps the permission bits of the one it replaces; a
  /// `path` that is not a regular file (a FIFO, a device) is written
  /// directly, with no work file. With kNew an entry named `path` (a link
  /// to nothing too) is a failure, now or at Commit. A signal that ends the
  /// program removes the work file first.
  virtual Result<std::unique_ptr<PendingFile>> CreatePending(
      std::string_view path, std::string_view workName, Placing placing);
  /// Whether a file of that name could be appended to, or created when
  /// missing, without creating or changing anything. The failure's message
  /// is the reason alone ("no such directory", "it is a directory", "no
  /// permission to write it"), for the caller to put beside the name as the
  /// user typed it. A file system that cannot tell answers ok, and the first
  /// write then says what is wrong.
  virtual Status CheckWritable(std::string_view path);
  /// Makes directory `path` and any of its parents that are missing; one
  /// that exists already is no failure. A file system that cannot make
  /// directories answers ok, and the first write there then says why.
  virtual Status CreateDirectories(std::string_view path);
  /// Where the user's own settings live, in the program's path form and
  /// ending in a separator: for orvant, $XDG_CONFIG_HOME/orvant/ or
  /// ~/.config/orvant/. Empty when the host has no such place.
  virtual std::string UserConfigDirectory() { return std::string(); }
};

/// The whole of an open file, read into one buffer of the size the file has
/// when this begins: the size is asked once, that many bytes are read, and
/// one byte more is asked for. Reads that end before the size fail with
/// "NAME: changed while it was read: it is shorter than when it was
/// opened", a byte past it with "NAME: grew while it was read" (kIoError
/// both), so a file that another program writes to is neither cut short
/// nor read without end. `name` is the file's name as the caller spells it.
Result<std::string> ReadWholeOpenFile(ReadableFile& file,
                                      std::string_view name);

/// Convenience: the whole of `bytes` as a new file (kCreate) or added to one.
Status WriteWholeFile(FileSystem& files, std::string_view path,
                      std::string_view bytes, WriteMode mode);

}  // namespace platform

#endif  // ORVANT_PLATFORM_FILE_SYSTEM_H_
