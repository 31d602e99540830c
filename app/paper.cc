/*
 * Turns the parsed options into the report's page size; the locale is asked only when no paper was
 * chosen, and its millimetres are mapped to a size.
 */
#include "app/paper.h"

#include "platform/posix/paper_size.h"

namespace app {

report::PaperSize PaperOf(const Options& options) {
  if (options.paper) {
    return *options.paper == Options::Paper::kLetter
               ? report::PaperSize::kLetter
               : report::PaperSize::kA4;
  }
  if (const auto paper = platform::posix::LocalePaperSize()) {
    return report::PaperForMillimetres(paper->width, paper->height);
  }
  return report::PaperSize::kA4;
}

}  // namespace app
