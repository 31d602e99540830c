// A database as text, every individual and marriage with decoded fields,
// for checking an imported database by eye (and in tests).
#ifndef ORVANT_GEDCOM_DUMP_H_
#define ORVANT_GEDCOM_DUMP_H_

#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/status.h"

namespace gedcom {

/// The dump of the database in `directory` (code page 437 text, LF line
/// ends). One block per individual:
///   RIN 3 sex M: SMITH, John Henry Jr
///     names: surname 5 "Smith" given1 ... title 7 "Jr"
///     birth: ABT 1900 at "Boston" "Suffolk" "" ""    (events that are set)
///     links: parentsMarriage 1 nextSiblingRin 4 firstMarriage 0
/// then one per marriage, with its children's chain followed from
/// firstChildRin. Fails when the database cannot be opened.
platform::Result<std::string> DumpDatabase(platform::FileReader& files,
                                           std::string_view directory);

}  // namespace gedcom

#endif  // ORVANT_GEDCOM_DUMP_H_
