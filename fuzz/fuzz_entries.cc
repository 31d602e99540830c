/*
 * Holds the table that pairs each target's name with its entry function, built on the first call
 * and handed to callers by reference.
 */
#include "fuzz/fuzz_entries.h"

namespace fuzz {

const std::vector<NamedEntry>& AllEntries() {
  static const std::vector<NamedEntry> entries = {
      {"record_readers", FuzzRecordReaders},
      {"batch_report", FuzzBatchReport},
      {"date_text", FuzzDateText},
      {"config_file", FuzzConfigFile},
      {"rin_list", FuzzRinList},
      {"gedcom_import", FuzzGedcomImport},
      {"session_keys", FuzzSessionKeys},
      {"gedcom_source", FuzzGedcomSource},
  };
  return entries;
}

}  // namespace fuzz
