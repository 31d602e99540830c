// Long work told as it goes, so that whoever waits can be shown how far it
// has come: a large GEDCOM file being read, say. The work names itself at
// Begin, tells its progress with Advance as often as it likes, and ends
// with End; how (and whether) any of it is shown is the Progress's
// business (a line on standard error, a line of the screen).
#ifndef ORVANT_PLATFORM_PROGRESS_H_
#define ORVANT_PLATFORM_PROGRESS_H_

#include <cstdint>
#include <string_view>

namespace platform {

class Progress {
 public:
  virtual ~Progress() = default;
  /// The work named `what` (code page 437, "Reading TREE.GED") begins.
  virtual void Begin(std::string_view what) = 0;
  /// It has come to `done` of `total` (bytes, say). Called from any
  /// thread, but never from two at once, and only between Begin and End.
  virtual void Advance(std::uint64_t done, std::uint64_t total) = 0;
  /// The work has ended, whole or not: whatever was shown of it goes.
  virtual void End() = 0;
};

/// Begin on a Progress while it lives and End when it goes, however the
/// work ends; nothing when there is no Progress.
class ProgressScope {
 public:
  ProgressScope(Progress* progress, std::string_view what)
      : progress_(progress) {
    if (progress_ != nullptr) progress_->Begin(what);
  }
  ~ProgressScope() {
    if (progress_ != nullptr) progress_->End();
  }
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;

 private:
  Progress* progress_;
};

}  // namespace platform

#endif  // ORVANT_PLATFORM_PROGRESS_H_
