// Byte writers that append to a file: line by line, or in large blocks.
#ifndef ORVANT_REPORT_TEXT_APPENDING_FILE_H_
#define ORVANT_REPORT_TEXT_APPENDING_FILE_H_

#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/status.h"
#include "report/text/byte_writer.h"

namespace report {

/// Appends each block to a file. The file is opened by the first block of a
/// report and stays open until Flush (the end of the report) or the
/// writer's end, so a report costs one open however many lines it has;
/// every block is written as it comes, so the file is whole after every
/// line. A block that cannot be written closes the file again: the next
/// block opens it anew.
class AppendingFile : public ByteWriter {
 public:
  AppendingFile(platform::FileSystem& files, std::string path)
      : files_(files), path_(std::move(path)) {}
  ~AppendingFile() override { (void)Flush(); }
  AppendingFile(const AppendingFile&) = delete;
  AppendingFile& operator=(const AppendingFile&) = delete;
  platform::Status Append(std::string_view bytes) override;
  /// Closes the file; a failure the close reports (a full disk) comes back.
  platform::Status Flush() override;
  const std::string& path() const { return path_; }

 private:
  platform::FileSystem& files_;
  std::string path_;
  std::unique_ptr<platform::WritableFile> open_;
};

/// Appends to a file in large blocks through an AppendingFile: a long
/// report costs a few writes instead of one per line, and the file is
/// closed at the end of every report. For reports that nobody watches line
/// by line (batch reports).
class BlockAppendingFile : public ByteWriter {
 public:
  BlockAppendingFile(platform::FileSystem& files, std::string path)
      : file_(files, std::move(path)) {}
  ~BlockAppendingFile() override { (void)Flush(); }
  platform::Status Append(std::string_view bytes) override;
  platform::Status AppendLine(std::string_view text,
                              std::string& scratch) override;
  platform::Status Flush() override;

 private:
  /// Hands the gathered bytes to the file, which stays open.
  platform::Status WriteBuffer();

  AppendingFile file_;
  std::string buffer_;
};

}  // namespace report

#endif  // ORVANT_REPORT_TEXT_APPENDING_FILE_H_
