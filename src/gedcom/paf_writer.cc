/*
 * Encodes the individual, marriage and name records in memory and puts them into a directory as
 * three files. The directory and the record counts are checked first, so a refusal comes before
 * any file is created. Each byte string is a header record followed by the records in their given
 * order, so a record's place in its vector decides its number, starting at 1. All three are
 * written in full before the first is committed, and a failed commit removes those committed
 * before it.
 */
#include "gedcom/paf_writer.h"

#include <memory>
#include <utility>
#include <vector>

#include "paf/record_layout.h"

namespace gedcom {

bool HoldsDatabaseFile(platform::FileReader& files,
                       std::string_view directory) {
  std::string path = DirectoryPath(directory);
  for (const char* name :
       {paf::kIndividualFileName, paf::kMarriageFileName, paf::kNameFileName}) {
    if (files.FileExists(path + name)) return true;
  }
  return false;
}

std::string DirectoryPath(std::string_view directory) {
  std::string path(directory);
  // A path that already ends in either slash is kept, so completing it twice is harmless: "C:\DB"
  // gives "C:\DB\", which then stays as it is.
  if (path.empty() || (path.back() != '\\' && path.back() != '/')) path += '\\';
  return path;
}

platform::Status WritePafDatabase(platform::FileSystem& files,
                                  std::string_view directory,
                                  const PafRecords& records) {
  std::string path = DirectoryPath(directory);
  if (HoldsDatabaseFile(files, path)) {
    return platform::Status::InvalidArgument(
        path + " already holds a database; nothing written");
  }
  // The limit itself is allowed: 32767 records pass, 32768 do not. Checking here also keeps the
  // casts to int32_t below in range.
  constexpr std::size_t kLimit = paf::kMaxEntityNumber;
  if (records.individuals.size() > kLimit ||
      records.marriages.size() > kLimit || records.names.size() > kLimit) {
    return platform::Status::InvalidArgument(
        "more than 32767 records of a kind; nothing written");
  }

  std::string individuals =
      paf::EncodeHeader(static_cast<std::int32_t>(records.individuals.size()),
                        paf::kIndividualRecordSize);
  // One record more than the count, for the header.
  individuals.reserve(paf::kIndividualRecordSize *
                      (records.individuals.size() + 1));
  for (const auto& record : records.individuals)
    individuals += paf::EncodeIndividual(record);
  std::string marriages =
      paf::EncodeHeader(static_cast<std::int32_t>(records.marriages.size()),
                        paf::kMarriageRecordSize);
  for (const auto& record : records.marriages)
    marriages += paf::EncodeMarriage(record);
  std::string names(paf::kNameRecordSize, '\0');
  for (const auto& record : records.names)
    names += paf::EncodeNameRecord(record);

  struct Output {
    const char* name;
    const char* workName;
    const std::string* bytes;
  } outputs[] = {{paf::kNameFileName, "NAME2.NEW", &names},
                 {paf::kIndividualFileName, "INDIV2.NEW", &individuals},
                 {paf::kMarriageFileName, "MARR2.NEW", &marriages}};
  // Each file is written whole under a work name of its own, and only then
  // do the three take their names: a name that has come to be held meanwhile
  // (a link to nothing too) is never written through.
  std::vector<std::unique_ptr<platform::PendingFile>> pending;
  for (const Output& output : outputs) {
    auto file = files.CreatePending(path + output.name, output.workName,
                                    platform::Placing::kNew);
    if (!file.ok()) return file.status();
    if (platform::Status written = (*file)->Write(*output.bytes);
        !written.ok()) {
      return written;
    }
    pending.push_back(std::move(*file));
  }
  std::vector<std::string> committed;
  // `pending` has one entry per output in the same order, so index i names the same file in both.
  for (std::size_t i = 0; i < pending.size(); ++i) {
    const std::string file = path + outputs[i].name;
    if (platform::Status status = pending[i]->Commit(); !status.ok()) {
      // A half-written database would be taken for a whole one.
      for (const std::string& done : committed) (void)files.Remove(done);
      return status;
    }
    committed.push_back(file);
  }
  return platform::Status::Ok();
}

}  // namespace gedcom
