// Writes a new database (INDIV2.DAT, MARR2.DAT, NAME2.DAT) from records.
#ifndef ORVANT_GEDCOM_PAF_WRITER_H_
#define ORVANT_GEDCOM_PAF_WRITER_H_

#include <string>
#include <string_view>

#include "gedcom/family_tree.h"
#include "platform/file_system.h"
#include "platform/status.h"

namespace gedcom {

/// True when `directory` holds any of the three database files (names are
/// matched as the file system matches them, without regard to case).
bool HoldsDatabaseFile(platform::FileReader& files, std::string_view directory);

/// `directory` with a final separator.
std::string DirectoryPath(std::string_view directory);

/// Writes the three files into the existing `directory`. Each file starts
/// with its header record: INDIV2.DAT and MARR2.DAT hold their record count
/// right-aligned in the ten characters at offset 1; NAME2.DAT's header is
/// zero bytes, so that name number 0 reads as the empty text. Refuses
/// (kInvalidArgument, nothing written) when the directory already holds a
/// database file or more than 32,767 records of a kind. Each file is
/// written under a work name and then given its name, never over or through
/// an entry that holds it (a link to nothing too); a write that fails
/// leaves no file of it.
platform::Status WritePafDatabase(platform::FileSystem& files,
                                  std::string_view directory,
                                  const PafRecords& records);

}  // namespace gedcom

#endif  // ORVANT_GEDCOM_PAF_WRITER_H_
