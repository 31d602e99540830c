// The HTML form of a run's reports as a folder of linked pages, for a
// report of any size: a page a browser opens in a moment however many
// persons the report lists.
//
// The contents page, index.html, holds each report's heading, its map
// (whose cells link to the sections' pages) and the list of its sections
// and of the letters of its index; a run of several reports has one
// contents page over all. Each section is one page, or several of at most
// `pageRows` persons each ("r1-s3.html", then "r1-s3-2.html" ...), and the
// index of names is split by the initial of each line and then by size
// ("r1-i-A.html", "r1-i-A-2.html"; a line that begins with anything but a
// letter from A to Z goes under "other"). Every person's row is an anchor
// "p<RIN>" on the page that lists them, and every index line links there;
// the starting person is on the contents page ("index.html#r1-p5"). The
// pages share the single page's style and link only to each other.
#ifndef ORVANT_REPORT_DOCUMENTS_HTML_FOLDER_H_
#define ORVANT_REPORT_DOCUMENTS_HTML_FOLDER_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"
#include "report/documents/document_output.h"
#include "report/documents/report_document.h"
#include "report/text/byte_writer.h"

namespace report {

/// Makes the writer of the page named `name` ("index.html"); the page is
/// whole when its writer's Flush succeeds.
using PageOpener =
    std::function<std::unique_ptr<ByteWriter>(const std::string& name)>;

class HtmlFolderWriter : public DocumentWriter {
 public:
  static constexpr std::size_t kPageRows = 2000;

  HtmlFolderWriter(const DocumentSource& source, PageOpener open,
                   std::size_t pageRows = kPageRows);
  void WriteReport(const DocumentReport& report) override;
  /// Writes the contents page.
  void End() override;

  /// The first failure of a page; after one, no more pages are written.
  const platform::Status& status() const { return status_; }
  /// The names of the pages written (whole or not), in order.
  const std::vector<std::string>& pages() const { return pages_; }

 private:
  struct Letter {
    std::string key;                   // "A" .. "Z" or "other"
    std::vector<std::size_t> entries;  // into the report's index
  };
  /// One page: its head, `body` written by the call, its foot.
  void WritePage(const std::string& name, std::string_view title,
                 const std::function<void(DocumentOutput&)>& body);
  void WriteSectionPages(const DocumentReport& report);
  void WriteIndexPages(const DocumentReport& report);
  void AppendContents(const DocumentReport& report);
  /// The page of the `page`-th (from 0) page of section `s` (from 0).
  std::string SectionPage(std::size_t s, std::size_t page) const;
  std::string IndexPage(std::string_view key, std::size_t page) const;
  /// Where the person `rin` of the present report is listed.
  void AppendPersonLink(std::int32_t rin, std::string* out) const;

  PageOpener open_;
  std::size_t pageRows_;
  std::string date_;
  std::string part_;  // "r<report>" of the present report
  std::size_t reports_ = 0;
  std::string firstName_;
  std::string contents_;  // the contents page's body, until the end
  std::int32_t start_ = 0;
  // For each RIN of the present report, 1 + the number of the page that
  // lists it, counting every section's pages in order; 0 for none. Reset
  // after each report, so its size is paid once.
  std::vector<std::uint32_t> pageOf_;
  std::vector<std::string> pageNames_;  // the present report's, by number
  std::vector<std::int32_t> touched_;   // the RINs pageOf_ holds
  std::vector<Letter> letters_;
  DocumentPerson person_;
  std::vector<std::string> pages_;
  platform::Status status_ = platform::Status::Ok();
};

/// Runs the reports of `items` as RunDocumentReports does and writes them
/// as a folder of pages through `open`. `pages` gets the names of the
/// pages written.
DocumentRun RunHtmlFolder(const DocumentSource& source,
                          const std::vector<RinToken>& items,
                          SessionSettings& settings, platform::Clock& clock,
                          const PageOpener& open, const std::string& targetName,
                          const std::function<void(const std::string&)>& error,
                          const ReportModel& model, HalfRelatives half,
                          std::vector<std::string>* pages,
                          std::size_t pageRows = HtmlFolderWriter::kPageRows);

}  // namespace report

#endif  // ORVANT_REPORT_DOCUMENTS_HTML_FOLDER_H_
