// ORVANT.CFG: the printer settings kept in each database directory.
//
// Eleven text lines, each ended by CR LF: the compressed flag ("C" or "N"),
// the compressed-on count and codes, the compressed-off count and codes, then
// the top, bottom, left and right margins and the paper height and width.
// A number line is the value between two blanks (" 66 "); a codes line is
// exactly 20 characters, one group of "\" and three digits per valid code,
// filled up with empty groups ("\015\   \   \   \   ").
//
// Reading is forgiving: each line that holds a usable value replaces that one
// setting, and anything else (a missing line, a count outside 0..5, a code
// above 255, a margin outside 0..999, text that is no number) leaves the
// setting as it was. So a damaged file never puts a count past the end of
// the code lists or a negative margin in front of the report.
#ifndef ORVANT_SESSION_CONFIG_FILE_H_
#define ORVANT_SESSION_CONFIG_FILE_H_

#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/status.h"
#include "report/walk/session_settings.h"

namespace session {

inline constexpr char kConfigFileName[] = "ORVANT.CFG";
/// The file a save writes first (another name when an entry of this one is
/// there); it is renamed over ORVANT.CFG once it is complete, so a failed
/// save leaves the old file as it was.
inline constexpr char kConfigWorkFileName[] = "ORVANT.NEW";

/// The printer settings as the eleven lines of ORVANT.CFG.
std::string FormatConfigFile(const report::SessionSettings& settings);

/// Applies the lines of an ORVANT.CFG text to the printer settings, by the
/// forgiving rules above. Touches no other field of `settings`. Gives the
/// number of the eleven lines that held no usable value (0 for a sound file).
int ApplyConfigFile(std::string_view text, report::SessionSettings* settings);

/// Reads directory + ORVANT.CFG into `settings` when the file exists. No file
/// is no failure: the settings stay as they are. A file that exists but
/// cannot be read, or is longer than 64 KB (a damaged one: the eleven lines
/// take under 200 bytes), changes nothing and fails, with a one-line message
/// for the user; of a long one only the first 64 KB and a byte are read. A file
/// with unusable lines keeps the settings of those lines; that is no failure,
/// but *warning (when given) gets a line naming the file.
platform::Status LoadConfigFile(platform::FileReader& files,
                                std::string_view directory,
                                report::SessionSettings* settings,
                                std::string* warning = nullptr);

/// Writes the printer settings to directory + ORVANT.CFG, replacing the file.
/// On failure the old file (if any) is unchanged and no work file is left.
platform::Status SaveConfigFile(platform::FileSystem& files,
                                std::string_view directory,
                                const report::SessionSettings& settings);

}  // namespace session

#endif  // ORVANT_SESSION_CONFIG_FILE_H_
