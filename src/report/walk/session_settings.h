// SessionSettings: the session-wide record the report reads.
//
// The session owns it for the whole run; the report reads every field except
// databaseDir, rightMargin and paperWidth and writes back only pageLine.
#ifndef ORVANT_REPORT_WALK_SESSION_SETTINGS_H_
#define ORVANT_REPORT_WALK_SESSION_SETTINGS_H_

#include <array>
#include <cstdint>
#include <string>

namespace report {

enum class OutputTarget : std::int16_t {
  kNone = 0,  // the output menu has not been answered yet
  kScreen = 1,
  kPrinter = 2,  // printer and screen
  kFile = 3,     // file and screen
};

inline constexpr int kMaxPrinterCodes = 5;

struct SessionSettings {
  std::int32_t individualCount = 0;
  std::int32_t marriageCount = 0;
  bool compressedPrint = false;
  // The walks follow adopted and foster links as links of birth, and a
  // person only such a link reaches gets a code beginning with "a".
  bool followAdopted = false;
  OutputTarget outputTarget = OutputTarget::kNone;
  // The source as the session's title block names it: the database
  // directory, ending in "\", or the GEDCOM file. Kept whole, whatever its
  // length; a report reads nothing of it.
  std::string databaseDir;
  std::array<std::uint8_t, kMaxPrinterCodes> compressedOnCodes = {15, 255, 255,
                                                                  255, 255};
  std::array<std::uint8_t, kMaxPrinterCodes> compressedOffCodes = {18, 255, 255,
                                                                   255, 255};
  std::int16_t compressedOnCount = 1;
  std::int16_t compressedOffCount = 1;
  std::int16_t topMargin = 6;
  std::int16_t bottomMargin = 6;
  std::int16_t leftMargin = 0;
  std::int16_t rightMargin = 0;
  std::int16_t paperHeight = 66;
  std::int16_t paperWidth = 80;
  std::int16_t pageLine = 0;
  // The output file as typed at the output menu, its letters as typed (an
  // existing file whose name differs only in case is still found), or the
  // default: PRINT.DAT in the database directory, or in the current
  // directory for a GEDCOM file; in batch, --output as given. Kept whole,
  // whatever its length.
  std::string outputFileName;
};

}  // namespace report

#endif  // ORVANT_REPORT_WALK_SESSION_SETTINGS_H_
