// Progress shown as one line that appears only when the work is long: once
// half a second has passed since it began, "Reading tree.ged ... 43 %" is
// drawn, drawn again whenever the percent changes, and taken away at the
// end. Work that ends sooner shows nothing at all, so a small file (or a
// PAF database, read in milliseconds) never flickers a line.
//
// StandardErrorProgress draws it on standard error, over itself with a
// carriage return, when standard error is a terminal, and writes nothing
// when it is a file or a pipe. ConsoleProgress draws it on a row of the
// console, for the interactive screens.
#ifndef ORVANT_PLATFORM_POSIX_PROGRESS_LINE_H_
#define ORVANT_PLATFORM_POSIX_PROGRESS_LINE_H_

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/progress.h"

namespace platform::posix {

class ProgressLine : public Progress {
 public:
  using Clock = std::chrono::steady_clock;
  /// The time since the work began before anything is shown.
  static constexpr std::chrono::milliseconds kDelay{500};

  /// `now` tells the time (the steady clock; a test's own clock).
  explicit ProgressLine(std::function<Clock::time_point()> now = Clock::now)
      : now_(std::move(now)) {}

  void Begin(std::string_view what) override;
  void Advance(std::uint64_t done, std::uint64_t total) override;
  void End() override;

 protected:
  /// Draws the line for `what` (code page 437) at `percent`, over the one
  /// drawn before, if any.
  virtual void Draw(std::string_view what, int percent) = 0;
  /// Takes away the line drawn.
  virtual void Erase() = 0;

 private:
  std::function<Clock::time_point()> now_;
  std::string what_;
  Clock::time_point begun_{};
  int percent_ = -1;  // the percent shown, -1 while nothing is
  bool working_ = false;
};

class StandardErrorProgress : public ProgressLine {
 public:
  /// On standard error, when it is a terminal.
  StandardErrorProgress();
  /// On `fd`, drawn only when `terminal`.
  StandardErrorProgress(int fd, bool terminal,
                        std::function<Clock::time_point()> now = Clock::now)
      : ProgressLine(std::move(now)), fd_(fd), terminal_(terminal) {}

 protected:
  void Draw(std::string_view what, int percent) override;
  void Erase() override;

 private:
  void Put(std::string_view bytes);

  int fd_;
  bool terminal_;
};

class ConsoleProgress : public ProgressLine {
 public:
  /// On `row` of `console`, centred, in the colours in force when drawn.
  ConsoleProgress(Console& console, int row,
                  std::function<Clock::time_point()> now = Clock::now)
      : ProgressLine(std::move(now)), console_(console), row_(row) {}

 protected:
  void Draw(std::string_view what, int percent) override;
  void Erase() override;

 private:
  Console& console_;
  int row_;
  std::size_t drawn_ = 0;  // the width of the line drawn
  int column_ = 1;
};

}  // namespace platform::posix

#endif  // ORVANT_PLATFORM_POSIX_PROGRESS_LINE_H_
