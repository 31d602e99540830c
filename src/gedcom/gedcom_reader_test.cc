#include "gedcom/gedcom_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace gedcom {
namespace {

TEST(GedcomReaderTest, LineEndsAllReadAlike) {
  for (const char* end : {"\r\n", "\n", "\r"}) {
    std::string text = std::string("0 HEAD") + end + "1 CHAR ASCII" + end +
                       "0 @I1@ INDI" + end + "1 NAME John /Smith/" + end +
                       "2 NSFX Jr" + end + end + "0 TRLR" + end;
    auto file = ReadGedcom(text);
    ASSERT_TRUE(file.ok());
    // The line end cannot be printed, so its first character is shown as a number: 10 for a line
    // feed, 13 for either form that starts with a carriage return.
    ASSERT_EQ(file->records.size(), 3u) << "line end " << (int)end[0];
    const GedcomFile::Record& person = file->records[1];
    EXPECT_EQ(person.xref, "@I1@");
    EXPECT_EQ(person.tag, "INDI");
    EXPECT_EQ(person.lineNumber, 3);
    ASSERT_EQ(person.children.size(), 1u);
    EXPECT_EQ(person.children[0].value, "John /Smith/");
    EXPECT_EQ(person.children[0].Child("NSFX")->value, "Jr");
    EXPECT_EQ(file->records[2].lineNumber, 7);  // the empty line still counts
    EXPECT_TRUE(file->warnings.empty());
  }
}

TEST(GedcomReaderTest, ContinuationsAndCharacterSet) {
  auto file = ReadGedcom(
      "\xEF\xBB\xBF"
      "0 HEAD\n1 CHAR ANSEL\n"  // the byte-order mark wins
      "0 @I1@ INDI\n1 NAME Jos\xC3\xA9 /Gar\n2 CONC c\xC3\xAD"
      "a/\n"
      "1 NOTE one\n2 CONT two\n");
  ASSERT_TRUE(file.ok());
  EXPECT_EQ(file->charset, Charset::kUtf8);
  const GedcomFile::Record& person = file->records[1];
  EXPECT_EQ(person.children[0].value,
            "Jos\xC3\xA9 /Garc\xC3\xAD"
            "a/");
  EXPECT_TRUE(person.children[0].children.empty());
  EXPECT_EQ(person.children[1].value, "one two");

  auto ansel = ReadGedcom(
      "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME Jos\xE2"
      "e\n");
  EXPECT_EQ(ansel->records[1].children[0].value, "Jos\xC3\xA9");
  auto undeclared = ReadGedcom("0 @I1@ INDI\n1 NAME Jos\xC3\xA9\n");
  EXPECT_EQ(undeclared->charset, Charset::kUtf8);
  EXPECT_TRUE(undeclared->warnings.empty());  // nothing says otherwise
}

// UTF-16 in either byte order (with its mark), GEDCOM 7 (UTF-8 without a
// CHAR line), and the one-byte sets all come out as UTF-8.
TEST(GedcomReaderTest, EveryEncodingGivesUtf8) {
  auto utf16 = [](std::u16string_view text, bool little) {
    std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t unit : text) {
      char low = static_cast<char>(unit & 0xFF);
      char high = static_cast<char>(unit >> 8);
      bytes += little ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
  };
  const std::u16string text =
      u"0 HEAD\r\n0 @I1@ INDI\r\n1 NAME M\u00FCller \U0001F600 /\u0141/\r\n";
  for (bool little : {true, false}) {
    auto file = ReadGedcom(utf16(text, little));
    ASSERT_TRUE(file.ok()) << file.status().message();
    EXPECT_EQ(file->charset, Charset::kUtf8);
    EXPECT_EQ(file->records[1].children[0].value,
              "M\xC3\xBCller \xF0\x9F\x98\x80 /\xC5\x81/");
  }

  const struct {
    const char* charset;
    const char* value;
    const char* utf8;
  } cases[] = {
      {"ANSI", "M\xFCller", "M\xC3\xBCller"},
      {"IBMPC", "M\x81ller", "M\xC3\xBCller"},
      {"ASCII", "M\xFCller", "M\xC3\xBCller"},  // read as Windows-1252
      {"ANSEL", "\xA1ukasz", "\xC5\x81ukasz"},
  };
  for (const auto& c : cases) {
    auto file = ReadGedcom(std::string("0 HEAD\n1 CHAR ") + c.charset +
                           "\n0 @I1@ INDI\n1 NAME " + c.value + "\n");
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(file->records[1].children[0].value, c.utf8) << c.charset;
  }
  auto seven = ReadGedcom(
      "0 HEAD\n1 GEDC\n2 VERS 7.0\n0 @I1@ INDI\n1 NAME J\xC3\xB8rn\n");
  EXPECT_EQ(seven->charset, Charset::kUtf8);
  EXPECT_EQ(seven->records[1].children[0].value, "J\xC3\xB8rn");
}

// A value longer than any buffer, continued many times: read whole, in
// order, and fast (each continuation adds to the value in place).
TEST(GedcomReaderTest, VeryLongLinesAndValues) {
  std::string text = "0 @N1@ NOTE " + std::string(1 << 20, 'a') + "\n";
  // Each round adds three bytes to the value: "b" from CONC, then a blank and "c" from CONT. The
  // last two rounds therefore end it with "b cb c".
  for (int i = 0; i < 10000; ++i) text += "1 CONC b\n1 CONT c\n";
  text += "0 TRLR\n";
  GedcomReader reader(text);
  const GedcomNode* note = reader.NextRecord();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->value.size(), (1u << 20) + 10000 * 3);
  EXPECT_EQ(note->value.substr(note->value.size() - 6), "b cb c");
  EXPECT_EQ(note->firstChild, nullptr);
  const GedcomNode* trailer = reader.NextRecord();
  ASSERT_NE(trailer, nullptr);
  EXPECT_EQ(trailer->tag, "TRLR");
  // One line for the note, 20000 continuations, then the trailer: folded lines still count.
  EXPECT_EQ(trailer->lineNumber, 20002);
  EXPECT_EQ(reader.NextRecord(), nullptr);
}

// A value continued again after a line below it was continued: its
// continuations still join in file order, converted or not, and the record
// holds only about its own bytes however often that happens.
TEST(GedcomReaderTest, ContinuationsAfterDeeperLinesJoinInOrder) {
  const struct {
    const char* text;
    const char* note;
    const char* first;  // the value of the note's first line below it
  } cases[] = {
      {"0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NOTE a\n2 _X y\n3 CONC z\n"
       "2 CONC q\n2 _X w\n3 CONT v\n2 CONC r\n2 CONT s\n2 _X u\n",
       "aqr s", "yz"},
      // Continued before and after the deeper line.
      {"0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NOTE a\n2 CONC b\n2 _X y\n"
       "3 CONC z\n2 CONC c\n",
       "abc", "yz"},
      // Values converted from ANSEL, each continued in turn.
      {"0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NOTE \xE2"
       "e\n2 _X \xE2"
       "a\n3 CONC b\n2 CONC c\xE2"
       "e\n",
       "\xC3\xA9"
       "c\xC3\xA9",
       "\xC3\xA1"
       "b"},
  };
  for (const auto& c : cases) {
    auto file = ReadGedcom(c.text);
    ASSERT_TRUE(file.ok());
    EXPECT_TRUE(file->warnings.empty()) << c.text;
    const GedcomFile::Record& note = file->records[1].children.at(0);
    EXPECT_EQ(note.value, c.note) << c.text;
    EXPECT_EQ(note.children.at(0).value, c.first) << c.text;
  }

  // A long note continued a thousand times, each time after a line below
  // it was continued.
  std::string text = "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NOTE " +
                     std::string(20000, 'n') + "\n";
  std::string note = std::string(20000, 'n');
  for (int i = 0; i < 1000; ++i) {
    const char more = static_cast<char>('a' + i % 26);
    text += "2 _X y\n3 CONC z\n2 CONC ";
    text += more;
    text += "\n";
    note += more;
  }
  text += "0 TRLR\n";
  GedcomReader reader(text);
  reader.NextRecord();
  const GedcomNode* person = reader.NextRecord();
  ASSERT_NE(person, nullptr);
  const std::size_t lines = text.size() - text.find("0 @I1@");
  EXPECT_EQ(person->firstChild->value, note);
  int deeper = 0;
  for (const GedcomNode& line : person->firstChild->children()) {
    EXPECT_EQ(line.value, "yz");
    ++deeper;
  }
  EXPECT_EQ(deeper, 1000);
  EXPECT_LE(reader.madeSize(), 2 * lines);
}

TEST(GedcomReaderTest, MalformedLinesAreSkippedWithTheirNumber) {
  auto file = ReadGedcom(
      "0 HEAD\n"
      "NAME no level\n"  // 2
      "1\n"              // 3
      "0 @I1@ INDI\n"
      "3 NAME too deep\n"  // 5
      "1 @X@\n"            // 6
      "1 NAME John /Smith/\n"
      "1 B!RT\n"              // 8
      "0 @unclosed INDI\n");  // 9
  ASSERT_TRUE(file.ok());
  ASSERT_EQ(file->warnings.size(), 6u);
  for (std::size_t i = 0; i < file->warnings.size(); ++i) {
    const char* lines[] = {
        "line 2:", "line 3:", "line 5:", "line 6:", "line 8:", "line 9:"};
    const std::string shown = ShownWarning(file->warnings[i]);
    EXPECT_EQ(shown.rfind(lines[i], 0), 0u) << shown;
  }
  ASSERT_EQ(file->records.size(), 2u);
  ASSERT_EQ(file->records[1].children.size(), 1u);
  EXPECT_EQ(file->records[1].children[0].value, "John /Smith/");
}

// A piece of a file past 2^31 lines, read by a reader told the lines
// before it, numbers its records, lines and warnings on from there.
TEST(GedcomReaderTest, LineNumbersRunPastWhatAnIntCounts) {
  const std::string text =
      "0 @I1@ INDI\n"    // 2^31 - 1
      "1 NAME A /B/\n"   // 2^31
      "NAME no level\n"  // 2^31 + 1
      "0 @I2@ INDI\n"    // 2^31 + 2
      "3 NAME too deep\n";
  GedcomReader whole(text);
  GedcomReader piece(whole, 0, whole.size(), std::int64_t{2147483646});
  std::vector<std::int64_t> lines;
  while (const GedcomNode* record = piece.NextRecord()) {
    lines.push_back(record->lineNumber);
    for (const GedcomNode& line : record->children()) {
      lines.push_back(line.lineNumber);
    }
  }
  EXPECT_EQ(lines,
            (std::vector<std::int64_t>{2147483647, 2147483648, 2147483650}));
  ASSERT_EQ(piece.warnings().size(), 2u);
  EXPECT_EQ(ShownWarning(piece.warnings()[0]),
            "line 2147483649: no level number; skipped");
  EXPECT_EQ(ShownWarning(piece.warnings()[1]),
            "line 2147483651: level 3 does not follow the line before; "
            "skipped");
}

// An unknown character set is named by its bytes as they stand, each the
// character of code page 437 it is.
TEST(GedcomReaderTest, AnUnknownCharacterSetIsNamedByItsBytes) {
  auto file = ReadGedcom("0 HEAD\n1 CHAR X\xE9\x01\x7FZ\n0 TRLR\n");
  ASSERT_TRUE(file.ok());
  ASSERT_EQ(file->warnings.size(), 2u);
  EXPECT_EQ(ShownWarning(file->warnings[0]),
            "character set \"X\xE9\x01\x7FZ\" is not known; read as "
            "Windows-1252 (its bytes are not valid UTF-8)");
  EXPECT_EQ(ShownWarning(file->warnings[1]),
            "line 2: control characters read as U+FFFD");
}

TEST(GedcomReaderTest, NeverFailsOnNoise) {
  // A fixed seed, with % in place of a library distribution, gives the same noise on every
  // platform, so a failure can be repeated.
  std::mt19937 random(11);
  for (int round = 0; round < 200; ++round) {
    std::string noise(random() % 400, '\0');
    // The literal has 19 characters, so index 19 picks its closing zero and zero bytes get into
    // the noise as well.
    for (char& c : noise) c = "0123 @@IXNAME/\r\n\xE2\xC3\xFF"[random() % 20];
    auto file = ReadGedcom(noise);
    // A refused text passes too. One that is read cannot hold more records than it has bytes.
    if (file.ok()) {
      EXPECT_LE(file->records.size(), noise.size());
    }
  }
}

}  // namespace
}  // namespace gedcom

namespace gedcom {
namespace {

// The record heads, with their line numbers, whatever the line ends and
// whether some line starts with a blank (from where the scan goes line by
// line), early in the file or after many records.
TEST(GedcomReaderTest, RecordHeadsAreFoundWhateverTheLineShapes) {
  for (const char* end : {"\n", "\r\n", "\r"}) {
    for (const char* indent : {"", " "}) {
      for (int before : {0, 1, 7, 40}) {
        std::string text = std::string("0 HEAD") + end + "1 CHAR UTF-8" + end;
        for (int i = 0; i < before; ++i) {
          text +=
              "0 @N" + std::to_string(i) + "@ NOTE" + end + "1 CONT x" + end;
        }
        text += std::string(end) + "0 @I1@ INDI" + end + indent + "1 NAME A" +
                end + "10 X" + end + "0 @F1@ FAM" + end + "0 TRLR";
        GedcomReader reader(text);
        std::vector<RecordHead> heads;
        reader.ScanRecordHeads(
            [&](const RecordHead& head) { heads.push_back(head); });
        const auto where = ::testing::Message()
                           << int(end[0]) << " '" << indent << "' " << before;
        ASSERT_EQ(heads.size(), 4u + static_cast<std::size_t>(before)) << where;
        if (before > 0) {
          EXPECT_EQ(heads[static_cast<std::size_t>(before)].lineNumber,
                    2 * before + 1)
              << where;
        }
        const std::size_t person = 1 + static_cast<std::size_t>(before);
        EXPECT_EQ(heads[person].xref, "@I1@") << where;
        EXPECT_EQ(heads[person].lineNumber, 2 * before + 4) << where;
        EXPECT_EQ(heads[person + 1].tag, "FAM") << where;
        EXPECT_EQ(heads[person + 1].lineNumber, 2 * before + 7) << where;
        EXPECT_EQ(heads[person + 2].lineNumber, 2 * before + 8) << where;
      }
    }
  }
}

// Most heads are read straight; any other line is left to the line's own
// reading, and either way a head is what ParseLine makes of it.
TEST(GedcomReaderTest, RecordHeadsAreReadAsTheirLines) {
  struct Case {
    const char* line;
    const char* xref;  // nullptr: no record starts there
    const char* tag;
  } cases[] = {
      {"0 @I1@ INDI", "@I1@", "INDI"},
      {"0 @I1@ INDI and a value", "@I1@", "INDI"},
      {"0 @I1@\tINDI", "@I1@", "INDI"},
      {"0 @I1@  INDI", "@I1@", "INDI"},
      {"0 @I 1@ INDI", "@I 1@", "INDI"},
      {"00 @I7@ INDI", "@I7@", "INDI"},
      {"0 indi", "", "indi"},
      {"0 _UID", "", "_UID"},
      {"0 @@ INDI", nullptr, nullptr},
      {"0 @I1@INDI", nullptr, nullptr},
      {"0 @I1 INDI", nullptr, nullptr},
      {"0 IN-DI", nullptr, nullptr},
      {"0 @I1@ ", nullptr, nullptr},
  };
  for (const char* end : {"\n", "\r\n"}) {
    for (const Case& c : cases) {
      const std::string text =
          std::string("0 HEAD") + end + c.line + end + "1 NAME A" + end;
      GedcomReader reader(text);
      std::vector<RecordHead> heads;
      reader.ScanRecordHeads(
          [&](const RecordHead& head) { heads.push_back(head); });
      if (c.xref == nullptr) {
        // Only HEAD is left: the bad line gives no head, nor does the NAME after it.
        EXPECT_EQ(heads.size(), 1u) << c.line;
        continue;
      }
      ASSERT_EQ(heads.size(), 2u) << c.line;
      EXPECT_EQ(heads[1].xref, c.xref) << c.line;
      EXPECT_EQ(heads[1].tag, c.tag) << c.line;
      EXPECT_EQ(heads[1].lineNumber, 2) << c.line;
    }
  }
}

// A line of the usual shape is read straight; written with a level of two
// digits ("01"), the same line is left to the full reading, and must read
// the same, whether it is read or skipped.
TEST(GedcomReaderTest, UsualLinesReadAsTheFullReadingReadsThem) {
  for (const char* line : {"1 NAME John /Smith/",
                           "1 NAME",
                           "1 NAME ",
                           "1 NAME  two blanks",
                           "1 NAME\tafter a tab",
                           "1 SEX M",
                           "1 _UID 12AB",
                           "1 name lower",
                           "1 NA-ME x",
                           "1 NAMES of five",
                           "1 SEX",
                           "1 SEXx F",
                           "1 AB x",
                           "1 A",
                           "1 N@ME x",
                           "1 @X@ NOTE held",
                           "1 @X@  NOTE",
                           "1 @X@NOTE",
                           "1 @@ NOTE",
                           "1 @X NOTE",
                           "1 @X@ ",
                           "1  NAME indented",
                           "2 DATE 1900",
                           "0 @I1@ INDI",
                           "0 @I1@ INDI value",
                           "0 TRLR"}) {
    const std::string head = "0 @R@ NOTE\n1 CONT x\n";
    // The SEX line that follows shows whether the tested line also leaves the reader in the same
    // state for the next one.
    auto plain = ReadGedcom(head + line + "\n1 SEX F\n");
    // The added zero keeps the level ("01" is 1, "00" is 0) and the number of lines, so even the
    // warnings must agree.
    auto full = ReadGedcom(head + "0" + line + "\n1 SEX F\n");
    ASSERT_TRUE(plain.ok() && full.ok()) << line;
    EXPECT_EQ(plain->warnings, full->warnings) << line;
    ASSERT_EQ(plain->records.size(), full->records.size()) << line;
    // Takes itself as a parameter because a lambda declared with auto cannot name itself in its
    // own body. A failed ASSERT inside leaves only the current call, before children are indexed
    // that one side may lack.
    const auto same = [&](const GedcomFile::Record& a,
                          const GedcomFile::Record& b, const auto& self) {
      EXPECT_EQ(a.level, b.level) << line;
      EXPECT_EQ(a.xref, b.xref) << line;
      EXPECT_EQ(a.tag, b.tag) << line;
      EXPECT_EQ(a.value, b.value) << line;
      ASSERT_EQ(a.children.size(), b.children.size()) << line;
      for (std::size_t i = 0; i < a.children.size(); ++i) {
        self(a.children[i], b.children[i], self);
      }
    };
    for (std::size_t i = 0; i < plain->records.size(); ++i) {
      same(plain->records[i], full->records[i], same);
    }
  }
}

}  // namespace
}  // namespace gedcom
