// orvant-import: GEDCOM to a new database, and a readable dump of one.
//
//   orvant-import FILE.ged DIRECTORY   writes INDIV2.DAT, MARR2.DAT, NAME2.DAT
//   orvant-import FILE.gdz DIRECTORY   the same from a GEDZIP archive
//   orvant-import --dump DIRECTORY     prints every individual and marriage
//
// A file is read by the rules orvant opens a source with (src/source), so
// what orvant refuses is refused here with the same message, and nothing is
// written.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/dump.h"
#include "gedcom/importer.h"
#include "gedcom/paf_writer.h"
#include "gedcom/warning.h"
#include "platform/cp437.h"
#include "platform/host_text.h"
#include "platform/posix/posix_file_system.h"
#include "platform/terminal_text.h"
#include "source/import_source.h"

namespace {

constexpr char kUsage[] =
    "usage: orvant-import FILE.ged|FILE.gdz DIRECTORY\n"
    "       orvant-import --dump DIRECTORY\n"
    "       orvant-import --help\n"
    "Writes a new PAF database (INDIV2.DAT, MARR2.DAT, NAME2.DAT) from a\n"
    "GEDCOM file or GEDZIP archive into DIRECTORY (made when missing; refused\n"
    "when it already holds a database), or prints the individuals and\n"
    "marriages of a database.\n";

void PrintCp437(std::FILE* stream, std::string_view cp437) {
  // The text is converted whole and written by its length, so a zero byte in it does not end the
  // output early.
  std::string utf8 = platform::Cp437ToUtf8(cp437);
  std::fwrite(utf8.data(), 1, utf8.size(), stream);
}

// One line on standard error. It may quote a GEDCOM line or a file name, so
// anything a terminal would obey is shown escaped.
void Warn(std::string_view cp437) {
  // The line break is added after the escaping, so it reaches the terminal as a real one.
  std::string line =
      platform::EscapeForTerminal(platform::ProgramToHostText(cp437)) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

// Gives the exit status 1, so that a caller can report and leave in one return statement.
int Fail(const std::string& message) {
  Warn("orvant-import: " + message);
  return 1;
}

int Dump(platform::FileSystem& files, const std::string& directory) {
  auto dump = gedcom::DumpDatabase(files, directory);
  if (!dump.ok()) return Fail(dump.status().message());
  PrintCp437(stdout, *dump);
  return 0;
}

int Import(platform::FileSystem& files, const std::string& hostGedcom,
           const std::string& hostDirectory) {
  const std::string gedcomPath = platform::HostToProgramText(hostGedcom);
  std::vector<gedcom::Warning> warnings;
  gedcom::ImportCounts written;
  platform::Status status = source::ImportSource(
      files, gedcomPath,
      gedcom::DirectoryPath(platform::HostToProgramText(hostDirectory)),
      &warnings, &written);
  for (const gedcom::Warning& warning : warnings) {
    Warn(gedcomPath + ": " + gedcom::ShownWarning(warning));
  }
  if (!status.ok()) return Fail(status.message());
  std::printf("%zu individuals, %zu marriages, %zu names written to %s\n",
              written.individuals, written.marriages, written.names,
              hostDirectory.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  platform::posix::PosixFileSystem files(platform::posix::DriveMap{});
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (args.size() == 2 && args[0] == "--dump") {
    return Dump(files, platform::HostToProgramText(args[1]));
  }
  // A mistyped option such as "--dmp" is not taken for a GEDCOM file but falls through to the
  // usage text.
  if (args.size() == 2 && !args[0].starts_with("-")) {
    return Import(files, args[0], args[1]);
  }
  std::fputs(kUsage, stderr);
  // Status 2 means a wrong command line, as against 1 for a failed import or dump.
  return 2;
}
