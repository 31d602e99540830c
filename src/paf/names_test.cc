#include "paf/names.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/fakes.h"

namespace paf {
namespace {

TEST(NamesTest, FormatIndexNameFromTexts) {
  struct Case {
    NameTexts texts;
    const char* index;
  } cases[] = {
      {{"Smith", "John", "Henry", "", "Jr"}, "SMITH, John Henry Jr"},
      {{"Smith", "John", "Henry", "", std::nullopt}, "SMITH, John Henry"},
      {{"Smith", "", "Henry", "", std::nullopt}, "SMITH, Henry"},
      {{"Smith", "", "", "", std::nullopt}, "SMITH,"},
      {{"", "John", "Henry", "", std::nullopt}, ", John Henry"},
      {{"Smith", "John", "Henry", "", ""}, "SMITH, John Henry"},
      {{"McDonald", "Mary", "", "Ann", std::nullopt}, "MCDONALD, Mary Ann"},
      // Only a-z are raised: accented letters (code page 437) stay.
      {{"M\x81ller", "J\x81rgen", "", "", std::nullopt},
       "M\x81LLER, J\x81rgen"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatIndexName(c.texts), c.index);
}

TEST(NamesTest, FormatIndexNameReadsTheRecordsTexts) {
  testing_support::MemoryFileSystem files;
  auto name = [](std::string_view text) {
    NameRecord record;
    for (std::size_t i = 0; i < text.size(); ++i) {
      record.text[i] = static_cast<std::uint8_t>(text[i]);
    }
    return EncodeNameRecord(record);
  };
  files.AddFile("C:\\DB\\NAME2.DAT", std::string(21, '\0') + name("Smith") +
                                         name("John") + name("Henry") +
                                         name("Jr"));
  files.AddFile("C:\\DB\\INDIV2.DAT", EncodeHeader(0, 92));
  files.AddFile("C:\\DB\\MARR2.DAT", EncodeHeader(0, 28));
  IndividualRecord record;
  record.surnameName = 1;
  record.given1Name = 2;
  record.given2Name = 3;
  record.given3Name = 0;  // the header, whose text is empty
  record.titleName = 4;
  auto viaReaders = FormatIndexName(files, "C:\\DB\\", record);
  ASSERT_TRUE(viaReaders.ok());
  EXPECT_EQ(*viaReaders, "SMITH, John Henry Jr");

  auto database = Database::Open(files, "C:\\DB\\");
  ASSERT_TRUE(database.ok());
  record.titleName = 0;
  EXPECT_EQ(*FormatIndexName(**database, record), "SMITH, John Henry");
  record.titleName = 40;  // beyond the end: an empty title
  EXPECT_EQ(*FormatIndexName(**database, record), "SMITH, John Henry");

  testing_support::MemoryFileSystem empty;
  EXPECT_FALSE(FormatIndexName(empty, "C:\\DB\\", record).ok());
}

}  // namespace
}  // namespace paf
