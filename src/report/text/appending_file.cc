/*
 * Appends report bytes to a file that is opened on demand. AppendingFile writes each block at
 * once; BlockAppendingFile gathers bytes in buffer_ and passes them to its own AppendingFile from
 * 64 KiB on. Flush ends a report: it writes the gathered rest and closes the file.
 */
#include "report/text/appending_file.h"

#include "report/walk/report_lines.h"

namespace report {
namespace {

constexpr std::size_t kBlockSize = 64 * 1024;

}  // namespace

platform::Status AppendingFile::Append(std::string_view bytes) {
  if (open_ == nullptr) {
    auto file = files_.OpenForWriting(path_, platform::WriteMode::kAppend);
    if (!file.ok()) return file.status();
    open_ = std::move(*file);
  }
  platform::Status written = open_->Write(bytes);
  if (written.ok()) return written;
  (void)open_->Close();
  open_.reset();
  return written;
}

platform::Status AppendingFile::Flush() {
  if (open_ == nullptr) return platform::Status::Ok();
  platform::Status closed = open_->Close();
  open_.reset();
  return closed;
}

// BlockAppendingFile

platform::Status BlockAppendingFile::Append(std::string_view bytes) {
  if (buffer_.capacity() < kBlockSize) buffer_.reserve(2 * kBlockSize);
  buffer_.append(bytes);
  // 65,535 bytes still wait; one more sends all 65,536 in one write.
  if (buffer_.size() < kBlockSize) return platform::Status::Ok();
  return WriteBuffer();
}

platform::Status BlockAppendingFile::AppendLine(std::string_view text,
                                                std::string& /*scratch*/) {
  if (buffer_.capacity() < kBlockSize) buffer_.reserve(2 * kBlockSize);
  buffer_.append(text);
  buffer_.append(kLineEnd);
  if (buffer_.size() < kBlockSize) return platform::Status::Ok();
  return WriteBuffer();
}

platform::Status BlockAppendingFile::WriteBuffer() {
  if (buffer_.empty()) return platform::Status::Ok();
  platform::Status status = file_.Append(buffer_);
  // Emptied after a failure too, so the next write doesn't repeat these bytes.
  buffer_.clear();
  return status;
}

platform::Status BlockAppendingFile::Flush() {
  platform::Status written = WriteBuffer();
  platform::Status closed = file_.Flush();
  // A failed write has already closed the file, so `closed` is then Ok and would hide the failure.
  return written.ok() ? closed : written;
}

}  // namespace report
