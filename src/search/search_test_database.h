// Test support for the search: a small database built in memory.
#ifndef ORVANT_SEARCH_SEARCH_TEST_DATABASE_H_
#define ORVANT_SEARCH_SEARCH_TEST_DATABASE_H_

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "paf/names.h"
#include "paf/record_layout.h"
#include "paf/records.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "tests/support/fakes.h"

namespace search::testing {

inline constexpr std::string_view kDbDir = "C:\\PAF\\";

/// Individuals and names; the names go into NAME2.DAT's tree in the order
/// they are first used, so the tree has the shape the order gives it.
class TestDatabase {
 public:
  /// The name number of `text`, adding it to the tree when new.
  std::int16_t Name(std::string_view text) {
    for (std::size_t i = 0; i < names_.size(); ++i) {
      if (names_[i].text == text) return static_cast<std::int16_t>(i + 1);
    }
    names_.push_back({std::string(text), 0, 0});
    const auto number = static_cast<std::int16_t>(names_.size());
    if (number == 1) return number;
    const std::string key = paf::UpperCase(text);
    std::size_t node = 0;
    for (;;) {
      Node& parent = names_[node];
      std::int16_t& link =
          key < paf::UpperCase(parent.text) ? parent.before : parent.after;
      if (link == 0) {
        link = number;
        return number;
      }
      node = static_cast<std::size_t>(link - 1);
    }
  }

  /// Adds an individual; its RIN is the number of individuals so far.
  paf::IndividualRecord& Add(std::string_view surname = "",
                             std::string_view given1 = "", char sex = 'M') {
    paf::IndividualRecord record;
    if (!surname.empty()) record.surnameName = Name(surname);
    if (!given1.empty()) record.given1Name = Name(given1);
    record.sex = sex;
    individuals_.push_back(record);
    return individuals_.back();
  }

  std::int32_t count() const {
    return static_cast<std::int32_t>(individuals_.size());
  }
  const paf::IndividualRecord& at(std::int32_t rin) const {
    return individuals_[static_cast<std::size_t>(rin - 1)];
  }

  /// The NAME2.DAT bytes: a header record of zeros, then one node per name.
  std::string NameFile() const {
    std::string bytes(paf::kNameRecordSize, '\0');
    for (const Node& node : names_) {
      paf::NameRecord record;
      record.beforeName = node.before;
      record.afterName = node.after;
      std::copy_n(node.text.begin(),
                  std::min(node.text.size(), record.text.size()),
                  record.text.begin());
      bytes += paf::EncodeNameRecord(record);
    }
    return bytes;
  }

  std::string IndividualFile(std::int32_t headerCount) const {
    std::string bytes =
        paf::EncodeHeader(headerCount, paf::kIndividualRecordSize);
    for (const auto& record : individuals_) {
      bytes += paf::EncodeIndividual(record);
    }
    return bytes;
  }

  void WriteTo(testing_support::MemoryFileSystem& files) const {
    WriteTo(files, count());
  }
  void WriteTo(testing_support::MemoryFileSystem& files,
               std::int32_t headerCount) const {
    const std::string dir(kDbDir);
    files.AddFile(dir + paf::kIndividualFileName, IndividualFile(headerCount));
    files.AddFile(dir + paf::kMarriageFileName,
                  paf::EncodeHeader(0, paf::kMarriageRecordSize));
    files.AddFile(dir + paf::kNameFileName, NameFile());
  }

 private:
  struct Node {
    std::string text;
    std::int16_t before;
    std::int16_t after;
  };
  std::vector<Node> names_;
  std::vector<paf::IndividualRecord> individuals_;
};

}  // namespace search::testing

#endif  // ORVANT_SEARCH_SEARCH_TEST_DATABASE_H_
