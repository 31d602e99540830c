// The two ways the program runs, chosen by main from the command line.
#ifndef ORVANT_APP_MODES_H_
#define ORVANT_APP_MODES_H_

#include "app/options.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "platform/printer.h"

namespace app {

/// The interactive program on the terminal; gives the exit status.
int RunInteractive(platform::Platform& platform,
                   const Options& options);  // in app/interactive.cc

/// Reports for --report without a terminal; gives the exit status.
int RunBatch(const Options& options, platform::FileSystem& files,
             platform::Printer& printer,
             platform::Clock& clock);  // in app/batch.cc

/// How two persons are related, for --explain; gives the exit status.
int RunExplain(const Options& options, platform::FileSystem& files,
               platform::Clock& clock);  // in app/explain.cc

}  // namespace app

#endif  // ORVANT_APP_MODES_H_
