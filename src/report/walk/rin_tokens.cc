/*
 * Cuts a text into tokens at separators, marks each as a number or a name, and later resolves it
 * against a family model. Numbers are converted once, while tokenizing; names keep their text
 * until RinOfToken asks the model for them.
 */
#include "report/walk/rin_tokens.h"

#include <charconv>

#include "platform/end_of_file_mark.h"

namespace report {
namespace {

bool IsSeparator(char c) {
  return c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\n';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// `text` must not be empty, as front() is read at once; TokenizeRins passes only runs of at least
// one character.
RinToken Classify(std::string_view text) {
  RinToken token;
  token.text = std::string(text);
  std::string_view digits = text;
  if (digits.front() == '+' || digits.front() == '-') digits.remove_prefix(1);
  if (digits.empty()) return token;
  for (char c : digits) {
    if (!IsDigit(c)) return token;
  }
  token.isNumber = true;
  // from_chars takes a minus sign but no plus sign.
  std::string_view number = text.front() == '+' ? digits : text;
  auto [end, failure] =
      std::from_chars(number.data(), number.data() + number.size(), token.rin);
  // On overflow from_chars leaves rin at 0, which RinOfToken's callers take for nobody;
  // "99999999999" therefore gets -1.
  if (failure != std::errc() || end != number.data() + number.size()) {
    token.rin = -1;
  }
  return token;
}

}  // namespace

std::vector<RinToken> TokenizeRins(std::string_view text) {
  text = platform::BeforeEndOfFileMark(text);
  std::vector<RinToken> tokens;
  std::size_t at = 0;
  while (at < text.size()) {
    if (IsSeparator(text[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < text.size() && !IsSeparator(text[end])) ++end;
    tokens.push_back(Classify(text.substr(at, end - at)));
    at = end;
  }
  return tokens;
}

std::int32_t RinOfToken(const family::FamilyModel& model,
                        const RinToken& token) {
  if (token.isNumber) return token.rin;
  if (model.kind() != family::SourceKind::kGedcom) return 0;
  std::string xref = token.text;
  // The size test keeps a lone "@" from passing as its own opening and closing sign; "I12" is
  // looked up as "@I12@".
  if (xref.size() < 2 || xref.front() != '@' || xref.back() != '@') {
    xref = "@" + xref + "@";
  }
  return model.RinOfCrossReference(xref);
}

std::string NoPersonMessage(family::SourceKind kind, std::string_view token) {
  return kind == family::SourceKind::kGedcom
             ? "\"" + std::string(token) +
                   "\" is neither a RIN nor a cross-reference of the file"
             : "RIN \"" + std::string(token) + "\" is not a number";
}

}  // namespace report
