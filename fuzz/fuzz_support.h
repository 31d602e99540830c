// What the fuzz targets share: the checks' way of failing, the parts of an
// input, the database it stands for, and a sink that checks a report's
// shape on its way.
//
// Inputs that stand for several files (a whole database) are split on the
// line "--8<--": the parts in turn are INDIV2.DAT, MARR2.DAT and NAME2.DAT,
// after whatever parts the target reads first (a RIN list, a key script).
// A part that is not there is a file that is not there.
#ifndef ORVANT_FUZZ_FUZZ_SUPPORT_H_
#define ORVANT_FUZZ_FUZZ_SUPPORT_H_

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch.h"
#include "paf/record_layout.h"
#include "platform/clock.h"
#include "report/driver/batch_report.h"
#include "report/walk/report_sink.h"
#include "tests/support/memory_file_system.h"

namespace fuzz {

inline constexpr char kDirectory[] = "C:\\DB\\";
inline constexpr char kOutputFile[] = "C:\\DB\\PRINT.DAT";
inline constexpr platform::CalendarDate kReportDate{2026, 12, 22};
/// INDIV2.DAT, MARR2.DAT and NAME2.DAT, the order of a database's parts.
inline constexpr const char* kDatabaseFiles[] = {
    paf::kIndividualFileName, paf::kMarriageFileName, paf::kNameFileName};

/// A promise the code under test broke: says which on standard error and
/// aborts, so libFuzzer keeps the input and the replay test fails.
void Require(bool holds, const char* what);

inline constexpr std::string_view kPartSeparator = "\n--8<--\n";

/// Splits `input` on kPartSeparator into at most `parts` pieces (the last
/// one keeps any further separators).
std::vector<std::string_view> SplitParts(std::string_view input,
                                         std::size_t parts);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// Puts the parts from `first` on that are there into kDirectory as
/// INDIV2.DAT, MARR2.DAT and NAME2.DAT.
void AddDatabase(testing_support::MemoryFileSystem& files,
                 const std::vector<std::string_view>& parts, std::size_t first);
/// True when the three files are still the parts from `first` on (and a
/// part that is not there is still no file).
bool DatabaseUnchanged(const testing_support::MemoryFileSystem& files,
                       const std::vector<std::string_view>& parts,
                       std::size_t first);

/// Runs `request` on the database in kDirectory as `orvant --report` does,
/// with fakes for the rest of the world (standard output is dropped); each
/// complaint goes to *errors.
batch::BatchOutcome RunBatchOnDatabase(testing_support::MemoryFileSystem& files,
                                       batch::BatchRequest request,
                                       std::vector<std::string>* errors);

/// Reads per report that a database of `bytes` bytes can justify. Each
/// person listed is read once with its names and places, its marriages (at
/// most 20) and their children's chains (at most 30 each); every link in the
/// files can bring in at most one person, so the reads grow with the file
/// sizes.
std::uint64_t ReadBudget(std::size_t bytes);

/// Passes a report on to the target and checks its shape on the way: every
/// relative is listed once per report, with a RIN the database can hold,
/// and a completed report indexes each of them and the starting individual.
class CheckingSink : public report::ReportSink {
 public:
  CheckingSink(report::ReportSink& target, std::int32_t individualCount)
      : target_(target), individualCount_(individualCount) {}
  platform::Status Heading(std::string_view heading) override;
  platform::Status RelativeLine(std::string_view line) override;
  platform::Status SectionTitle(std::string_view title) override {
    return target_.SectionTitle(title);
  }
  platform::Status SectionCount(std::string_view text) override {
    return target_.SectionCount(text);
  }
  platform::Status EndOfRelatives() override {
    return target_.EndOfRelatives();
  }
  platform::Status IndexTitle() override;
  platform::Status IndexLine(std::string_view text) override;
  platform::Status Finish() override;

 private:
  report::ReportSink& target_;
  std::int32_t individualCount_;
  std::set<std::int32_t> listed_;
  std::size_t indexLines_ = 0;
  bool indexed_ = false;
};

}  // namespace fuzz

#endif  // ORVANT_FUZZ_FUZZ_SUPPORT_H_
