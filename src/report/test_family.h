// Tests only: a small database built in memory, person by person and
// marriage by marriage, written to a MemoryFileSystem as the three PAF files.
// Records stay editable, so a test can damage a link on purpose.
#ifndef ORVANT_REPORT_TEST_FAMILY_H_
#define ORVANT_REPORT_TEST_FAMILY_H_

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "paf/records.h"
#include "tests/support/fakes.h"

namespace report {

class TestFamily {
 public:
  /// Adds a person; years 0 are left out. Gives the RIN.
  std::int32_t Person(const std::string& given, const std::string& surname,
                      char sex, int birthYear = 0, int deathYear = 0);
  /// Adds a marriage with its children in chain order and links it into
  /// both spouses' chains of marriages (after their earlier ones). A spouse
  /// 0 is none. Gives the marriage number.
  std::int32_t Marriage(std::int32_t husband, std::int32_t wife,
                        const std::vector<std::int32_t>& children);

  paf::IndividualRecord& individual(std::int32_t rin) {
    return individuals_[rin - 1];
  }
  paf::MarriageRecord& marriage(std::int32_t number) {
    return marriages_[number - 1];
  }
  std::int32_t individualCount() const {
    return static_cast<std::int32_t>(individuals_.size());
  }
  std::int32_t marriageCount() const {
    return static_cast<std::int32_t>(marriages_.size());
  }
  /// Writes INDIV2.DAT, MARR2.DAT and NAME2.DAT into `directory` (ending
  /// in "\").
  void WriteTo(testing_support::MemoryFileSystem& files,
               const std::string& directory) const;

 private:
  std::int16_t NameNumber(const std::string& text);

  std::vector<paf::IndividualRecord> individuals_;
  std::vector<paf::MarriageRecord> marriages_;
  std::vector<std::string> names_;
  std::map<std::string, std::int16_t> nameNumbers_;
};

}  // namespace report

#endif  // ORVANT_REPORT_TEST_FAMILY_H_
