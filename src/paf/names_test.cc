/*
 * Checks the index form of a name through FormatIndexName, which uses the default code page 437
 * rules.
 */
#include "paf/names.h"

#include <gtest/gtest.h>

#include <string>

namespace paf {
namespace {

// The texts stand in member order: surname, three given names, title. An absent title and an empty
// one must give the same line, because the blank added for the empty one is trimmed.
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

}  // namespace
}  // namespace paf
