#include "source/gedzip.h"

#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace source {
namespace {

constexpr char kEntryName[] = "gedcom.ged";

// Deflate gives at most 1032 bytes for one compressed byte (each code of
// its longest match stands for 258 bytes in a quarter of a byte), so a
// declared size beyond that says the entry is damaged or built to fill
// memory.
constexpr std::uint64_t kDeflateRatio = 1032;

// The archive open for reading, closed (without writing) when it goes.
struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

platform::Status Damaged(std::string_view shown, std::string_view why) {
  return platform::Status::InvalidArgument(std::string(shown) + ": " +
                                           std::string(why));
}

// The library's own words for its failure.
std::string LibraryError(zip_error_t* error) {
  return zip_error_strerror(error);
}

// True when the declared size is more than the compressed bytes can give.
bool DeclaresTooMuch(const zip_stat_t& stat) {
  if ((stat.valid & ZIP_STAT_COMP_SIZE) == 0 ||
      (stat.valid & ZIP_STAT_COMP_METHOD) == 0) {
    return false;
  }
  if (stat.comp_method == ZIP_CM_STORE) return stat.size != stat.comp_size;
  if (stat.comp_method == ZIP_CM_DEFLATE) {
    return stat.size / kDeflateRatio > stat.comp_size;
  }
  return false;
}

}  // namespace

bool LooksLikeGedzip(std::string_view bytes) {
  return bytes.starts_with("PK\x03\x04");
}

platform::Result<std::string> ReadGedzipEntry(std::string_view bytes,
                                              std::string_view shown) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer =
      zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (buffer == nullptr) {
    platform::Status failed = Damaged(
        shown, "cannot be read as a GEDZIP archive: " + LibraryError(&error));
    zip_error_fini(&error);
    return failed;
  }
  Archive archive(zip_open_from_source(buffer, ZIP_RDONLY, &error));
  if (archive == nullptr) {
    // The source is the caller's to free when the archive is not made.
    zip_source_free(buffer);
    platform::Status failed = Damaged(
        shown, "cannot be read as a GEDZIP archive: " + LibraryError(&error));
    zip_error_fini(&error);
    return failed;
  }
  zip_error_fini(&error);

  const zip_int64_t index =
      zip_name_locate(archive.get(), kEntryName, ZIP_FL_NOCASE);
  if (index < 0) {
    return Damaged(shown, "is a zip archive without gedcom.ged");
  }
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(index), 0,
                     &stat) != 0 ||
      (stat.valid & ZIP_STAT_SIZE) == 0) {
    return Damaged(shown,
                   "gedcom.ged: " + std::string(zip_strerror(archive.get())));
  }
  if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 &&
      stat.encryption_method != ZIP_EM_NONE) {
    return Damaged(shown, "gedcom.ged is encrypted");
  }
  if (DeclaresTooMuch(stat)) {
    return Damaged(shown, "gedcom.ged declares " + std::to_string(stat.size) +
                              " bytes, more than its " +
                              std::to_string(stat.comp_size) +
                              " compressed bytes hold; the archive is "
                              "damaged");
  }
  Entry entry(
      zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(index), 0));
  if (entry == nullptr) {
    return Damaged(shown,
                   "gedcom.ged: " + std::string(zip_strerror(archive.get())));
  }
  // Read in runs, the text never longer than the declared size and one
  // byte: that byte tells an entry that inflates past what it declares.
  const std::uint64_t declared = stat.size;
  constexpr std::uint64_t kRun = 1 << 20;
  std::string text;
  for (;;) {
    const std::uint64_t room = declared + 1 - text.size();
    const std::uint64_t want = std::min(kRun, room);
    const std::size_t start = text.size();
    text.resize(start + want);
    const zip_int64_t got = zip_fread(entry.get(), text.data() + start, want);
    if (got < 0) {
      return Damaged(
          shown, "gedcom.ged: " + std::string(zip_file_strerror(entry.get())));
    }
    text.resize(start + static_cast<std::size_t>(got));
    if (text.size() > declared) {
      return Damaged(shown, "gedcom.ged inflates past the " +
                                std::to_string(declared) +
                                " bytes it declares; the archive is damaged");
    }
    if (got == 0) break;
  }
  if (text.size() != declared) {
    return Damaged(shown, "gedcom.ged holds " + std::to_string(text.size()) +
                              " of the " + std::to_string(declared) +
                              " bytes it declares; the archive is damaged");
  }
  return text;
}

}  // namespace source
