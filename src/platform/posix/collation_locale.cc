/*
 * Chooses the locale name for sorting from three environment variables, read through a lookup the
 * caller may replace.
 */
#include "platform/posix/collation_locale.h"

#include <cstdlib>

namespace platform::posix {
namespace {

const char* Environment(const char* name) { return std::getenv(name); }

}  // namespace

std::string CollationLocaleName(const char* (*variable)(const char*)) {
  if (variable == nullptr) variable = Environment;
  for (const char* name : {"LC_ALL", "LC_COLLATE", "LANG"}) {
    const char* value = variable(name);
    // An empty value is passed over, so LC_ALL="" leaves LC_COLLATE to decide.
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
}

}  // namespace platform::posix
