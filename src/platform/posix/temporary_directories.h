// The program's private temporary directories, removed on every way out.
//
// A report whose database directory cannot be written keeps its work files
// in a directory of its own (PosixFileSystem::MakeTemporaryDirectory). It
// removes that directory when it ends; when a signal ends the program first
// the directory would stay behind, so each one is remembered here, in a
// fixed table a signal handler can read, until it is removed.
//
// The table is process-wide because a signal handler cannot be given
// anything; it holds only host paths and is touched by the file system and
// the signal handlers alone.
#ifndef ORVANT_PLATFORM_POSIX_TEMPORARY_DIRECTORIES_H_
#define ORVANT_PLATFORM_POSIX_TEMPORARY_DIRECTORIES_H_

#include <string_view>

namespace platform::posix {

/// Remembers a directory just made. A path too long for the table, or a
/// table that is full, is not remembered (the directory is then left to the
/// report's own clean-up, as before).
void RememberTemporaryDirectory(std::string_view hostPath);
/// Forgets a directory that was removed.
void ForgetTemporaryDirectory(std::string_view hostPath);
/// Removes every remembered directory with the files in it. Uses only
/// async-signal-safe calls, so signal handlers may call it.
void RemoveTemporaryDirectoriesNow();
/// For a program without a terminal session: on SIGINT, SIGTERM, SIGHUP and
/// SIGQUIT remove the remembered directories, then end with the signal's
/// default action. Signals that are ignored (nohup) stay ignored.
void RemoveTemporaryDirectoriesOnSignals();

}  // namespace platform::posix

#endif  // ORVANT_PLATFORM_POSIX_TEMPORARY_DIRECTORIES_H_
