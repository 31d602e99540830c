// Placeholder until batch reports exist.
#include <cstdio>

#include "app/modes.h"

int RunBatch(const Options&, platform::FileSystem&, platform::Printer&,
             platform::Clock&) {
  std::fputs("orvant: batch reports are not available yet\n", stderr);
  return 1;
}
