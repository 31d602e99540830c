// The count in a PAF file's header, read without the rest of the file: what
// the directory check needs to accept or refuse a database before it is
// loaded.
#ifndef ORVANT_PAF_HEADER_COUNT_H_
#define ORVANT_PAF_HEADER_COUNT_H_

#include <cstdint>
#include <string_view>

#include "platform/file_system.h"
#include "platform/status.h"

namespace paf {

/// The record count in the header of the file at `path` (INDIV2.DAT or
/// MARR2.DAT); a file too short for its header counts what it holds of it.
/// A file that is missing or cannot be read is a failure naming it. Only
/// reads.
platform::Result<std::int32_t> ReadHeaderCount(platform::FileReader& files,
                                               std::string_view path);

}  // namespace paf

#endif  // ORVANT_PAF_HEADER_COUNT_H_
