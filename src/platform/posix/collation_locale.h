// The locale whose rules the user sorts names by, as the environment names
// it.
#ifndef ORVANT_PLATFORM_POSIX_COLLATION_LOCALE_H_
#define ORVANT_PLATFORM_POSIX_COLLATION_LOCALE_H_

#include <string>

namespace platform::posix {

/// The locale of the LC_COLLATE category as POSIX sets it: LC_ALL, else
/// LC_COLLATE, else LANG, the first that is set and not empty ("" when none
/// is). Read from the environment itself rather than from the C library,
/// so a locale the system has not installed still names its rules.
/// `variable` gives a variable's value (nullptr when unset).
std::string CollationLocaleName(const char* (*variable)(const char*) = nullptr);

}  // namespace platform::posix

#endif  // ORVANT_PLATFORM_POSIX_COLLATION_LOCALE_H_
