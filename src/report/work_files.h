// The report's work files: the generation files PARENTS.DAT, CHILDREN.DAT,
// AUNTS.DAT and COUSINS.DAT (one RIN per line, written " 123 " and CR LF) and
// the index file OV.IDX (one index line per listed person).
//
// A work file is written front to back and read front to back once it is
// closed. Both directions go through a bounded buffer, so a generation of any
// size costs a fixed amount of memory and a few large reads and writes
// instead of one per line.
#ifndef ORVANT_REPORT_WORK_FILES_H_
#define ORVANT_REPORT_WORK_FILES_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/status.h"

namespace report {

inline constexpr std::string_view kParentsFile = "PARENTS.DAT";
inline constexpr std::string_view kChildrenFile = "CHILDREN.DAT";
inline constexpr std::string_view kAuntsFile = "AUNTS.DAT";
inline constexpr std::string_view kCousinsFile = "COUSINS.DAT";
inline constexpr std::string_view kIndexFile = "OV.IDX";

/// A work file being written. The bytes reach the file at the latest when it
/// is closed; Close reports any failure of the writes.
class WorkFileWriter {
 public:
  WorkFileWriter() = default;
  WorkFileWriter(const WorkFileWriter&) = delete;
  WorkFileWriter& operator=(const WorkFileWriter&) = delete;
  ~WorkFileWriter();

  /// Creates the file (an existing one is replaced).
  platform::Status Create(platform::FileSystem& files, std::string path);
  platform::Status Write(std::string_view bytes);
  /// A RIN line of a generation file.
  platform::Status WriteRin(std::int32_t rin);
  platform::Status Close();
  bool open() const { return file_ != nullptr; }

 private:
  platform::Status Drain();

  std::unique_ptr<platform::WritableFile> file_;
  std::string buffer_;
};

/// A work file being read back.
class WorkFileReader {
 public:
  platform::Status Open(platform::FileReader& files, std::string_view path);
  /// The next RIN of a generation file; false at the end. Blanks and line
  /// ends around the numbers are passed over.
  bool NextRin(std::int32_t* rin);
  /// The next line without its CR LF; false at the end.
  bool NextLine(std::string* line);
  /// A failed read; the reader then acts as at the end of the file.
  const platform::Status& status() const { return status_; }

 private:
  bool Fill();

  static constexpr std::uint64_t kSizeUnknown = ~std::uint64_t{0};

  std::unique_ptr<platform::ReadableFile> file_;
  std::uint64_t size_ = kSizeUnknown;  // as the file said when opened
  std::uint64_t offset_ = 0;
  std::string buffer_;
  std::string chunk_;
  std::size_t position_ = 0;
  bool atEnd_ = true;
  platform::Status status_;
};

}  // namespace report

#endif  // ORVANT_REPORT_WORK_FILES_H_
