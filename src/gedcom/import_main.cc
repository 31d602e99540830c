// orvant-import: GEDCOM to a new database, and a readable dump of one.
//
//   orvant-import FILE.ged DIRECTORY   writes INDIV2.DAT, MARR2.DAT, NAME2.DAT
//   orvant-import --dump DIRECTORY     prints every individual and marriage
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "gedcom/dump.h"
#include "gedcom/family_tree.h"
#include "gedcom/importer.h"
#include "gedcom/paf_writer.h"
#include "platform/cp437.h"
#include "platform/host_text.h"
#include "platform/posix/posix_file_system.h"
#include "platform/terminal_text.h"

namespace {

constexpr char kUsage[] =
    "usage: orvant-import FILE.ged DIRECTORY\n"
    "       orvant-import --dump DIRECTORY\n"
    "       orvant-import --help\n"
    "Writes a new PAF database (INDIV2.DAT, MARR2.DAT, NAME2.DAT) from a "
    "GEDCOM\n"
    "file into DIRECTORY (made when missing; refused when it already holds a\n"
    "database), or prints the individuals and marriages of a database.\n";

void PrintCp437(std::FILE* stream, std::string_view cp437) {
  std::string utf8 = platform::Cp437ToUtf8(cp437);
  std::fwrite(utf8.data(), 1, utf8.size(), stream);
}

// One line on standard error. It may quote a GEDCOM line or a file name, so
// anything a terminal would obey is shown escaped.
void Warn(std::string_view cp437) {
  std::string line =
      platform::EscapeForTerminal(platform::ProgramToHostText(cp437)) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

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
  std::string gedcomPath = platform::HostToProgramText(hostGedcom);
  std::string directory =
      gedcom::DirectoryPath(platform::HostToProgramText(hostDirectory));
  if (files.DirectoryExists(directory) &&
      gedcom::HoldsDatabaseFile(files, directory)) {
    return Fail(directory + " already holds a PAF database; nothing written");
  }
  auto bytes = files.ReadWholeFile(gedcomPath);
  if (!bytes.ok()) return Fail(bytes.status().message());
  auto imported = gedcom::ImportGedcom(*bytes);
  if (!imported.ok())
    return Fail(gedcomPath + ": " + imported.status().message());
  for (const std::string& warning : imported->warnings) {
    Warn(gedcomPath + ": " + warning);
  }
  auto records = gedcom::BuildRecords(imported->tree);
  if (!records.ok()) {
    return Fail(gedcomPath + ": " + records.status().message() +
                "; nothing written");
  }
  std::error_code error;
  std::filesystem::create_directories(hostDirectory, error);
  if (error) {
    return Fail(platform::HostToProgramText(hostDirectory) + ": " +
                error.message());
  }
  platform::Status written =
      gedcom::WritePafDatabase(files, directory, *records);
  if (!written.ok()) return Fail(written.message());
  std::printf("%zu individuals, %zu marriages, %zu names written to %s\n",
              records->individuals.size(), records->marriages.size(),
              records->names.size(), hostDirectory.c_str());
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
  if (args.size() == 2 && !args[0].starts_with("-")) {
    return Import(files, args[0], args[1]);
  }
  std::fputs(kUsage, stderr);
  return 2;
}
