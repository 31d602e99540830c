/*
 * Turns a run's reports into HTML pages that link to each other. RunHtmlFolder has RunBatchReports
 * feed the reports through a DocumentSink to WriteReport, then calls End, which writes index.html
 * after the other pages. For a report, WriteReport first notes which page lists each RIN, then
 * writes the section pages, the index pages that link by those notes, and last adds the report's
 * part of the contents page to contents_, which needs the letters the index step gathered. Pages
 * go out through WritePage, which keeps the first failure in status_ and does nothing after it.
 * The report's prefix in part_ keeps the names of different reports apart.
 */
#include "report/documents/html_folder.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "report/documents/html_report.h"
#include "report/documents/svg_map.h"
#include "report/driver/batch_report.h"
#include "report/walk/document_words.h"

namespace report {
namespace {

// The letter an index line goes under: its first letter from A to Z in
// upper case, or "other".
std::string LetterOf(std::string_view line) {
  // An empty line has no first byte to read, so it goes straight to "other". The test is on one
  // byte against plain ASCII ranges, whatever the locale: "smith" gives "S", while a digit or an
  // accented letter gives "other".
  if (!line.empty()) {
    char c = line[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return std::string(1, c);
  }
  return "other";
}

// The map's links to "#r1-s3" on a single page become links to the pages
// of those sections, "r1-s3.html".
std::string LinkedToPages(std::string_view map) {
  // The pattern ends with the "r" that begins a report's prefix, so other links are left alone;
  // the "r" is put back by hand below. For href="#r1-s3" the name found is 1-s3, and the result is
  // href="r1-s3.html", the name SectionPage gives a section's first page.
  constexpr std::string_view kLink = "href=\"#r";
  std::string out;
  // Each rewritten link grows by four characters (the # goes, .html comes). The sixteenth is only
  // an estimate; a map with more links makes the string grow.
  out.reserve(map.size() + map.size() / 16);
  std::size_t at = 0;
  for (std::size_t found = map.find(kLink); found != std::string_view::npos;
       found = map.find(kLink, at)) {
    const std::size_t name = found + kLink.size();
    const std::size_t end = map.find('"', name);
    // A link without its closing quote ends the search, and the text from `at` on is copied
    // unchanged below.
    if (end == std::string_view::npos) break;
    out.append(map.substr(at, found - at));
    out += "href=\"r";
    out.append(map.substr(name, end - name));
    out += ".html\"";
    at = end + 1;
  }
  out.append(map.substr(at));
  return out;
}

// Only what the single page's style lacks: the row of links between pages and the letters set side
// by side.
constexpr std::string_view kFolderStyle =
    "nav.pages{margin:.6em 0}nav.pages a{margin-right:.8em}"
    "ul.letters{list-style:none;padding:0}"
    "ul.letters li{display:inline-block;margin:0 .6em .3em 0}";

}  // namespace

// Zero rows a page would make the divisions and remainders by pageRows_ undefined, so it counts as
// one. Of `source` only the date is used, and it is turned into text once for all reports.
HtmlFolderWriter::HtmlFolderWriter(const DocumentSource& source,
                                   PageOpener open, std::size_t pageRows)
    : open_(std::move(open)),
      pageRows_(pageRows == 0 ? 1 : pageRows),
      date_(HeadingDateText(source.date)) {}

void HtmlFolderWriter::WritePage(
    const std::string& name, std::string_view title,
    const std::function<void(DocumentOutput&)>& body) {
  if (!status_.ok()) return;
  // The name is noted before the page is opened, so a page that fails is in the list too, as its
  // last entry.
  pages_.push_back(name);
  std::unique_ptr<ByteWriter> writer = open_(name);
  // `out` refers to *writer, so the writer is declared first and outlives it. The opener has to
  // return a writer, for it is used at once.
  DocumentOutput out(*writer);
  std::string& text = out.text();
  text +=
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, "
      "initial-scale=1\">\n<title>";
  AppendMarkupEscaped(title, &text);
  text += "</title>\n<style>";
  text += HtmlPageStyle();
  text += kFolderStyle;
  text += MapStyleRules();
  text += "\n</style>\n</head>\n<body>\n";
  // The body runs before WritePage returns, which is why the callers' lambdas may capture their
  // loop variables by reference.
  body(out);
  out.text() += "</body>\n</html>\n";
  // Close reports a failure of any earlier block as well as of the flush, so this one check covers
  // the whole page. The page's name is put in front of the message to tell which of many pages
  // failed.
  if (platform::Status closed = out.Close(); !closed.ok()) {
    status_ = platform::Status::IoError(name + ": " + closed.message());
  }
}

// Counts from 0 come in and numbers from 1 go out: with part_ "r1", SectionPage(2, 0) is
// "r1-s3.html" and SectionPage(2, 1) is "r1-s3-2.html". The first page has no number, so the
// contents and the map can link to it without knowing how many pages follow.
std::string HtmlFolderWriter::SectionPage(std::size_t s,
                                          std::size_t page) const {
  std::string name = part_ + "-s" + std::to_string(s + 1);
  if (page > 0) name += "-" + std::to_string(page + 1);
  return name + ".html";
}

// `key` comes from LetterOf, so it is a single capital or "other" and needs no escaping in a file
// name or a link.
std::string HtmlFolderWriter::IndexPage(std::string_view key,
                                        std::size_t page) const {
  std::string name = part_ + "-i-" + std::string(key);
  if (page > 0) name += "-" + std::to_string(page + 1);
  return name + ".html";
}

// Links to a row "p<RIN>" on a section page, or to the report's heading when no page lists the
// RIN. With pageOf_[7] at 2 and pageNames_[1] "r1-s1-2.html", RIN 7 gives "r1-s1-2.html#p7". The
// only such anchor on the contents page is the starting person's. Valid only while WriteReport has
// pageOf_ filled for this report.
void HtmlFolderWriter::AppendPersonLink(std::int32_t rin,
                                        std::string* out) const {
  const std::uint32_t page =
      rin >= 0 && static_cast<std::size_t>(rin) < pageOf_.size()
          ? pageOf_[static_cast<std::size_t>(rin)]
          : 0;
  if (page == 0) {
    *out += "index.html#" + part_ + "-p";
  } else {
    *out += pageNames_[page - 1];
    *out += "#p";
  }
  AppendNumber(rin, out);
}

void HtmlFolderWriter::WriteReport(const DocumentReport& report) {
  if (reports_ == 0) firstName_ = report.start.name;
  part_ = "r" + std::to_string(++reports_);
  start_ = report.start.rin;
  // Where each listed person's row is: their section's page.
  pageNames_.clear();
  // One more than the count, so that RINs from 0 up to the count can be used as positions. The
  // table only grows; a smaller report uses its beginning.
  const auto everyone =
      static_cast<std::size_t>(std::max(report.model->individualCount(), 0)) +
      1;
  if (pageOf_.size() < everyone) pageOf_.resize(everyone, 0);
  for (std::size_t s = 0; s < report.sections.size(); ++s) {
    const DocumentSection& section = report.sections[s];
    for (std::size_t i = 0; i < section.count; ++i) {
      // Starts a new page name at the same rows where WriteSectionPages starts a page. With 2000
      // rows a page, a section of 4500 persons adds names at i = 0, 2000 and 4000.
      if (i % pageRows_ == 0)
        pageNames_.push_back(SectionPage(s, i / pageRows_));
      const std::int32_t rin = report.listed[section.first + i].rin;
      if (rin >= 0 && static_cast<std::size_t>(rin) < pageOf_.size()) {
        // The size is taken after the page's name was added, so it is the page's number from 1,
        // and 0 stays free for "not listed". For a person listed twice, the later page stands.
        pageOf_[static_cast<std::size_t>(rin)] =
            static_cast<std::uint32_t>(pageNames_.size());
        touched_.push_back(rin);
      }
    }
  }
  WriteSectionPages(report);
  WriteIndexPages(report);
  AppendContents(report);
  // Clears only the entries this report set, not the whole table. A number left behind would make
  // the next report's index look up a page in the wrong list.
  for (std::int32_t rin : touched_) pageOf_[static_cast<std::size_t>(rin)] = 0;
  touched_.clear();
}

void HtmlFolderWriter::WriteSectionPages(const DocumentReport& report) {
  const bool xrefs = report.model->kind() == family::SourceKind::kGedcom;
  for (std::size_t s = 0; s < report.sections.size(); ++s) {
    const DocumentSection& section = report.sections[s];
    // Rounded up: 4500 rows at 2000 a page give (4500 + 1999) / 2000 = 3 pages, and 4000 rows give
    // 2.
    const std::size_t pages = (section.count + pageRows_ - 1) / pageRows_;
    for (std::size_t page = 0; page < pages; ++page) {
      const std::string title =
          section.title + " \xC2\xB7 Relatives of " + report.start.name;
      WritePage(SectionPage(s, page), title, [&](DocumentOutput& output) {
        std::string& out = output.text();
        out += "<nav class=\"pages\"><a href=\"index.html#" + part_ +
               "\">Contents</a>";
        if (page > 0) {
          out += "<a href=\"" + SectionPage(s, page - 1) +
                 "\" rel=\"prev\">Previous page</a>";
        }
        if (page + 1 < pages) {
          out += "<a href=\"" + SectionPage(s, page + 1) +
                 "\" rel=\"next\">Next page</a>";
        }
        out += "</nav>\n<h1>Relatives of ";
        AppendMarkupEscaped(report.start.name, &out);
        out += "</h1>\n<section class=\"relatives\">\n<h2>";
        AppendMarkupEscaped(section.title, &out);
        if (pages > 1) {
          out += " <span class=\"count\">(page ";
          AppendNumber(static_cast<long long>(page + 1), &out);
          out += " of ";
          AppendNumber(static_cast<long long>(pages), &out);
          out += ")</span>";
        }
        out += "</h2>\n<table><thead><tr><th class=\"rin\">RIN</th>";
        if (xrefs) out += "<th class=\"xref\">Ref</th>";
        out +=
            "<th>Name</th><th class=\"years\">Years</th></tr></thead>\n"
            "<tbody>\n";
        // Positions in report.listed, which holds the sections' persons together. For a section
        // with first 100 and count 4500, page 2 (the third) runs from 4100 up to 4600, the
        // section's end, not 6100.
        const std::size_t first = section.first + page * pageRows_;
        const std::size_t last =
            std::min(section.first + section.count, first + pageRows_);
        for (std::size_t i = first; i < last; ++i) {
          ReadListed(report, i, &person_, PersonFields::kShown);
          // The id needs no report prefix, since a page holds rows of one section only. It must
          // stay the same as the anchor AppendPersonLink writes.
          out += "<tr id=\"p";
          AppendNumber(person_.rin, &out);
          out += "\"><td class=\"rin\">";
          AppendNumber(person_.rin, &out);
          if (xrefs) {
            out += "</td><td class=\"xref\">";
            AppendMarkupEscaped(BareCrossReference(person_.xref), &out);
          }
          out += "</td><td>";
          AppendMarkupEscaped(person_.name, &out);
          out += "</td><td class=\"years\">";
          AppendMarkupEscaped(person_.years, &out);
          out += "</td></tr>\n";
          // `out` is the output's own string, so the reference stays good after a block has been
          // passed on.
          output.Pass();
        }
        out += "</tbody></table>\n";
        // The closing count is for the whole section, so it stands on its last page only.
        if (page + 1 == pages) {
          out += "<p class=\"count\">";
          out += DocumentCount(static_cast<long long>(section.count),
                               section.place);
          out += "</p>\n";
        }
        out += "</section>\n";
      });
    }
  }
}

void HtmlFolderWriter::WriteIndexPages(const DocumentReport& report) {
  letters_.clear();
  for (std::size_t i = 0; i < report.index.size(); ++i) {
    const std::string key = LetterOf(report.index[i].text);
    // A plain search is enough, as LetterOf can give at most 27 different keys.
    auto letter =
        std::find_if(letters_.begin(), letters_.end(),
                     [&key](const Letter& l) { return l.key == key; });
    if (letter == letters_.end()) {
      letters_.push_back({key, {}});
      // Adding a letter may move the vector's elements, so the iterator is taken afresh.
      letter = letters_.end() - 1;
    }
    // Positions are added in index order, so the lines under a letter keep the order they have in
    // the report.
    letter->entries.push_back(i);
  }
  // In the order of the alphabet, "other" last.
  std::sort(
      letters_.begin(), letters_.end(), [](const Letter& a, const Letter& b) {
        // Keys were gathered in the order they first came up. A key of one character is a letter
        // and goes before the longer "other"; two letters compare by character.
        return (a.key.size() == 1) != (b.key.size() == 1) ? a.key.size() == 1
                                                          : a.key < b.key;
      });
  std::string text;
  for (const Letter& letter : letters_) {
    const std::size_t pages =
        (letter.entries.size() + pageRows_ - 1) / pageRows_;
    for (std::size_t page = 0; page < pages; ++page) {
      const std::string title = "Index of Names, " + letter.key +
                                " \xC2\xB7 Relatives of " + report.start.name;
      WritePage(
          IndexPage(letter.key, page), title, [&](DocumentOutput& output) {
            std::string& out = output.text();
            out += "<nav class=\"pages\"><a href=\"index.html#" + part_ +
                   "-index\">Contents</a>";
            if (page > 0) {
              out += "<a href=\"" + IndexPage(letter.key, page - 1) +
                     "\" rel=\"prev\">Previous page</a>";
            }
            if (page + 1 < pages) {
              out += "<a href=\"" + IndexPage(letter.key, page + 1) +
                     "\" rel=\"next\">Next page</a>";
            }
            out += "</nav>\n<h1>Relatives of ";
            AppendMarkupEscaped(report.start.name, &out);
            out += "</h1>\n<section class=\"index\">\n<h2>Index of Names: ";
            out += letter.key;
            out += "</h2>\n<ul class=\"index\">\n";
            const std::size_t first = page * pageRows_;
            const std::size_t last =
                std::min(letter.entries.size(), first + pageRows_);
            for (std::size_t e = first; e < last; ++e) {
              // Two steps: the letter's list gives a position in report.index, which gives the
              // line. At 2000 rows a page, a letter's second page starts at entries[2000].
              const DocumentIndexEntry& entry = report.index[letter.entries[e]];
              out += "<li><a href=\"";
              AppendPersonLink(entry.rin, &out);
              out += "\">";
              // One buffer serves all lines, so it is emptied before each. The text is made UTF-8,
              // the charset the page declares, before it is escaped.
              text.clear();
              AppendInUtf8(*report.model, entry.text, &text);
              AppendMarkupEscaped(text, &out);
              out += "</a></li>\n";
              output.Pass();
            }
            out += "</ul>\n</section>\n";
          });
    }
  }
}

void HtmlFolderWriter::AppendContents(const DocumentReport& report) {
  std::string& out = contents_;
  // Opens the report's section element, which the last line of this method closes.
  AppendReportHeading(report, part_, date_, &out);
  out += "<nav><h2>Contents</h2>\n<ol>\n";
  for (std::size_t s = 0; s < report.sections.size(); ++s) {
    const DocumentSection& section = report.sections[s];
    out += "<li><a href=\"" + SectionPage(s, 0) + "\">";
    AppendMarkupEscaped(section.title, &out);
    out += "</a> <span class=\"count\">(";
    AppendNumber(static_cast<long long>(section.count), &out);
    out += ")</span>";
    const std::size_t pages = (section.count + pageRows_ - 1) / pageRows_;
    if (pages > 1) {
      out += " <span class=\"count\">";
      AppendNumber(static_cast<long long>(pages), &out);
      out += " pages</span>";
    }
    out += "</li>\n";
  }
  out += "</ol></nav>\n<div class=\"map\">";
  std::string map;
  // WriteReport has already counted this report, so one less is its number from 0. The map goes to
  // a string of its own because its links have to be rewritten for the folder.
  AppendSvgMap(report, reports_ - 1, MapLinks::kSections, &map);
  out += LinkedToPages(map);
  out += "</div>\n<section class=\"index\" id=\"" + part_ +
         "-index\">\n<h2>Index of Names</h2>\n<ul class=\"letters\">\n";
  for (const Letter& letter : letters_) {
    // A letter exists only once it has an entry, so its first page was among those WriteIndexPages
    // went through.
    out += "<li><a href=\"" + IndexPage(letter.key, 0) + "\">" + letter.key +
           "</a> <span class=\"count\">(";
    AppendNumber(static_cast<long long>(letter.entries.size()), &out);
    out += ")</span></li>\n";
  }
  out += "</ul>\n</section>\n</section>\n";
}

// Once a page has failed, WritePage returns at once, and no new index.html is written over an
// incomplete set of pages.
void HtmlFolderWriter::End() {
  const std::string title =
      reports_ == 1 ? "Relatives of " + firstName_ : std::string("Relatives");
  WritePage("index.html", title, [&](DocumentOutput& output) {
    if (reports_ == 0) output.text() += "<p>No report could be written.</p>\n";
    output.PassWith(contents_);
  });
}

DocumentRun RunHtmlFolder(const DocumentSource& source,
                          const std::vector<RinToken>& items,
                          SessionSettings& settings, platform::Clock& clock,
                          const PageOpener& open, const std::string& targetName,
                          const std::function<void(const std::string&)>& error,
                          const ReportModel& model, HalfRelatives half,
                          std::vector<std::string>* pages,
                          std::size_t pageRows) {
  HtmlFolderWriter writer(source, open, pageRows);
  DocumentSink sink(writer);
  DocumentRun run;
  run.status = RunBatchReports(items, settings, clock, sink, targetName, error,
                               model, half);
  // End is called whatever status the run gave, so the reports that were written still get their
  // contents page.
  writer.End();
  // Read after End, since writing the contents page can be the first thing to fail.
  run.written = writer.status();
  if (pages != nullptr) *pages = writer.pages();
  return run;
}

}  // namespace report
