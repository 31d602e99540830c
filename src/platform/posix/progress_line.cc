#include "platform/posix/progress_line.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/host_text.h"

namespace platform::posix {

void ProgressLine::Begin(std::string_view what) {
  what_ = std::string(what);
  begun_ = now_();
  percent_ = -1;
  working_ = true;
}

void ProgressLine::Advance(std::uint64_t done, std::uint64_t total) {
  if (!working_ || total == 0 || now_() - begun_ < kDelay) return;
  // Never past 100, and never back: a load that starts a piece again
  // stays where it was shown.
  const int percent =
      static_cast<int>(std::min<std::uint64_t>(done, total) * 100 / total);
  if (percent <= percent_) return;
  percent_ = percent;
  Draw(what_, percent);
}

void ProgressLine::End() {
  if (working_ && percent_ >= 0) Erase();
  working_ = false;
  percent_ = -1;
}

StandardErrorProgress::StandardErrorProgress()
    : StandardErrorProgress(STDERR_FILENO, isatty(STDERR_FILENO) == 1) {}

// A progress line that cannot be written is left out: it is no output of
// the program's.
void StandardErrorProgress::Put(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// A carriage return, the line, and the rest of the row cleared (EL), so a
// shorter line leaves nothing of a longer one.
void StandardErrorProgress::Draw(std::string_view what, int percent) {
  if (!terminal_) return;
  Put("\r" + ProgramToHostText(what) + " \xE2\x80\xA6 " +
      std::to_string(percent) + " %\x1B[K");
}

void StandardErrorProgress::Erase() {
  if (terminal_) Put("\r\x1B[K");
}

// Code page 437 has no ellipsis: three dots stand for it.
void ConsoleProgress::Draw(std::string_view what, int percent) {
  std::string line =
      std::string(what) + " ... " + std::to_string(percent) + " %";
  if (line.size() > static_cast<std::size_t>(kScreenColumns)) {
    line.resize(static_cast<std::size_t>(kScreenColumns));
  }
  // The line is drawn as wide as the widest drawn, so a shorter one
  // covers what a longer one left.
  drawn_ = std::max(drawn_, line.size());
  line.resize(drawn_, ' ');
  column_ = 1 + (kScreenColumns - static_cast<int>(drawn_)) / 2;
  console_.MoveCursor(row_, column_);
  console_.Write(line);
  console_.Flush();
}

void ConsoleProgress::Erase() {
  console_.MoveCursor(row_, column_);
  console_.Write(std::string(drawn_, ' '));
  console_.Flush();
  drawn_ = 0;
}

}  // namespace platform::posix
