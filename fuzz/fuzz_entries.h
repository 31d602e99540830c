// The entry functions of the fuzz targets, one file each (fuzz/NAME.cc for
// target NAME), shared by the libFuzzer executables and by the test that
// replays every stored input.
//
// Each takes arbitrary bytes, runs one part of the program on them entirely
// in memory and checks what must hold whatever the bytes are: it ends, it
// reads no more than its input can justify, and what it gives back is
// within the bounds its callers rely on. A broken promise is reported on
// standard error and ends the process with abort(), which both libFuzzer
// and the test see as a failure; the sanitizers catch the rest. How an
// input stands for several files is told in fuzz_support.h.
#ifndef ORVANT_FUZZ_FUZZ_ENTRIES_H_
#define ORVANT_FUZZ_FUZZ_ENTRIES_H_

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzz {

using FuzzEntry = int (*)(const std::uint8_t* data, std::size_t size);

/// The three record readers, the header counts, the index names and the
/// name look-up over an arbitrary INDIV2.DAT, MARR2.DAT and NAME2.DAT.
int FuzzRecordReaders(const std::uint8_t* data, std::size_t size);
/// A whole batch report: a RIN list and three arbitrary database files.
int FuzzBatchReport(const std::uint8_t* data, std::size_t size);
/// The encoding of a typed date text.
int FuzzDateText(const std::uint8_t* data, std::size_t size);
/// The ORVANT.CFG reader.
int FuzzConfigFile(const std::uint8_t* data, std::size_t size);
/// The RIN list file reader and the --report list.
int FuzzRinList(const std::uint8_t* data, std::size_t size);
/// The GEDCOM importer, and a report on what it builds.
int FuzzGedcomImport(const std::uint8_t* data, std::size_t size);
/// A GEDCOM file read directly into the family model, and reports on it.
int FuzzGedcomSource(const std::uint8_t* data, std::size_t size);
/// The whole interactive session over a database, driven by a script of
/// keys (the first part; bytes 0x80 and above are the special keys, 0x7F a
/// moment with no key), after which the user keeps trying to leave.
int FuzzSessionKeys(const std::uint8_t* data, std::size_t size);

struct NamedEntry {
  const char* name;  // the folder name under fuzz/corpus and fuzz/crashes
  FuzzEntry entry;
};
/// Every target by name.
const std::vector<NamedEntry>& AllEntries();

}  // namespace fuzz

#endif  // ORVANT_FUZZ_FUZZ_ENTRIES_H_
