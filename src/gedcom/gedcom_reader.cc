#include "gedcom/gedcom_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <thread>

#include "platform/ascii_case.h"
#include "platform/byte_scan.h"
#include "platform/cp437.h"
#include "platform/unicode_normal.h"

namespace gedcom {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// What each byte may be in a tag: letters, digits and "_" may stand there,
// and a lower-case letter is marked so the tag is known to need raising.
constexpr std::uint8_t kInTag = 1;
constexpr std::uint8_t kLowerInTag = 2;
constexpr auto kTagCharacters = [] {
  std::array<std::uint8_t, 256> table{};
  for (int c = 0; c < 256; ++c) {
    const bool upper =
        (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    const bool lower = c >= 'a' && c <= 'z';
    table[static_cast<std::size_t>(c)] = upper   ? kInTag
                                         : lower ? (kInTag | kLowerInTag)
                                                 : 0;
  }
  return table;
}();

// The parts of a line, each read from *at on; false with *why set when
// the line is not of the form "level [@xref@] tag [value]".

// The level and the blanks after it.
bool ReadLevel(const char** at, const char* end, int* level, const char** why) {
  const char* p = *at;
  *level = 0;
  if (end - p >= 3 && *p >= '0' && *p <= '9' && p[1] == ' ' && !IsBlank(p[2])) {
    // Most lines: one digit and one blank.
    *level = *p - '0';
    *at = p + 2;
    return true;
  }
  while (p < end && IsBlank(*p)) ++p;
  const char* const digits = p;
  while (p < end && *p >= '0' && *p <= '9' && p - digits < 3) {
    *level = *level * 10 + (*p - '0');
    ++p;
  }
  if (p == digits) {
    *why = "no level number";
    return false;
  }
  if (p >= end || !IsBlank(*p)) {
    *why = "no tag after the level";
    return false;
  }
  while (p < end && IsBlank(*p)) ++p;
  *at = p;
  return true;
}

// The cross-reference, if the line has one, and the blanks after it.
bool ReadXref(const char** at, const char* end, std::string_view* xref,
              const char** why) {
  const char* p = *at;
  *xref = {};
  if (p >= end || *p != '@') return true;
  const auto* close = static_cast<const char*>(
      std::memchr(p + 1, '@', static_cast<std::size_t>(end - p - 1)));
  if (close == nullptr || close == p + 1) {
    *why = "unclosed cross-reference";
    return false;
  }
  *xref = std::string_view(p, static_cast<std::size_t>(close + 1 - p));
  p = close + 1;
  if (p >= end || !IsBlank(*p)) {
    *why = "no tag after the cross-reference";
    return false;
  }
  while (p < end && IsBlank(*p)) ++p;
  *at = p;
  return true;
}

// The tag, which runs to the next blank: every byte of it must be one a
// tag can hold.
bool ReadTag(const char** at, const char* end, std::string_view* tag,
             bool* lowerCase, const char** why) {
  const char* p = *at;
  if (p >= end) {
    *why = "no tag";
    return false;
  }
  const char* const start = p;
  std::uint8_t seen = kInTag;
  while (p < end) {
    const std::uint8_t kind = kTagCharacters[static_cast<unsigned char>(*p)];
    if (kind == 0) break;
    seen |= kind;
    ++p;
  }
  if (p < end && !IsBlank(*p)) {
    *why = "a tag with characters a tag cannot hold";
    return false;
  }
  *tag = std::string_view(start, static_cast<std::size_t>(p - start));
  *lowerCase = (seen & kLowerInTag) != 0;
  *at = p;
  return true;
}

}  // namespace

bool GedcomReader::ParseLine(std::string_view text, ParsedLine* line,
                             const char** why) {
  const char* at = text.data();
  const char* const end = at + text.size();
  if (!ReadLevel(&at, end, &line->level, why) ||
      !ReadXref(&at, end, &line->xref, why) ||
      !ReadTag(&at, end, &line->tag, &line->lowerCase, why)) {
    return false;
  }
  // One delimiter; the rest of the line is the value, kept as written.
  line->value = at < end ? std::string_view(
                               at + 1, static_cast<std::size_t>(end - at - 1))
                         : std::string_view();
  return true;
}

namespace {

// The bits set in `bits`, counted in place: a count the processor may not
// have an instruction for would be a call.
int BitsIn(std::uint64_t bits) {
  bits -= (bits >> 1) & 0x5555555555555555ull;
  bits = (bits & 0x3333333333333333ull) + ((bits >> 2) & 0x3333333333333333ull);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return static_cast<int>((bits * 0x0101010101010101ull) >> 56);
}

// Splits off the line at bytes[*at]: CR LF, LF or CR ends it. The line
// feed is looked for with memchr, since a large file is mostly lines to
// step over; a carriage return only where the file has one that stands
// alone (`loneReturns`), which few files have.
bool SplitLine(std::string_view bytes, std::size_t* at, std::string_view* text,
               bool loneReturns) {
  if (*at >= bytes.size()) return false;
  const char* start = bytes.data() + *at;
  const char* end = bytes.data() + bytes.size();
  const char* feed = platform::FindLineFeed(start, end);
  const char* limit = feed != nullptr ? feed : end;
  if (!loneReturns) {
    const char* stop = limit;
    if (stop > start && stop[-1] == '\r') --stop;
    *text = std::string_view(start, static_cast<std::size_t>(stop - start));
    *at = static_cast<std::size_t>(limit - bytes.data()) + 1;
    return true;
  }
  const auto* carriage = static_cast<const char*>(
      std::memchr(start, '\r', static_cast<std::size_t>(limit - start)));
  const char* stop = carriage != nullptr ? carriage : limit;
  *text = std::string_view(start, static_cast<std::size_t>(stop - start));
  if (carriage != nullptr && carriage + 1 == feed) stop = feed;  // CR LF
  *at = static_cast<std::size_t>(stop - bytes.data()) + 1;
  return true;
}

// True when some carriage return is not followed by a line feed.
bool HasLoneReturns(std::string_view bytes) {
  const char* at = bytes.data();
  const char* end = bytes.data() + bytes.size();
  while (at < end) {
    const auto* carriage = static_cast<const char*>(
        std::memchr(at, '\r', static_cast<std::size_t>(end - at)));
    if (carriage == nullptr) return false;
    if (carriage + 1 == end || carriage[1] != '\n') return true;
    at = carriage + 2;
  }
  return false;
}

bool IsValidUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    if (!platform::DecodeUtf8(bytes, &i)) return false;
  }
  return true;
}

// A sex or a pointer is one word: a CONT or CONC under it is a stray line of
// the exporting program, and joining it would spoil the value.
bool TakesOneWord(Tag tag) {
  return tag == Tag::kSex || tag == Tag::kFamc || tag == Tag::kFams ||
         tag == Tag::kHusb || tag == Tag::kWife || tag == Tag::kChil;
}

// The byte order of UTF-16 text: from its byte-order mark, or, with none,
// from the first line's "0" and the NUL beside it (a GEDCOM line starts
// with its level, and no other text starts with a NUL).
enum class Utf16Order { kNone, kLittle, kBig };
Utf16Order Utf16OrderOf(std::string_view bytes, bool* marked) {
  *marked = false;
  if (bytes.size() < 2) return Utf16Order::kNone;
  if (bytes[0] == '\xFF' && bytes[1] == '\xFE') {
    *marked = true;
    return Utf16Order::kLittle;
  }
  if (bytes[0] == '\xFE' && bytes[1] == '\xFF') {
    *marked = true;
    return Utf16Order::kBig;
  }
  if (bytes.size() < 4) return Utf16Order::kNone;
  if (bytes[0] == '0' && bytes[1] == '\0' && bytes[3] == '\0') {
    return Utf16Order::kLittle;
  }
  if (bytes[0] == '\0' && bytes[1] == '0' && bytes[2] == '\0') {
    return Utf16Order::kBig;
  }
  return Utf16Order::kNone;
}

// UTF-16 from `from` on, as UTF-8. A unit that is no character (a lone
// surrogate) becomes U+FFFD and an odd byte at the end is dropped, each
// setting *damaged.
std::string Utf16ToUtf8(std::string_view bytes, std::size_t from, bool little,
                        bool* damaged) {
  auto unit = [&](std::size_t i) -> char32_t {
    auto a = static_cast<unsigned char>(bytes[i]);
    auto b = static_cast<unsigned char>(bytes[i + 1]);
    return little ? (a | b << 8) : (a << 8 | b);
  };
  *damaged = (bytes.size() - from) % 2 != 0;
  const std::size_t end = bytes.size() - (bytes.size() - from) % 2;
  std::string out;
  out.reserve((end - from) / 2);
  for (std::size_t i = from; i < end; i += 2) {
    char32_t cp = unit(i);
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 2 < end) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    if (cp >= 0xD800 && cp <= 0xDFFF) {
      *damaged = true;
      cp = 0xFFFD;
    }
    platform::AppendUtf8(cp, &out);
  }
  return out;
}

// The evidence of a large text is gathered in pieces on threads, each piece
// starting after a line feed (which no multi-byte sequence holds); a small
// one at once.
CharsetEvidence GatherEvidenceOnThreads(std::string_view bytes) {
  constexpr std::size_t kAtOnce = std::size_t{8} << 20;
  const std::size_t threads =
      std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()),
                            std::max<std::size_t>(bytes.size() / kAtOnce, 1));
  if (threads <= 1) return GatherEvidence(bytes);
  std::vector<std::size_t> bounds{0};
  for (std::size_t i = 1; i < threads; ++i) {
    std::size_t at = std::max(bounds.back(), bytes.size() / threads * i);
    const char* feed =
        platform::FindLineFeed(bytes.data() + at, bytes.data() + bytes.size());
    at = feed == nullptr ? bytes.size()
                         : static_cast<std::size_t>(feed - bytes.data()) + 1;
    bounds.push_back(at);
  }
  bounds.push_back(bytes.size());
  std::vector<CharsetEvidence> found(threads);
  std::vector<std::thread> workers;
  for (std::size_t i = 1; i < threads; ++i) {
    workers.emplace_back([&, i] {
      found[i] =
          GatherEvidence(bytes.substr(bounds[i], bounds[i + 1] - bounds[i]));
    });
  }
  found[0] = GatherEvidence(bytes.substr(0, bounds[1]));
  for (std::thread& worker : workers) worker.join();
  for (std::size_t i = 1; i < threads; ++i) found[0].Add(found[i]);
  return found[0];
}

}  // namespace

GedcomReader::GedcomReader(std::string_view bytes) : bytes_(bytes) {
  Open();
  loneReturns_ = HasLoneReturns(bytes_);
}

GedcomReader::GedcomReader(const GedcomReader& whole, std::size_t from,
                           std::size_t to, std::int64_t linesBefore)
    : status_(whole.status_),
      bytes_(whole.bytes_.substr(from, to - from)),
      lineNumber_(linesBefore),
      charset_(whole.charset_),
      mixedUtf8_(whole.mixedUtf8_),
      checkValues_(whole.checkValues_),
      loneReturns_(whole.loneReturns_) {}

std::optional<std::string> GedcomReader::DeclaredCharset(bool* version7) const {
  // Looked for before any value is converted. The GEDCOM version is the
  // VERS under HEAD.GEDC alone: a VERS under HEAD.SOUR is the exporting
  // program's own.
  std::optional<std::string> declared;
  std::size_t at = 0;
  std::string_view text;
  bool inHeader = false;
  bool inGedc = false;  // the last level-1 line is GEDC
  while (SplitLine(bytes_, &at, &text, loneReturns_)) {
    if (text.empty()) continue;
    const char* why = nullptr;
    ParsedLine line;
    if (!ParseLine(text, &line, &why)) continue;
    if (line.level == 0) {
      if (inHeader) break;
      inHeader = platform::EqualIgnoringAsciiCase(line.tag, "HEAD");
      if (!inHeader) break;
      continue;
    }
    if (line.level == 1) {
      inGedc = platform::EqualIgnoringAsciiCase(line.tag, "GEDC");
      if (platform::EqualIgnoringAsciiCase(line.tag, "CHAR")) {
        std::string_view value = line.value;
        while (!value.empty() && IsBlank(value.back())) value.remove_suffix(1);
        declared = std::string(value);
      }
    }
    if (line.level == 2 && inGedc &&
        platform::EqualIgnoringAsciiCase(line.tag, "VERS") &&
        line.value.substr(0, 2) == "7.") {
      *version7 = true;
    }
  }
  return declared;
}

void GedcomReader::Open() {
  bool marked = false;
  const Utf16Order order = Utf16OrderOf(bytes_, &marked);
  // The set the file itself names: a byte-order mark, GEDCOM 7 (always
  // UTF-8), or the header's CHAR line; then what the bytes say of it.
  std::optional<Charset> declared;
  std::optional<std::string> declaredName;
  if (order != Utf16Order::kNone) {
    bool damaged = false;
    converted_ = Utf16ToUtf8(bytes_, marked ? 2 : 0,
                             order == Utf16Order::kLittle, &damaged);
    bytes_ = converted_;
    const char* const name =
        order == Utf16Order::kLittle ? "UTF-16LE" : "UTF-16BE";
    if (!marked) {
      Warn(0, std::string("no byte-order mark, but the first line's NULs "
                          "show UTF-16; read as ") +
                  name);
    }
    if (damaged) {
      Warn(0, std::string("the file's ") + name +
                  " is not well formed (a lone surrogate or an odd byte at "
                  "the end); what cannot be read is U+FFFD or dropped");
    }
    declared = Charset::kUtf8;
  } else if (bytes_.substr(0, 3) == "\xEF\xBB\xBF") {
    bytes_.remove_prefix(3);
    declared = Charset::kUtf8;
  } else {
    bool version7 = false;
    declaredName = DeclaredCharset(&version7);
    if (version7) {
      declared = Charset::kUtf8;
    } else if (declaredName) {
      declared = CharsetNamed(*declaredName);
    }
  }
  const CharsetEvidence evidence = GatherEvidenceOnThreads(bytes_);
  Decide(declared, declaredName, evidence);
  // A value needs a look of its own unless the file is plain UTF-8 that is
  // surely in normalisation form C, with no control character.
  checkValues_ = charset_ != Charset::kUtf8 || mixedUtf8_ ||
                 evidence.beyondLatin || evidence.controls;
}

void GedcomReader::Decide(std::optional<Charset> declared,
                          const std::optional<std::string>& declaredName,
                          const CharsetEvidence& evidence) {
  if (declared == Charset::kUtf8) {
    // A byte-order mark, GEDCOM 7 or the CHAR line. Lines that are not
    // UTF-8 (a file merged from others, or edited by hand) are read, each
    // with its warning, as Windows-1252.
    charset_ = Charset::kUtf8;
    mixedUtf8_ = !evidence.validUtf8;
    return;
  }
  // The name as its bytes stand, each shown as the character of code page
  // 437 it is, since the file's character set is what is in doubt.
  const std::string shown =
      declaredName ? "\"" + platform::Cp437ToUtf8(*declaredName, false) + "\""
                   : std::string();
  const auto decide = [&](Charset used, const char* why) {
    charset_ = used;
    std::string what = !declaredName ? "no character set declared"
                       : declared    ? "character set " + shown + " declared"
                                  : "character set " + shown + " is not known";
    Warn(0, what + "; read as " + std::string(CharsetName(used)) + " (" + why +
                ")");
  };
  if (evidence.high && evidence.validUtf8) {
    if (declaredName) {
      decide(Charset::kUtf8, "its bytes are valid UTF-8");
    } else {
      // Nothing declared, and valid UTF-8: what the file's writer surely
      // meant, and nothing in the file says otherwise, so no warning.
      charset_ = Charset::kUtf8;
    }
    return;
  }
  if (!declared) {
    if (evidence.high) {
      decide(Charset::kAnsi, "its bytes are not valid UTF-8");
    } else if (declaredName) {
      decide(Charset::kUtf8, "its bytes are ASCII");
    } else {
      charset_ = Charset::kAnsel;  // the rule of GEDCOM 5; all ASCII here
    }
    return;
  }
  charset_ = *declared;
  if (!evidence.high) return;
  if (*declared == Charset::kAnsel && evidence.anselUndefined) {
    decide(Charset::kAnsi, "bytes ANSEL has no character for");
  } else if (*declared == Charset::kAnsel && evidence.anselMarkBeforeBlank) {
    decide(Charset::kAnsi, "ANSEL marks before a blank, which mark nothing");
  } else if (*declared == Charset::kAscii) {
    decide(Charset::kAnsi, "bytes above 127, which ASCII has not");
  } else if (*declared == Charset::kIbmPc && evidence.cp850Letter) {
    decide(Charset::kCp850,
           "letters of code page 850 inside words, box-drawing characters "
           "in code page 437");
  }
}

void GedcomReader::Warn(std::int64_t lineNumber, std::string what) {
  warnings_.push_back({lineNumber, std::move(what)});
}

bool GedcomReader::NextLine(Line* line) {
  std::string_view text;
  while (SplitLine(bytes_, &at_, &text, loneReturns_)) {
    ++lineNumber_;
    if (text.empty()) continue;  // dropped, but still counted
    *line = Line{lineNumber_, text};
    return true;
  }
  return false;
}

namespace {

// A line as most are written, a level of one digit, a blank, maybe a
// cross-reference and a blank, and a tag of capitals, digits or "_", then
// the line's end or a blank and the value: read straight, as ParseLine
// would read it. False for any other line, which is left to ParseLine.
[[gnu::always_inline]] inline bool ReadPlainLineParts(std::string_view text,
                                                      int* level,
                                                      std::string_view* xref,
                                                      std::string_view* tag,
                                                      std::string_view* value) {
  const char* p = text.data();
  const char* const end = p + text.size();
  if (text.size() < 3 || static_cast<unsigned char>(p[0] - '0') > 9 ||
      p[1] != ' ') {
    return false;
  }
  const char* start = p + 2;
  *xref = {};
  if (*start == '@') {
    const auto* close = static_cast<const char*>(
        std::memchr(start + 1, '@', static_cast<std::size_t>(end - start - 1)));
    if (close == nullptr || close == start + 1 || end - close < 3 ||
        close[1] != ' ') {
      return false;
    }
    *xref =
        std::string_view(start, static_cast<std::size_t>(close + 1 - start));
    start = close + 2;
  }
  // Most tags are four capitals, the rest mostly three: told without a
  // loop whose end the processor would have to guess.
  const auto plain = [](char c) {
    return kTagCharacters[static_cast<unsigned char>(c)] == kInTag;
  };
  const auto ends = [end](const char* after) {
    return after == end || *after == ' ' || *after == '\t';
  };
  const char* at = start;
  if (end - start >= 4 && plain(start[0]) && plain(start[1]) &&
      plain(start[2]) && plain(start[3]) && ends(start + 4)) {
    at = start + 4;
  } else if (end - start >= 3 && plain(start[0]) && plain(start[1]) &&
             plain(start[2]) && ends(start + 3)) {
    at = start + 3;
  } else {
    while (at < end && plain(*at)) ++at;
  }
  if (at == start) return false;
  if (at == end) {
    *value = {};
  } else if (*at == ' ' || *at == '\t') {
    *value = std::string_view(at + 1, static_cast<std::size_t>(end - at - 1));
  } else {
    return false;
  }
  *level = p[0] - '0';
  *tag = std::string_view(start, static_cast<std::size_t>(at - start));
  return true;
}

}  // namespace

// The level-0 line at `at`, if it is one, to visit.
void GedcomReader::VisitHead(std::size_t at, std::int64_t number,
                             const HeadVisitor& visit) const {
  const std::string_view bytes = bytes_;
  std::size_t end = at;
  if (!loneReturns_) {
    // Every carriage return stands before a line feed.
    const char* feed =
        platform::FindLineFeed(bytes.data() + at, bytes.data() + bytes.size());
    end = feed != nullptr ? static_cast<std::size_t>(feed - bytes.data())
                          : bytes.size();
    if (end > at && bytes[end - 1] == '\r') --end;
  } else {
    while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') {
      ++end;
    }
  }
  std::string_view text = bytes.substr(at, end - at);
  int level = 0;
  std::string_view xref;
  std::string_view tag;
  std::string_view value;
  if (ReadPlainLineParts(text, &level, &xref, &tag, &value)) {
    if (level == 0) visit({xref, tag, number, at});
    return;
  }
  std::size_t first = 0;
  while (first < text.size() && IsBlank(text[first])) ++first;
  // Only a level of 0 can open a record ("0", or "00" as a level is read).
  if (first + 1 >= text.size() || text[first] != '0') return;
  const char* why = nullptr;
  ParsedLine line;
  if (ParseLine(text, &line, &why) && line.level == 0) {
    visit({line.xref, line.tag, number, at});
  }
}

// While every line starts with its level, only a line that starts with "0"
// can open a record: the lines between are stepped over by their line
// feeds alone. False, with where the line-by-line scan takes over and the
// lines before it, from a line that starts with a blank on.
bool GedcomReader::ScanHeadsByFeeds(const HeadVisitor& visit,
                                    std::size_t* resumeAt,
                                    std::int64_t* linesBefore) const {
  const std::string_view bytes = bytes_;
  bool blankLineStart = false;
  if (!bytes.empty() && bytes[0] == '0') VisitHead(0, 1, visit);
  std::int64_t number = 1;
  const char* const data = bytes.data();
  const std::size_t size = bytes.size();
  std::size_t i = 0;
  // Sixty-four bytes at a time: the line feeds that are followed by "0"
  // are looked at one by one, the others only counted.
  const platform::LineStartMaskReader readBlock =
      platform::ChosenLineStartMaskReader();
  for (; i + 65 <= size; i += 64) {
    platform::LineStartMasks block;
    readBlock(data + i, &block);
    if (block.feeds == 0) continue;
    if ((block.feeds & block.blanks) != 0) {
      // A line starts with a blank in these bytes. The line that holds
      // their first byte is done (its start was looked at before): line by
      // line from the next one.
      blankLineStart = true;
      *resumeAt =
          i + static_cast<std::size_t>(std::countr_zero(block.feeds)) + 1;
      *linesBefore = number;
      break;
    }
    for (std::uint64_t starts = block.feeds & block.zeros; starts != 0;
         starts &= starts - 1) {
      const int bit = std::countr_zero(starts);
      // The line feeds up to and including this one.
      const std::uint64_t before = block.feeds & ((2ull << bit) - 1);
      VisitHead(i + static_cast<std::size_t>(bit) + 1, number + BitsIn(before),
                visit);
    }
    number += BitsIn(block.feeds);
  }
  for (; !blankLineStart && i + 1 < size; ++i) {
    if (data[i] != '\n') continue;
    ++number;
    if (IsBlank(data[i + 1])) {
      blankLineStart = true;
      *resumeAt = i + 1;
      *linesBefore = number - 1;
    }
    if (data[i + 1] == '0') VisitHead(i + 1, number, visit);
  }
  return !blankLineStart;
}

void GedcomReader::ScanRecordHeads(const HeadVisitor& visit) const {
  // Where the line-by-line scan starts, and the lines before it.
  std::size_t at = 0;
  std::int64_t number = 0;
  const bool indented = !bytes_.empty() && IsBlank(bytes_[0]);
  if (!loneReturns_ && !indented && ScanHeadsByFeeds(visit, &at, &number)) {
    return;
  }
  std::string_view text;
  while (true) {
    const std::size_t start = at;
    if (!SplitLine(bytes_, &at, &text, loneReturns_)) break;
    ++number;
    VisitHead(start, number, visit);
  }
}

void GedcomReader::NextBlock() {
  if (next_ != nullptr) ++block_;
  if (block_ == blocks_.size()) {
    blocks_.push_back(
        std::make_unique_for_overwrite<GedcomNode[]>(kBlockNodes));
  }
  next_ = blocks_[block_].get();
  blockEnd_ = next_ + kBlockNodes;
}

[[gnu::always_inline]] inline GedcomNode& GedcomReader::AppendNode(
    const GedcomNode& node) {
  if (next_ == blockEnd_) NextBlock();
  *next_ = node;
  return *next_++;
}

[[gnu::always_inline]] inline bool GedcomReader::ReadPlainLine(
    std::string_view text, ParsedLine* line) {
  if (!ReadPlainLineParts(text, &line->level, &line->xref, &line->tag,
                          &line->value)) {
    return false;
  }
  line->lowerCase = false;
  return true;
}

// The next line of the file that can be read, with its parts; false at the
// end of the file. (This and AddLine run for every line of a file: kept
// inline in NextRecord.)
[[gnu::always_inline]] inline bool GedcomReader::NextParsedLine(
    Line* line, ParsedLine* parsed) {
  if (pendingLine_) {
    // The level-0 line that ended the record before, read already.
    *line = line_;
    *parsed = pendingParsed_;
    pendingLine_ = false;
    return true;
  }
  while (NextLine(line)) {
    if (ReadPlainLine(line->text, parsed)) return true;
    const char* why = nullptr;
    if (ParseLine(line->text, parsed, &why)) return true;
    Warn(line->number, std::string(why) + "; skipped");
  }
  return false;
}

// A CONC or CONT line at `level`: it continues the value of the line one
// level up, the last one open there, and opens no level of its own.
void GedcomReader::Continue(const Line& line, const ParsedLine& parsed,
                            std::string_view tag, std::size_t level) {
  const GedcomNode& parent = *open_[level - 1];
  depth_ = level;
  if (TakesOneWord(parent.id)) {
    Warn(line.number, std::string(tag) +
                          " cannot continue the one-word value of " +
                          std::string(parent.tag) + " (line " +
                          std::to_string(parent.lineNumber) + "); ignored");
    return;
  }
  // The value moves to the end of made_ (once), where it grows while its
  // continuations follow one another; after another value grew there, it
  // goes on in a new piece.
  const std::size_t last = LastPiece(level - 1);
  if (last == kNoPiece) {
    AddPiece(level - 1, last).length = parent.value.size();
    made_ += parent.value;
  } else if (last + 1 != madeValues_.size() ||
             madeValues_.back().offset + madeValues_.back().length !=
                 made_.size()) {
    AddPiece(level - 1, last);
  }
  MadeValue& grown = madeValues_.back();
  const std::size_t before = made_.size();
  if (TagOf(tag) == Tag::kCont) made_.push_back(' ');
  bool finish = false;
  made_ += Value(parsed.value, line.number, &finish);
  grown.length += made_.size() - before;
  grown.finish = grown.finish || finish;
}

GedcomReader::MadeValue& GedcomReader::AddPiece(std::size_t level,
                                                std::size_t last) {
  const std::size_t piece = madeValues_.size();
  MadeValue& added = madeValues_.emplace_back(
      MadeValue{.node = open_[level], .offset = made_.size(), .length = 0});
  if (last != kNoPiece) {
    madeValues_[last].next = piece;
    added.continues = true;
  }
  lastPiece_[level] = piece;
  return added;
}

void GedcomReader::SetMadeViews() {
  // A value of one piece that needs no finishing is a view into made_; the
  // others are joined (their pieces converted one by one, so a mark at the
  // end of one piece meets its letter in the next), finished, and put in
  // joined_, and get their views once joined_ moves no more.
  finishedViews_.clear();
  for (const MadeValue& made : madeValues_) {
    if (made.continues) continue;
    bool finish = false;
    for (auto piece = static_cast<std::size_t>(&made - madeValues_.data());
         piece != kNoPiece; piece = madeValues_[piece].next) {
      finish = finish || madeValues_[piece].finish;
    }
    std::string_view text(made_.data() + made.offset, made.length);
    if (made.next == kNoPiece && !finish) {
      made.node->value = text;
      continue;
    }
    if (made.next != kNoPiece) {
      scratch_.clear();
      for (auto piece = static_cast<std::size_t>(&made - madeValues_.data());
           piece != kNoPiece; piece = madeValues_[piece].next) {
        scratch_.append(made_, madeValues_[piece].offset,
                        madeValues_[piece].length);
      }
      text = scratch_;
    }
    const std::size_t start = joined_.size();
    if (!finish) {
      joined_ += text;
    } else if (charset_ == Charset::kAnsel) {
      joined_ += platform::ToNfc(MoveMarksAfterLetters(text));
    } else {
      joined_ += platform::ToNfc(text);
    }
    finishedViews_.push_back({made.node, start, joined_.size() - start});
  }
  for (const FinishedView& view : finishedViews_) {
    view.node->value =
        std::string_view(joined_.data() + view.offset, view.length);
  }
}

// A line that opens a level: a node of its own, linked to its parent or
// its elder sibling.
[[gnu::always_inline]] inline void GedcomReader::AddLine(
    const Line& line, const ParsedLine& parsed, std::string_view tag, Tag id,
    std::size_t level) {
  bool finish = false;
  const std::string_view value = Value(parsed.value, line.number, &finish);
  // A converted value, or one to finish, gets its view once the record is
  // whole.
  const bool made =
      finish || (!value.empty() && value.data() != parsed.value.data());
  GedcomNode& node = AppendNode({line.number, parsed.level, id, parsed.xref,
                                 tag, made ? std::string_view() : value});
  if (level > 0) {
    // The parent's last child, the last line at this level, is this one's
    // elder sibling; without one this is the parent's first child. (A
    // continuation between them closed the elder's level but left it the
    // parent's child.)
    GedcomNode& parent = *open_[level - 1];
    if (depth_ > level || parent.firstChild != nullptr) {
      open_[level]->nextSibling = &node;
    } else {
      parent.firstChild = &node;
    }
  } else {
    first_ = &node;
  }
  open_[level] = &node;
  depth_ = level + 1;
  if (made) {
    MadeValue& piece = AddPiece(level, kNoPiece);
    piece.length = value.size();
    piece.finish = finish;
    made_ += value;
  }
}

const GedcomNode* GedcomReader::NextRecord() {
  block_ = 0;
  next_ = blocks_.empty() ? nullptr : blocks_.front().get();
  blockEnd_ = next_ == nullptr ? nullptr : next_ + kBlockNodes;
  first_ = nullptr;
  madeValues_.clear();
  depth_ = 0;
  made_.clear();
  joined_.clear();

  Line line;
  ParsedLine parsed;
  while (NextParsedLine(&line, &parsed)) {
    const auto level = static_cast<std::size_t>(parsed.level);
    if (level == 0 && first_ != nullptr) {
      line_ = line;
      pendingParsed_ = parsed;
      pendingLine_ = true;
      break;
    }
    if (level > depth_ || (level > 0 && first_ == nullptr)) {
      Warn(line.number, "level " + std::to_string(parsed.level) +
                            " does not follow the line before; skipped");
      continue;
    }
    std::string_view tag = parsed.tag;
    if (parsed.lowerCase) {
      std::string upper(tag);
      for (char& c : upper) c = platform::UpperAscii(c);
      tag = *upperTags_.insert(std::move(upper)).first;
    }
    const Tag id = TagOf(tag);
    if ((id == Tag::kConc || id == Tag::kCont) && level > 0) {
      Continue(line, parsed, tag, level);
    } else {
      AddLine(line, parsed, tag, id, level);
    }
  }
  if (first_ == nullptr) return nullptr;
  // The record is whole and made_ moves no more: the views into it now.
  if (!madeValues_.empty()) SetMadeViews();
  return first_;
}

std::string_view GedcomReader::Checked(std::string_view raw,
                                       std::int64_t lineNumber, bool* finish) {
  const char* const end = raw.data() + raw.size();
  if (platform::FindUnusualByte(raw.data(), end) == end) return raw;
  Charset charset = charset_;
  if (mixedUtf8_ && !IsValidUtf8(raw)) {
    charset = Charset::kAnsi;
    Warn(lineNumber,
         "not valid UTF-8, as the file declares; read as Windows-1252");
  }
  scratch_.clear();
  DecodeFaults faults;
  AppendAsUtf8(raw, charset, &scratch_, &faults);
  if (faults.undefined) {
    Warn(lineNumber, "bytes that are no character in " +
                         std::string(CharsetName(charset)) + " read as U+FFFD");
  }
  if (faults.controls) Warn(lineNumber, "control characters read as U+FFFD");
  *finish = !platform::IsQuickNfc(scratch_);
  // Text that stands as written stays a view into the file.
  if (scratch_ == raw) return raw;
  return scratch_;
}

const GedcomFile::Record* GedcomFile::Record::Child(
    std::string_view childTag) const {
  for (const Record& child : children) {
    if (child.tag == childTag) return &child;
  }
  return nullptr;
}

namespace {

GedcomFile::Record Copy(const GedcomNode& node) {
  GedcomFile::Record record;
  record.level = node.level;
  record.lineNumber = node.lineNumber;
  record.xref = std::string(node.xref);
  record.tag = std::string(node.tag);
  record.value = std::string(node.value);
  for (const GedcomNode& child : node.children()) {
    record.children.push_back(Copy(child));
  }
  return record;
}

}  // namespace

platform::Result<GedcomFile> ReadGedcom(std::string_view bytes) {
  GedcomReader reader(bytes);
  if (!reader.status().ok()) return reader.status();
  GedcomFile file;
  file.charset = reader.charset();
  while (const GedcomNode* record = reader.NextRecord()) {
    file.records.push_back(Copy(*record));
  }
  file.warnings = reader.TakeWarnings();
  return file;
}

}  // namespace gedcom
