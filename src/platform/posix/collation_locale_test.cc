/*
 * Checks the order of precedence among the locale variables against a map that stands in for the
 * environment, so the result does not depend on the host's own settings.
 */
#include "platform/posix/collation_locale.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace platform::posix {
namespace {

std::map<std::string, std::string> variables;

const char* Variable(const char* name) {
  const auto it = variables.find(name);
  // The pointer reaches into the map's own string, so it holds only until that entry changes.
  return it == variables.end() ? nullptr : it->second.c_str();
}

TEST(CollationLocaleTest, LcAllThenLcCollateThenLang) {
  variables = {};
  EXPECT_EQ(CollationLocaleName(Variable), "");
  variables = {{"LANG", "de_DE.UTF-8"}};
  EXPECT_EQ(CollationLocaleName(Variable), "de_DE.UTF-8");
  variables = {{"LANG", "de_DE.UTF-8"}, {"LC_COLLATE", "sv_SE.UTF-8"}};
  EXPECT_EQ(CollationLocaleName(Variable), "sv_SE.UTF-8");
  variables = {
      {"LANG", "de_DE.UTF-8"}, {"LC_COLLATE", "sv_SE.UTF-8"}, {"LC_ALL", ""}};
  EXPECT_EQ(CollationLocaleName(Variable), "sv_SE.UTF-8");  // empty: unset
  variables["LC_ALL"] = "C";
  EXPECT_EQ(CollationLocaleName(Variable), "C");
}

}  // namespace
}  // namespace platform::posix
