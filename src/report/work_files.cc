/*
 * Moves the work files through buffers. The writer gathers bytes and hands them on once a block is
 * full, with Close sending the rest; the reader pulls blocks in through Fill, and NextRin and
 * NextLine consume them from position_ on. Both objects can serve another file, as Create and Open
 * drop the earlier state. A failed read looks like the end of the file, so status() has to be
 * asked after the last item.
 */
#include "report/work_files.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

namespace report {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr std::size_t kProbeSize = 4 * 1024;

}  // namespace

WorkFileWriter::~WorkFileWriter() {
  // A failure here is lost, so a caller that must know of it calls Close itself.
  if (file_) (void)Close();
}

platform::Status WorkFileWriter::Create(platform::FileSystem& files,
                                        std::string path) {
  if (file_) (void)Close();
  auto file = files.OpenForWriting(path, platform::WriteMode::kCreate);
  if (!file.ok()) return file.status();
  file_ = std::move(*file);
  buffer_.clear();
  // One write may pass the block size before the block goes out.
  buffer_.reserve(kBufferSize + 1024);
  return platform::Status::Ok();
}

platform::Status WorkFileWriter::Drain() {
  if (buffer_.empty()) return platform::Status::Ok();
  platform::Status status = file_->Write(buffer_);
  buffer_.clear();
  return status;
}

platform::Status WorkFileWriter::Write(std::string_view bytes) {
  if (!file_) return platform::Status::IoError("work file is not open");
  buffer_.append(bytes);
  if (buffer_.size() >= kBufferSize) return Drain();
  return platform::Status::Ok();
}

platform::Status WorkFileWriter::WriteRin(std::int32_t rin) {
  char line[24];
  line[0] = ' ';
  // A 32-bit number takes at most 11 characters, so with the blank before it and the three bytes
  // after it the line needs no more than 15 of the 24.
  char* end = std::to_chars(line + 1, line + sizeof line - 3, rin).ptr;
  std::memcpy(end, " \r\n", 3);
  return Write(std::string_view(line, end + 3 - line));
}

platform::Status WorkFileWriter::Close() {
  if (!file_) return platform::Status::Ok();
  platform::Status drained = Drain();
  platform::Status closed = file_->Close();
  file_.reset();
  return drained.ok() ? closed : drained;
}

platform::Status WorkFileReader::Open(platform::FileReader& files,
                                      std::string_view path) {
  auto file = files.OpenForReading(path);
  // Reset before the result is looked at, so after a failed open the reader gives nothing from the
  // former file. That failure shows in the returned status alone.
  file_.reset();
  buffer_.clear();
  position_ = 0;
  offset_ = 0;
  atEnd_ = true;
  status_ = platform::Status::Ok();
  if (!file.ok()) return file.status();
  file_ = std::move(*file);
  atEnd_ = false;
  auto size = file_->Size();
  size_ = size.ok() ? *size : kSizeUnknown;
  return platform::Status::Ok();
}

bool WorkFileReader::Fill() {
  if (atEnd_) return false;
  // Each read asks for what the file's size says is left, and past that for
  // a small block that should come back empty: a read may clear the room it
  // is given, and most generation files are a few lines long. The file is
  // still read until a read gives nothing, whatever its size said.
  std::size_t length = kBufferSize;
  if (size_ != kSizeUnknown) {
    // A file of 100 bytes is asked for 100, then for 4096 to see that nothing follows.
    length = offset_ < size_ ? static_cast<std::size_t>(std::min<std::uint64_t>(
                                   kBufferSize, size_ - offset_))
                             : kProbeSize;
  }
  status_ = file_->ReadAt(offset_, length, &chunk_);
  if (!status_.ok() || chunk_.empty()) {
    atEnd_ = true;
    return false;
  }
  offset_ += chunk_.size();
  if (position_ >= buffer_.size()) {
    buffer_.swap(chunk_);
  } else {
    // Keeps the unread start of a line and joins the new block to it, for a line that crosses a
    // block end.
    buffer_.erase(0, position_);
    buffer_ += chunk_;
  }
  position_ = 0;
  return true;
}

bool WorkFileReader::NextRin(std::int32_t* rin) {
  // Pass over everything up to the next digit.
  for (;;) {
    while (position_ < buffer_.size() &&
           (buffer_[position_] < '0' || buffer_[position_] > '9')) {
      ++position_;
    }
    if (position_ < buffer_.size()) break;
    if (!Fill()) return false;
  }
  std::int64_t value = 0;
  for (;;) {
    while (position_ < buffer_.size() && buffer_[position_] >= '0' &&
           buffer_[position_] <= '9') {
      // Takes no more digits once the value is past the 32-bit range, so the 64-bit one cannot
      // overflow. The remaining digits are still consumed, and the result is held at 2147483647.
      if (value <= std::numeric_limits<std::int32_t>::max()) {
        value = value * 10 + (buffer_[position_] - '0');
      }
      ++position_;
    }
    // A number may cross a block end: 12 at the end of one block and 34 at the start of the next
    // give 1234.
    if (position_ < buffer_.size() || !Fill()) break;
  }
  *rin = value > std::numeric_limits<std::int32_t>::max()
             ? std::numeric_limits<std::int32_t>::max()
             : static_cast<std::int32_t>(value);
  return true;
}

bool WorkFileReader::NextLine(std::string* line) {
  for (;;) {
    std::size_t end = buffer_.find('\n', position_);
    if (end != std::string::npos) {
      std::size_t stop = end;
      if (stop > position_ && buffer_[stop - 1] == '\r') --stop;
      line->assign(buffer_, position_, stop - position_);
      position_ = end + 1;
      return true;
    }
    if (!Fill()) break;
  }
  // A last line without a line end still counts, while a file ending in LF gives no extra empty
  // line.
  if (position_ >= buffer_.size()) return false;
  line->assign(buffer_, position_, std::string::npos);
  position_ = buffer_.size();
  return true;
}

}  // namespace report
