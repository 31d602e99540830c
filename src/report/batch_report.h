// Reports without a terminal, for scripts and for comparing reports: each RIN
// of a list in turn onto one target (the output file's bytes, or the
// printer's), with no screen, no keyboard and no questions. Failures are
// told through a callback, one line each, and the other RINs still run.
#ifndef ORVANT_REPORT_BATCH_REPORT_H_
#define ORVANT_REPORT_BATCH_REPORT_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/printer.h"
#include "report/report_sink.h"
#include "report/rin_tokens.h"
#include "report/session_settings.h"

namespace report {

/// Code page 437 blocks of whole lines, passed on as UTF-8 with LF ends.
std::string ToUtf8Lines(std::string_view cp437);

class Utf8Writer : public ByteWriter {
 public:
  explicit Utf8Writer(ByteWriter& out) : out_(out) {}
  platform::Status Append(std::string_view bytes) override {
    return out_.Append(ToUtf8Lines(bytes));
  }
  platform::Status Flush() override { return out_.Flush(); }

 private:
  ByteWriter& out_;
};

class Utf8Printer : public platform::Printer {
 public:
  explicit Utf8Printer(platform::Printer& out) : out_(out) {}
  platform::Status Write(std::string_view bytes) override {
    return out_.Write(ToUtf8Lines(bytes));
  }
  platform::Status Flush() override { return out_.Flush(); }

 private:
  platform::Printer& out_;
};

/// Reports every token in order onto `target` with `settings` (the database
/// directory, the counts and, for the printer, its settings; pageLine runs
/// on from one report to the next). `error` gets one line per failure.
/// Gives 0 when every report was written whole, else 1.
int RunBatchReports(const std::vector<RinToken>& items,
                    SessionSettings& settings, platform::FileSystem& files,
                    platform::Clock& clock, ReportSink& target,
                    const std::string& targetName,
                    const std::function<void(const std::string&)>& error);

}  // namespace report

#endif  // ORVANT_REPORT_BATCH_REPORT_H_
