// GEDZIP: a zip archive holding a GEDCOM file as its entry "gedcom.ged",
// beside the media files the tree names. Only that entry is read; the
// others are ignored. The archive's bytes come from the caller (read
// through the platform's files), and the zip library reads them from
// memory.
#ifndef ORVANT_SOURCE_GEDZIP_H_
#define ORVANT_SOURCE_GEDZIP_H_

#include <string>
#include <string_view>

#include "platform/status.h"

namespace source {

/// True when `bytes` begin as a zip archive does (a local file header,
/// "PK\3\4").
bool LooksLikeGedzip(std::string_view bytes);

/// The text of the archive's "gedcom.ged" entry (its name matched without
/// regard to case). The text inflated is bounded by the size the entry
/// declares, and checked while it is inflated: an entry that inflates past
/// it, or declares more than its compressed size can hold, fails as a
/// damaged archive, before more than its declared size is ever held. Fails,
/// naming `shown`, for an archive the library cannot read, one without the
/// entry, an encrypted entry or one whose check sum does not match.
platform::Result<std::string> ReadGedzipEntry(std::string_view bytes,
                                              std::string_view shown);

}  // namespace source

#endif  // ORVANT_SOURCE_GEDZIP_H_
