// ORVANT.CFG: whatever the reader accepts stays within bounds and survives
// a save and a load.
#include "session/config_file.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_entries.h"
#include "fuzz/fuzz_support.h"
#include "report/walk/session_settings.h"
#include "tests/support/memory_file_system.h"

namespace fuzz {

using testing_support::MemoryFileSystem;

// The input is judged three ways: as parsed text, after a round trip through FormatConfigFile, and
// through a load and a save in memory. A broken check aborts inside Require, so the return value
// is 0 for whatever input gets through.
int FuzzConfigFile(const std::uint8_t* data, std::size_t size) {
  std::string_view text = AsText(data, size);
  report::SessionSettings settings;
  session::ApplyConfigFile(text, &settings);
  // Checked first because these counts bound the loops over the code lists further down.
  Require(settings.compressedOnCount >= 0 &&
              settings.compressedOnCount <= report::kMaxPrinterCodes &&
              settings.compressedOffCount >= 0 &&
              settings.compressedOffCount <= report::kMaxPrinterCodes,
          "code counts stay within the code lists");
  // Both ends are allowed: 999 passes, while -1 or 1000 aborts.
  for (std::int16_t measure :
       {settings.topMargin, settings.bottomMargin, settings.leftMargin,
        settings.rightMargin, settings.paperHeight, settings.paperWidth}) {
    Require(measure >= 0 && measure <= 999, "margins and sizes stay 0..999");
  }

  // What the reader accepted, written and read again, is the same.
  report::SessionSettings again;
  // The second settings object starts from its defaults, so a non-default value that the formatter
  // dropped would show up as a difference.
  session::ApplyConfigFile(session::FormatConfigFile(settings), &again);
  Require(again.compressedPrint == settings.compressedPrint &&
              again.compressedOnCount == settings.compressedOnCount &&
              again.compressedOffCount == settings.compressedOffCount &&
              again.topMargin == settings.topMargin &&
              again.bottomMargin == settings.bottomMargin &&
              again.leftMargin == settings.leftMargin &&
              again.rightMargin == settings.rightMargin &&
              again.paperHeight == settings.paperHeight &&
              again.paperWidth == settings.paperWidth,
          "the settings survive a save and a load");
  // Only the entries below the count are compared; the counts were found equal above.
  for (int k = 0; k < settings.compressedOnCount; ++k) {
    Require(again.compressedOnCodes[k] == settings.compressedOnCodes[k],
            "the compressed-on codes survive a save and a load");
  }
  for (int k = 0; k < settings.compressedOffCount; ++k) {
    Require(again.compressedOffCodes[k] == settings.compressedOffCodes[k],
            "the compressed-off codes survive a save and a load");
  }

  // Through the file system too, and a save of it leaves one file.
  MemoryFileSystem files;
  // The file holds the raw input, not the formatted text.
  files.AddFile(std::string(kDirectory) + session::kConfigFileName,
                std::string(text));
  report::SessionSettings loaded;
  // One longer than any real settings file is refused unread.
  Require(session::LoadConfigFile(files, kDirectory, &loaded).ok() ==
              (text.size() <= 65536),
          "an existing ORVANT.CFG of at most 64 KB loads");
  // The save must succeed even after a refused load.
  Require(session::SaveConfigFile(files, kDirectory, loaded).ok(),
          "ORVANT.CFG saves");
  // The count was one before the save, so it must have replaced that file.
  Require(files.fileCount() == 1, "a save leaves no work file");
  return 0;
}

}  // namespace fuzz
