#include "gedcom/gedcom_reader.h"

#include <optional>

#include "platform/cp437.h"

namespace gedcom {
namespace {

struct RawLine {
  int number;
  std::string_view text;
};

// Splits at CR LF, LF or CR; empty lines are dropped but still counted.
std::vector<RawLine> SplitLines(std::string_view bytes) {
  std::vector<RawLine> lines;
  int number = 1;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= bytes.size(); ++i) {
    if (i < bytes.size() && bytes[i] != '\r' && bytes[i] != '\n') continue;
    if (i > start) lines.push_back({number, bytes.substr(start, i - start)});
    if (i + 1 < bytes.size() && bytes[i] == '\r' && bytes[i + 1] == '\n') ++i;
    ++number;
    start = i + 1;
  }
  return lines;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

struct ParsedLine {
  int level;
  std::string_view xref;
  std::string_view tag;
  std::string_view value;
};

// "level [@xref@] tag [value]"; nullopt with *why set when it is not that.
std::optional<ParsedLine> ParseLine(std::string_view text, std::string* why) {
  std::size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  std::size_t digits = at;
  int level = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9' &&
         at - digits < 3) {
    level = level * 10 + (text[at] - '0');
    ++at;
  }
  if (at == digits) {
    *why = "no level number";
    return std::nullopt;
  }
  if (at >= text.size() || !IsBlank(text[at])) {
    *why = "no tag after the level";
    return std::nullopt;
  }
  while (at < text.size() && IsBlank(text[at])) ++at;
  ParsedLine line{level, {}, {}, {}};
  if (at < text.size() && text[at] == '@') {
    std::size_t close = text.find('@', at + 1);
    if (close == std::string_view::npos || close == at + 1) {
      *why = "unclosed cross-reference";
      return std::nullopt;
    }
    line.xref = text.substr(at, close + 1 - at);
    at = close + 1;
    if (at >= text.size() || !IsBlank(text[at])) {
      *why = "no tag after the cross-reference";
      return std::nullopt;
    }
    while (at < text.size() && IsBlank(text[at])) ++at;
  }
  std::size_t tagStart = at;
  while (at < text.size() && !IsBlank(text[at])) ++at;
  line.tag = text.substr(tagStart, at - tagStart);
  if (line.tag.empty()) {
    *why = "no tag";
    return std::nullopt;
  }
  for (char c : line.tag) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
              (c >= '0' && c <= '9') || c == '_';
    if (!ok) {
      *why = "a tag with characters a tag cannot hold";
      return std::nullopt;
    }
  }
  // One delimiter; the rest of the line is the value, kept as written.
  if (at < text.size()) line.value = text.substr(at + 1);
  return line;
}

// The header's CHAR value, looked for before any value is converted.
std::optional<std::string> HeaderCharset(const std::vector<RawLine>& lines) {
  bool inHeader = false;
  for (const RawLine& raw : lines) {
    std::string why;
    std::optional<ParsedLine> line = ParseLine(raw.text, &why);
    if (!line) continue;
    if (line->level == 0) {
      if (inHeader) break;
      inHeader = line->tag == "HEAD";
      if (!inHeader) break;
      continue;
    }
    if (line->level == 1 && line->tag == "CHAR") {
      std::string_view value = line->value;
      while (!value.empty() && IsBlank(value.back())) value.remove_suffix(1);
      return std::string(value);
    }
  }
  return std::nullopt;
}

bool IsValidUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    if (!platform::DecodeUtf8(bytes, &i)) return false;
  }
  return true;
}

std::string ToUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// A sex or a pointer is one word: a CONT or CONC under it is a stray line of
// the exporting program, and joining it would spoil the value.
bool TakesOneWord(std::string_view tag) {
  return tag == "SEX" || tag == "FAMC" || tag == "FAMS" || tag == "HUSB" ||
         tag == "WIFE" || tag == "CHIL";
}

}  // namespace

const GedcomNode* GedcomNode::Child(std::string_view childTag) const {
  for (const GedcomNode& child : children) {
    if (child.tag == childTag) return &child;
  }
  return nullptr;
}

platform::Result<GedcomFile> ReadGedcom(std::string_view bytes) {
  if (bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') ||
                            (bytes[0] == '\xFE' && bytes[1] == '\xFF'))) {
    return platform::Status::InvalidArgument(
        "the file is in UTF-16, which is not read; save it as UTF-8");
  }
  GedcomFile file;
  bool byteOrderMark = bytes.substr(0, 3) == "\xEF\xBB\xBF";
  if (byteOrderMark) bytes.remove_prefix(3);
  std::vector<RawLine> lines = SplitLines(bytes);

  std::optional<std::string> declared = HeaderCharset(lines);
  if (byteOrderMark) {
    file.charset = Charset::kUtf8;
  } else if (declared) {
    std::optional<Charset> named = CharsetNamed(*declared);
    if (named) {
      file.charset = *named;
    } else {
      file.charset = IsValidUtf8(bytes) ? Charset::kUtf8 : Charset::kAnsi;
      file.warnings.push_back(
          "character set \"" + *declared + "\" is not known; read as " +
          (file.charset == Charset::kUtf8 ? "UTF-8" : "ANSI"));
    }
  } else {
    // Without a CHAR line the file is ANSEL by rule, but a file that is
    // valid UTF-8 with letters beyond ASCII was surely written as UTF-8.
    bool ascii = true;
    for (char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    file.charset =
        !ascii && IsValidUtf8(bytes) ? Charset::kUtf8 : Charset::kAnsel;
  }

  // Open nodes from level 0 down to the line last read.
  std::vector<GedcomNode*> open;
  for (const RawLine& raw : lines) {
    std::string why;
    std::optional<ParsedLine> line = ParseLine(raw.text, &why);
    if (!line) {
      file.warnings.push_back("line " + std::to_string(raw.number) + ": " +
                              why + "; skipped");
      continue;
    }
    if (line->level > static_cast<int>(open.size())) {
      file.warnings.push_back("line " + std::to_string(raw.number) +
                              ": level " + std::to_string(line->level) +
                              " does not follow the line before; skipped");
      continue;
    }
    std::string tag = ToUpper(line->tag);
    std::string value = ToCp437(line->value, file.charset);
    open.resize(static_cast<std::size_t>(line->level));
    if ((tag == "CONC" || tag == "CONT") && !open.empty()) {
      GedcomNode* parent = open.back();
      if (TakesOneWord(parent->tag)) {
        file.warnings.push_back(
            "line " + std::to_string(raw.number) + ": " + tag +
            " cannot continue the one-word value of " + parent->tag +
            " (line " + std::to_string(parent->lineNumber) + "); ignored");
        continue;
      }
      if (tag == "CONT") parent->value += ' ';
      parent->value += value;
      continue;  // a continuation opens no level of its own
    }
    GedcomNode node;
    node.level = line->level;
    node.lineNumber = raw.number;
    node.xref = std::string(line->xref);
    node.tag = std::move(tag);
    node.value = std::move(value);
    std::vector<GedcomNode>& siblings =
        open.empty() ? file.records : open.back()->children;
    siblings.push_back(std::move(node));
    open.push_back(&siblings.back());
  }
  return file;
}

}  // namespace gedcom
