// A family built in memory, person by person and marriage by marriage, on
// the family model's own persons and marriages: the tests' one database.
//
// It gives the model a PAF database of it loads into, and writes the three
// PAF files (INDIV2.DAT, MARR2.DAT, NAME2.DAT) to a MemoryFileSystem. Every
// record stays editable until then, so a test can damage a link on purpose,
// and the header counts can be set apart from the records written. Names
// go into NAME2.DAT's tree in the order they are first used, each placed by
// its upper-case text, so the tree has the shape that order gives it.
#ifndef ORVANT_TESTS_SUPPORT_FAMILY_BUILDER_H_
#define ORVANT_TESTS_SUPPORT_FAMILY_BUILDER_H_

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "family/family_model.h"
#include "paf/records.h"
#include "tests/support/memory_file_system.h"

namespace testing_support {

class FamilyBuilder {
 public:
  /// Adds a person; a blank in `given` parts the first given name from the
  /// second, and years 0 are left out. Gives the RIN.
  std::int32_t Person(std::string_view given, std::string_view surname,
                      char sex, int birthYear = 0, int deathYear = 0);
  /// Adds a person with a surname and a first given name (either may be
  /// empty), to be filled in further.
  family::Person& Add(std::string_view surname = "",
                      std::string_view given1 = "", char sex = 'M');
  /// Adds a marriage with its children in chain order and links it into
  /// both spouses' chains of marriages (after their earlier ones). A spouse
  /// 0 is none. Gives the marriage number.
  std::int32_t Marriage(std::int32_t husband, std::int32_t wife,
                        const std::vector<std::int32_t>& children);
  /// The name number of `text` (0 for the empty text), adding it when new.
  std::int16_t Name(std::string_view text);

  family::Person& individual(std::int32_t rin) {
    return persons_[static_cast<std::size_t>(rin - 1)];
  }
  const family::Person& at(std::int32_t rin) const {
    return persons_[static_cast<std::size_t>(rin - 1)];
  }
  family::Marriage& marriage(std::int32_t number) {
    return marriages_[static_cast<std::size_t>(number - 1)];
  }
  std::int32_t individualCount() const {
    return static_cast<std::int32_t>(persons_.size());
  }
  std::int32_t marriageCount() const {
    return static_cast<std::int32_t>(marriages_.size());
  }

  /// What the files' headers count instead of the records written (a
  /// damaged or cut-short database).
  void set_individualHeaderCount(std::int32_t count) {
    individualHeaderCount_ = count;
  }
  void set_marriageHeaderCount(std::int32_t count) {
    marriageHeaderCount_ = count;
  }

  /// The files' bytes.
  std::string IndividualFile() const;
  std::string MarriageFile() const;
  std::string NameFile() const;
  /// Writes the three files into `directory` (ending in "\").
  void WriteTo(MemoryFileSystem& files, std::string_view directory) const;
  /// The model a load of the files gives.
  family::FamilyModel Model() const;
  /// The model a GEDCOM file of the same family gives: texts in full (as
  /// UTF-8), RIN n with the cross-reference "@In@" unless given another.
  family::FamilyModel GedcomModel() const;
  void set_crossReference(std::int32_t rin, std::string xref) {
    crossReferences_[rin] = std::move(xref);
  }

  /// A person as its INDIV2.DAT record.
  static paf::IndividualRecord RecordOf(const family::Person& person);

 private:
  struct NameNode {
    std::string text;
    std::int16_t before = 0;
    std::int16_t after = 0;
  };

  std::vector<family::Person> persons_;
  std::vector<family::Marriage> marriages_;
  std::vector<NameNode> names_;  // name number n is names_[n - 1]

  template <typename Record, typename Encode>
  static std::string FileOf(std::int32_t count, std::size_t recordSize,
                            const std::vector<Record>& records, Encode encode);
  std::map<std::int32_t, std::string> crossReferences_;
  std::optional<std::int32_t> individualHeaderCount_;
  std::optional<std::int32_t> marriageHeaderCount_;
};

}  // namespace testing_support

#endif  // ORVANT_TESTS_SUPPORT_FAMILY_BUILDER_H_
