// The paper a PDF is printed on: --paper, else the locale's.
#ifndef ORVANT_APP_PAPER_H_
#define ORVANT_APP_PAPER_H_

#include "app/options.h"
#include "report/documents/pdf_report.h"

namespace app {

/// --paper when given; else the paper of the locale's LC_PAPER where the C
/// library gives one (Letter for 216 by 279 mm), else A4.
report::PaperSize PaperOf(const Options& options);

}  // namespace app

#endif  // ORVANT_APP_PAPER_H_
