/*
 * Turns bytes of a GEDCOM text into Unicode and from there into code page 437 or UTF-8, and
 * gathers what the bytes say of their set. ToCp437 goes through CodePoints, which puts marks after
 * their letter, and then composes letter and mark pair by pair. ToUtf8 chains AppendAsUtf8,
 * MoveMarksAfterLetters for ANSEL and normalisation, in that order. Both paths read one-byte sets
 * through HighByte, where 0 means no character. GatherEvidence converts nothing and works on the
 * raw bytes. No state is kept between calls.
 */
#include "gedcom/charset.h"

#include <algorithm>
#include <vector>

#include "paf/names.h"
#include "platform/byte_scan.h"
#include "platform/cp437.h"
#include "platform/unicode_normal.h"

namespace gedcom {
namespace {

#include "gedcom/charset_tables.inc"

constexpr char32_t kReplacement = 0xFFFD;

// Knows two Unicode blocks of marks only; a mark from elsewhere passes as an ordinary character.
// The 0 of an undefined byte is no mark either, so it ends a run of marks as a letter would.
bool IsCombining(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0xFE20 && c <= 0xFE2F);
}

// Joins one pair at a time. A letter with two marks needs a second call with the first result as
// its base, which ToCp437 makes by keeping the composed letter in lastPoint.
std::optional<char32_t> Compose(char32_t base, char32_t mark) {
  for (const Composition& entry : kCompositions) {
    if (entry.base == base && entry.mark == mark) return entry.composed;
  }
  return std::nullopt;
}

bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The character of a byte from 128 up in a one-byte set, 0 for none.
char32_t HighByte(unsigned char byte, Charset charset) {
  // The byte must be 0x80 or more: 0x80 gives index 0 and 0xFF index 127, while a smaller byte
  // would wrap round to an index far outside the tables.
  const std::size_t at = byte - 0x80u;
  switch (charset) {
    case Charset::kAnsel:
      return kAnselHigh[at];
    case Charset::kAnsi:
      return kWindows1252High[at];
    case Charset::kIbmPc:
      return platform::Cp437Glyph(byte);
    case Charset::kCp850:
      return kCp850High[at];
    case Charset::kMacRoman:
      return kMacRomanHigh[at];
    case Charset::kWindows1250:
      return kWindows1250High[at];
    case Charset::kIso8859_2:
      return kIso8859_2High[at];
    // Both callers decode UTF-8 before they come here, so in practice this is the answer for
    // ASCII, which has no character above 127.
    case Charset::kAscii:
    case Charset::kUtf8:
      break;
  }
  return 0;
}

// The text as code points, with ANSEL's leading marks moved after their
// letter so that both orders meet the same composition step. 0 stands for a
// byte that is no character in its set.
std::vector<char32_t> CodePoints(std::string_view text, Charset charset) {
  std::vector<char32_t> points;
  points.reserve(text.size());
  std::vector<char32_t> pendingMarks;  // ANSEL marks waiting for a letter
  for (std::size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    char32_t point = 0;
    if (charset == Charset::kUtf8) {
      // DecodeUtf8 moves i itself. Nothing else in this branch does, so the loop relies on it
      // moving on after a malformed sequence too.
      std::optional<char32_t> decoded = platform::DecodeUtf8(text, &i);
      points.push_back(decoded.value_or(0));
      continue;
    }
    point = byte < 0x80 ? byte : HighByte(byte, charset);
    ++i;
    if (charset == Charset::kAnsel && IsCombining(point)) {
      pendingMarks.push_back(point);
      continue;
    }
    points.push_back(point);
    // The marks keep their stored order: mark 1, mark 2, letter comes out as letter, mark 1, mark
    // 2.
    points.insert(points.end(), pendingMarks.begin(), pendingMarks.end());
    pendingMarks.clear();
  }
  // Marks left at the very end have no letter to go with: dropped.
  return points;
}

// The evidence one byte from 128 up gives, with the bytes beside it.
void AddByteEvidence(const char* at, const char* begin, const char* end,
                     CharsetEvidence* evidence) {
  const auto byte = static_cast<unsigned char>(*at);
  const char32_t ansel = kAnselHigh[byte - 0x80u];
  // An ANSEL mark belongs to the character after it, so a blank there speaks against ANSEL. A mark
  // that is the last byte has no neighbour to test and counts for nothing.
  if (ansel == 0) {
    evidence->anselUndefined = true;
  } else if (IsCombining(ansel) && at + 1 < end &&
             (at[1] == ' ' || at[1] == '\t')) {
    evidence->anselMarkBeforeBlank = true;
  }
  // One ASCII letter on either side is enough. The bounds tests come first, so a byte at an edge
  // of the text is judged by the one neighbour it has.
  if (kCp850LetterNot437[byte - 0x80u] != 0 &&
      ((at > begin && IsAsciiLetter(at[-1])) ||
       (at + 1 < end && IsAsciiLetter(at[1])))) {
    evidence->cp850Letter = true;
  }
}

}  // namespace

std::optional<Charset> CharsetNamed(std::string_view name) {
  std::string upper = paf::UpperCase(name);
  // Taking out blanks lets one spelling serve for several: "iso 8859-2" becomes "ISO8859-2" and
  // "Mac Roman" becomes "MACROMAN". Tabs are not taken out.
  upper.erase(std::remove(upper.begin(), upper.end(), ' '), upper.end());
  if (upper == "UTF-8" || upper == "UTF8") return Charset::kUtf8;
  if (upper == "ANSEL") return Charset::kAnsel;
  if (upper == "ASCII") return Charset::kAscii;
  // ISO-8859-1 differs from Windows-1252 only in 0x80 to 0x9F, where it has control codes, so its
  // texts can be read with the same table.
  if (upper == "ANSI" || upper == "WINDOWS-1252" || upper == "CP1252" ||
      upper == "ISO-8859-1" || upper == "LATIN1") {
    return Charset::kAnsi;
  }
  if (upper == "IBMPC" || upper == "IBM-PC" || upper == "CP437") {
    return Charset::kIbmPc;
  }
  if (upper == "MSDOS" || upper == "MS-DOS" || upper == "CP850" ||
      upper == "IBM850") {
    return Charset::kCp850;
  }
  if (upper == "MACINTOSH" || upper == "MACROMAN" || upper == "MAC") {
    return Charset::kMacRoman;
  }
  if (upper == "WINDOWS-1250" || upper == "CP1250") {
    return Charset::kWindows1250;
  }
  if (upper == "ISO-8859-2" || upper == "ISO8859-2" || upper == "LATIN2") {
    return Charset::kIso8859_2;
  }
  return std::nullopt;
}

std::string_view CharsetName(Charset charset) {
  switch (charset) {
    case Charset::kUtf8:
      return "UTF-8";
    case Charset::kAnsel:
      return "ANSEL";
    case Charset::kAscii:
      return "ASCII";
    case Charset::kAnsi:
      return "Windows-1252";
    case Charset::kIbmPc:
      return "code page 437";
    case Charset::kCp850:
      return "code page 850";
    case Charset::kMacRoman:
      return "Mac Roman";
    case Charset::kWindows1250:
      return "Windows-1250";
    case Charset::kIso8859_2:
      return "ISO-8859-2";
  }
  return "";
}

// validUtf8 starts true and is joined with "and", the others start false and are joined with "or",
// so fresh evidence changes nothing when merged. Parts must be cut between characters: a UTF-8
// sequence split over two parts makes the whole invalid.
void CharsetEvidence::Add(const CharsetEvidence& other) {
  high = high || other.high;
  validUtf8 = validUtf8 && other.validUtf8;
  beyondLatin = beyondLatin || other.beyondLatin;
  controls = controls || other.controls;
  anselUndefined = anselUndefined || other.anselUndefined;
  anselMarkBeforeBlank = anselMarkBeforeBlank || other.anselMarkBeforeBlank;
  cp850Letter = cp850Letter || other.cp850Letter;
}

CharsetEvidence GatherEvidence(std::string_view text) {
  CharsetEvidence evidence;
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* at = begin;
  while ((at = platform::FindUnusualByte(at, end)) != end) {
    const auto byte = static_cast<unsigned char>(*at);
    if (byte < 0x80) {
      evidence.controls = true;
      ++at;
      continue;
    }
    evidence.high = true;
    const char* next = at + 1;
    // After the first malformed sequence no more decoding is tried; next stays one past the byte,
    // and each high byte is then looked at alone.
    if (evidence.validUtf8) {
      // 0xC0 and 0xC1 would also have the form of two-byte leads but can only write overlong
      // sequences, so they are left to DecodeUtf8.
      if (byte >= 0xC2 && byte <= 0xDF && next < end &&
          (static_cast<unsigned char>(*next) & 0xC0) == 0x80) {
        // Two bytes, the most of any text in Latin letters: told in place.
        ++next;
        // 0xCC is the lead byte of U+0300: its low five bits are 12, and 12 * 64 = 768 = 0x300.
        if (byte >= 0xCC) evidence.beyondLatin = true;
      } else {
        auto index = static_cast<std::size_t>(at - begin);
        const std::optional<char32_t> point =
            platform::DecodeUtf8(text, &index);
        next = begin + index;
        if (!point) {
          evidence.validUtf8 = false;
        } else if (*point >= 0x300) {
          evidence.beyondLatin = true;
        }
      }
    }
    // The bytes of a well-formed sequence are weighed as one-byte characters too, since a later
    // byte may still show that the text is not UTF-8. This loop is also what moves at on to next.
    for (; at < next; ++at) AddByteEvidence(at, begin, end, &evidence);
  }
  return evidence;
}

std::string ToCp437(std::string_view text, Charset charset) {
  std::vector<char32_t> points = CodePoints(text, charset);
  std::string out;
  out.reserve(points.size());
  bool lastIsLetter = false;  // whether out's last byte may take a mark
  char32_t lastPoint = 0;
  for (char32_t point : points) {
    if (IsCombining(point)) {
      // A mark after "?" is dropped as well, so a letter whose first mark fails gives a single "?"
      // however many marks follow.
      if (!lastIsLetter) continue;
      // A marked letter that code page 437 lacks is a lacking character like
      // any other, whether it came precomposed or as letter and mark.
      std::optional<char32_t> composed = Compose(lastPoint, point);
      std::optional<std::uint8_t> byte;
      if (composed) byte = platform::UnicodeToCp437(*composed);
      if (!byte) {
        out.back() = '?';
        lastIsLetter = false;
        continue;
      }
      out.back() = static_cast<char>(*byte);
      // The next mark composes with the result: a, circumflex, acute first becomes a with
      // circumflex, and the acute then makes it "?", as code page 437 lacks that letter.
      lastPoint = *composed;
      continue;
    }
    std::optional<std::uint8_t> byte;
    // 0 stands for an undecodable byte and goes to "?" without a lookup; a NUL in the text ends
    // the same way.
    if (point != 0) byte = platform::UnicodeToCp437(point);
    out.push_back(byte ? static_cast<char>(*byte) : '?');
    lastIsLetter = byte.has_value();
    lastPoint = point;
  }
  return out;
}

// A malformed sequence stops the cut and is kept. The result points into utf8's storage, and is
// empty when the text is nothing but marks.
std::string_view WithoutLeadingMarks(std::string_view utf8) {
  std::size_t at = 0;
  while (at < utf8.size()) {
    std::size_t next = at;
    const std::optional<char32_t> point = platform::DecodeUtf8(utf8, &next);
    if (!point || !IsCombining(*point)) break;
    at = next;
  }
  return utf8.substr(at);
}

// Faults are set but never cleared, so one DecodeFaults can serve several calls. text must not lie
// inside *out, whose storage may move as it grows. A UTF-8 sequence must not be split between two
// calls, or both halves read as malformed.
void AppendAsUtf8(std::string_view text, Charset charset, std::string* out,
                  DecodeFaults* faults) {
  const char* const begin = text.data();
  const char* const end = begin + text.size();
  const char* at = begin;
  while (at < end) {
    // Runs of printable ASCII go in whole.
    const char* const unusual = platform::FindUnusualByte(at, end);
    out->append(at, static_cast<std::size_t>(unusual - at));
    at = unusual;
    if (at == end) break;
    const auto byte = static_cast<unsigned char>(*at);
    if (byte < 0x80) {
      if (byte == '\t') {
        out->push_back(' ');
      } else if (byte == '\n' || byte == '\r') {
        // Line ends go through unchanged and are no fault.
        out->push_back(static_cast<char>(byte));
      } else {
        faults->controls = true;
        platform::AppendUtf8(kReplacement, out);
      }
      ++at;
      continue;
    }
    if (charset == Charset::kUtf8) {
      auto index = static_cast<std::size_t>(at - begin);
      // index moves on whether or not decoding succeeds, so one U+FFFD stands for all the bytes
      // passed over. Good sequences are copied, not encoded again.
      if (platform::DecodeUtf8(text, &index)) {
        out->append(at, static_cast<std::size_t>(begin + index - at));
      } else {
        faults->undefined = true;
        platform::AppendUtf8(kReplacement, out);
      }
      at = begin + index;
      continue;
    }
    const char32_t point = HighByte(byte, charset);
    if (point == 0) faults->undefined = true;
    platform::AppendUtf8(point == 0 ? kReplacement : point, out);
    ++at;
  }
}

// Holds the waiting marks as a byte range of utf8 instead of copying them. Malformed bytes are
// copied as they are and take waiting marks like a letter.
std::string MoveMarksAfterLetters(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t marksFrom = 0;  // where the marks waiting for a letter start
  std::size_t marksTo = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t start = at;
    const std::optional<char32_t> point = platform::DecodeUtf8(utf8, &at);
    if (point && IsCombining(*point)) {
      // A mark that starts where the last one ended extends the run; otherwise a new run starts
      // here.
      if (marksTo != start) marksFrom = start;
      marksTo = at;
      continue;
    }
    out.append(utf8, start, at - start);
    // For U+0301 and "e" the mark fills bytes 0 to 2 and the letter starts at 2, so the letter is
    // written and then the mark. The second test keeps a text that starts with a letter, where all
    // offsets are 0, from counting as having marks.
    if (marksTo == start && marksTo > marksFrom) {
      out.append(utf8, marksFrom, marksTo - marksFrom);
    }
    marksFrom = marksTo = 0;
  }
  // Marks left at the very end have no letter to go with: dropped.
  return out;
}

std::string ToUtf8(std::string_view text, Charset charset) {
  std::string decoded;
  decoded.reserve(text.size() + text.size() / 2);
  DecodeFaults faults;
  AppendAsUtf8(text, charset, &decoded, &faults);
  // Must come before ToNfc, which joins a mark to the character before it and would otherwise give
  // it to the wrong letter. The faults found are not passed on; a caller that needs them uses
  // AppendAsUtf8.
  if (charset == Charset::kAnsel) decoded = MoveMarksAfterLetters(decoded);
  return platform::ToNfc(decoded);
}

}  // namespace gedcom
