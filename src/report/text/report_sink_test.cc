#include <gtest/gtest.h>

#include "report/text/appending_file.h"
#include "report/text/file_sink.h"
#include "report/text/printer_sink.h"
#include "report/text/screen_sink.h"
#include "tests/support/fakes.h"

namespace report {
namespace {

class PrinterSinkTest : public ::testing::Test {
 protected:
  PrinterSinkTest() { settings_.outputTarget = OutputTarget::kPrinter; }
  testing_support::MemoryPrinter printer_;
  SessionSettings settings_;
  PrinterSink sink_{printer_, settings_};
};

TEST_F(PrinterSinkTest, HeadingAfterCompressedCodesTopMarginAndLeftMargin) {
  settings_.compressedPrint = true;
  settings_.compressedOnCodes = {27, 15, 255, 255, 255};
  settings_.compressedOnCount = 2;
  settings_.topMargin = 2;
  settings_.leftMargin = 3;
  ASSERT_TRUE(sink_.Heading("Relatives of A").ok());
  EXPECT_EQ(printer_.output, "\x1b\x0f\r\n\r\n   Relatives of A\r\n");
  EXPECT_EQ(settings_.pageLine, 3);

  ASSERT_TRUE(sink_.SectionTitle("  Parents").ok());
  ASSERT_TRUE(sink_.SectionCount("There are 1 Parents").ok());
  EXPECT_EQ(settings_.pageLine, 8);
  ASSERT_TRUE(sink_.EndOfRelatives().ok());  // 18 is the default off code
  EXPECT_EQ(printer_.output,
            "\x1b\x0f\r\n\r\n   Relatives of A\r\n"
            "\r\n     Parents\r\n\r\n"
            "\r\n   There are 1 Parents\r\n\x12");
}

TEST_F(PrinterSinkTest, NoCompressedCodesWhenNotChosen) {
  settings_.topMargin = 0;
  ASSERT_TRUE(sink_.Heading("H").ok());
  ASSERT_TRUE(sink_.EndOfRelatives().ok());
  EXPECT_EQ(printer_.output, "H\r\n");
  EXPECT_EQ(settings_.pageLine, 1);
}

// Only relative and index lines test for the end of the page, after they
// are printed; a title block may run into the bottom margin.
TEST_F(PrinterSinkTest, RelativeLineAtTheBottomStartsANewPage) {
  settings_.topMargin = 3;
  settings_.paperHeight = 10;
  settings_.bottomMargin = 2;
  settings_.pageLine = 6;
  ASSERT_TRUE(sink_.SectionTitle("T").ok());  // 6 + 3 = 9, no page break
  EXPECT_EQ(settings_.pageLine, 9);
  EXPECT_EQ(printer_.output.find('\f'), std::string::npos);
  ASSERT_TRUE(sink_.RelativeLine("     1.  A").ok());
  EXPECT_EQ(printer_.output, "\r\nT\r\n\r\n     1.  A\r\n\f\r\n\r\n\r\n");
  EXPECT_EQ(settings_.pageLine, 3);
}

TEST_F(PrinterSinkTest, TopMarginZeroGivesTheFormFeedLineOnly) {
  settings_.topMargin = 0;
  settings_.paperHeight = 2;
  settings_.bottomMargin = 0;
  settings_.pageLine = 1;
  ASSERT_TRUE(sink_.RelativeLine("L").ok());
  EXPECT_EQ(printer_.output, "L\r\n\f\r\n");
  EXPECT_EQ(settings_.pageLine, 0);
}

TEST_F(PrinterSinkTest, TopMarginFillingThePageBreaksAfterEveryLine) {
  settings_.topMargin = 8;
  settings_.paperHeight = 10;
  settings_.bottomMargin = 2;
  std::string page = "\f\r\n";
  for (int i = 0; i < 7; ++i) page += "\r\n";  // topMargin - 1 empty lines
  ASSERT_TRUE(sink_.Heading("H").ok());
  ASSERT_TRUE(sink_.RelativeLine("A").ok());
  ASSERT_TRUE(sink_.RelativeLine("B").ok());
  ASSERT_TRUE(sink_.IndexLine("C").ok());
  EXPECT_EQ(printer_.output, "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\nH\r\nA\r\n" +
                                 page + "B\r\n" + page + "C\r\n" + page);
  EXPECT_EQ(settings_.pageLine, 8);
}

TEST_F(PrinterSinkTest, IndexStartsOnANewPageWithoutATitle) {
  settings_.topMargin = 2;
  settings_.leftMargin = 1;
  ASSERT_TRUE(sink_.IndexTitle().ok());
  ASSERT_TRUE(sink_.IndexLine("SMITH, A - i").ok());
  ASSERT_TRUE(sink_.Finish().ok());
  EXPECT_EQ(printer_.output, "\f\r\n\r\n SMITH, A - i\r\n\f\r\n");
  EXPECT_EQ(printer_.flushes, 1);
}

TEST(FileSinkTest, BareLinesWithCrLf) {
  testing_support::MemoryFileSystem files;
  files.AddDirectory("C:\\OUT");
  AppendingFile file(files, "C:\\OUT\\R.TXT");
  FileSink sink(file);
  ASSERT_TRUE(sink.Heading("H").ok());
  ASSERT_TRUE(sink.SectionTitle("T").ok());
  ASSERT_TRUE(sink.RelativeLine("L").ok());
  ASSERT_TRUE(sink.SectionCount("C").ok());
  ASSERT_TRUE(sink.IndexTitle().ok());
  ASSERT_TRUE(sink.IndexLine("I").ok());
  // Each line is in the file as soon as it is written.
  EXPECT_EQ(files.Contents("C:\\OUT\\R.TXT"),
            "H\r\n\r\nT\r\n\r\nL\r\n\r\nC\r\n\r\n" + std::string(34, ' ') +
                "Index of Names\r\n\r\nI\r\n");
  ASSERT_TRUE(sink.Finish().ok());
  // Opened once for the report, and again by the next report.
  EXPECT_EQ(files.written.size(), 1u);
  ASSERT_TRUE(sink.Heading("H2").ok());
  ASSERT_TRUE(sink.Finish().ok());
  EXPECT_EQ(files.written.size(), 2u);
}

// A block that cannot be written is told with the file's own message; the
// file keeps every whole block before it, and the next block opens the file
// anew rather than writing after the failure.
TEST(FileSinkTest, FailedWriteIsToldAndTheNextBlockReopens) {
  testing_support::MemoryFileSystem files;
  files.AddDirectory("C:\\OUT");
  files.LimitSpace(5);
  AppendingFile file(files, "C:\\OUT\\R.TXT");
  FileSink sink(file);
  ASSERT_TRUE(sink.Heading("H").ok());
  platform::Status failed = sink.RelativeLine("LONG LINE");
  EXPECT_EQ(failed.code(), platform::StatusCode::kNoSpace);
  EXPECT_EQ(failed.message(), "C:\\OUT\\R.TXT: disk full");
  files.LimitSpace(100);
  ASSERT_TRUE(sink.RelativeLine("L").ok());
  EXPECT_EQ(files.written.size(), 2u);
  ASSERT_TRUE(sink.Finish().ok());
}

// A GEDCOM source's lines show every letter, and the rows kept for
// scrolling back are cut where the screen wraps them: a wide letter that
// would overrun column 80 starts the next row, a mark stays with its letter.
TEST(ScreenSinkTest, Utf8LinesKeepTheirLettersAndWrapAsTheScreenDoes) {
  testing_support::MemoryConsole console;
  ScreenSink sink(console, platform::TextEncoding::kUtf8);
  const std::string wide = std::string(79, '.') + "山田";
  const std::string marked = std::string(79, '-') + "e\xCC\x81x";
  ASSERT_TRUE(sink.Heading("Relatives of Zofia ŻÓŁĆ").ok());
  ASSERT_TRUE(sink.RelativeLine(wide).ok());
  ASSERT_TRUE(sink.RelativeLine(marked).ok());
  ASSERT_TRUE(sink.Finish().ok());
  EXPECT_EQ(console.Letters(1), "Relatives of Zofia ŻÓŁĆ");
  EXPECT_EQ(console.Letters(2), std::string(79, '.'));
  EXPECT_EQ(console.Letters(3), "山田");
  EXPECT_EQ(console.Letters(4), std::string(79, '-') + "e\xCC\x81");
  EXPECT_EQ(console.Letters(5), "x");
  const std::deque<std::string> rows = sink.TakeRows();
  const std::deque<std::string> expected = {
      "Relatives of Zofia ŻÓŁĆ", std::string(79, '.'), "山田",
      std::string(79, '-') + "e\xCC\x81", "x"};
  EXPECT_EQ(rows, expected);
}

// A PAF database's lines are code page 437 bytes, shown and kept as they
// are, 80 a row.
TEST(ScreenSinkTest, Cp437LinesWrapEvery80Bytes) {
  testing_support::MemoryConsole console;
  ScreenSink sink(console);
  const std::string line = std::string(79, '.') + "\x81\xC4";
  ASSERT_TRUE(sink.Heading("Relatives").ok());
  ASSERT_TRUE(sink.RelativeLine(line).ok());
  EXPECT_EQ(console.Row(2), std::string(79, '.') + "\x81");
  EXPECT_EQ(console.Row(3), "\xC4");
  const std::deque<std::string> expected = {
      "Relatives", std::string(79, '.') + "\x81", "\xC4"};
  EXPECT_EQ(sink.TakeRows(), expected);
}

}  // namespace
}  // namespace report
