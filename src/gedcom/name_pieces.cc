#include "gedcom/name_pieces.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "platform/ascii_case.h"
#include "platform/unicode_case.h"

namespace gedcom {
namespace {

enum Piece : std::size_t { kPrefix, kGiven, kSurnamePrefix, kSurname, kSuffix };

constexpr std::string_view kBlanks = " \t";
// A piece may list several names parted by commas ("Cmdr., Lt.").
constexpr std::string_view kPieceSeparators = " \t,";
constexpr std::string_view kValueSeparators = " \t,/";

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);
}

// `text` with each "@@" read as "@": a view of `text` itself when it holds
// none, as nearly every text does.
std::string_view Unescaped(std::string_view text, std::string* room) {
  std::size_t at = text.find("@@");
  if (at == std::string_view::npos) return text;
  room->clear();
  while (at != std::string_view::npos) {
    room->append(text.substr(0, at + 1));
    text.remove_prefix(at + 2);
    at = text.find("@@");
  }
  room->append(text);
  return *room;
}

// Calls visit(word, end) for each word of `text`, words parted by any of
// `separators`, `end` where the word ends in `text`, until visit gives
// false; gives false when it did.
template <typename Visit>
bool EachWord(std::string_view text, std::string_view separators, Visit visit) {
  std::size_t at = text.find_first_not_of(separators);
  while (at != std::string_view::npos) {
    const std::size_t end =
        std::min(text.find_first_of(separators, at), text.size());
    if (!visit(text.substr(at, end - at), end)) return false;
    at = text.find_first_not_of(separators, end);
  }
  return true;
}

bool SameWord(std::string_view a, std::string_view b) {
  return platform::EqualIgnoringCaseUtf8(a, b);
}

// True when `word` is one of the words of `text`, in any letter case.
bool HasWord(std::string_view text, std::string_view separators,
             std::string_view word) {
  return !EachWord(text, separators,
                   [word](std::string_view each, std::size_t) {
                     return !SameWord(each, word);
                   });
}

// True when every word of `words` is a word of `text`.
bool AllWordsIn(std::string_view words, std::string_view separators,
                std::string_view text, std::string_view textSeparators) {
  return EachWord(words, separators, [&](std::string_view word, std::size_t) {
    return HasWord(text, textSeparators, word);
  });
}

// The words of a piece joined by one blank each, into *room.
std::string_view JoinedWords(std::string_view piece, std::string* room) {
  room->clear();
  EachWord(piece, kPieceSeparators, [room](std::string_view word, std::size_t) {
    if (!room->empty()) room->push_back(' ');
    // A slash would open a surname in the name's own form.
    for (char c : word) room->push_back(c == '/' ? ' ' : c);
    return true;
  });
  return *room;
}

}  // namespace

bool IsTitleWord(std::string_view word) {
  // The titles a name is written with in English and its neighbours, without
  // their dots; given names that are also titles ("Major") are left out.
  static constexpr std::array<std::string_view, 32> kTitles = {
      "adm",  "brig",  "capt", "cmdr", "cmndr", "col",  "cpl", "dame",
      "dr",   "fr",    "gen",  "hon",  "lady",  "lord", "lt",  "miss",
      "mlle", "mme",   "mr",   "mrs",  "ms",    "msgr", "pfc", "prof",
      "pvt",  "rabbi", "rev",  "revd", "rt",    "sgt",  "sir", "sr"};
  if (!word.empty() && word.back() == '.') word.remove_suffix(1);
  return std::any_of(kTitles.begin(), kTitles.end(),
                     [word](std::string_view title) {
                       return platform::EqualIgnoringAsciiCase(word, title);
                     });
}

void NameReader::Read(std::string_view value, const NamePieces& pieces,
                      MappedPerson* person) {
  const std::array<std::string_view, 5> written = {
      pieces.prefix, pieces.given, pieces.surnamePrefix, pieces.surname,
      pieces.suffix};
  std::array<std::string_view, 5> piece;
  bool anyPiece = false;
  for (std::size_t i = 0; i < piece.size(); ++i) {
    piece[i] = Unescaped(Trim(written[i]), &pieces_[i]);
    anyPiece = anyPiece || !piece[i].empty();
  }
  value = Unescaped(Trim(value), &value_);

  // The value's parts: given names, surname, and the words after it.
  const std::size_t open = value.find('/');
  const std::string_view givenPart = Trim(value.substr(0, open));
  std::string_view surname;
  std::string_view after;
  if (open != std::string_view::npos) {
    const std::string_view rest = value.substr(open + 1);
    const std::size_t close = rest.find('/');
    surname = Trim(rest.substr(0, close));
    if (close != std::string_view::npos) after = Trim(rest.substr(close + 1));
  }
  std::size_t titleEnd = 0;
  EachWord(givenPart, kBlanks, [&](std::string_view word, std::size_t end) {
    if (!IsTitleWord(word) &&
        !HasWord(piece[kPrefix], kPieceSeparators, word)) {
      return false;
    }
    titleEnd = end;
    return true;
  });
  const std::string_view titleWords = givenPart.substr(0, titleEnd);
  const std::string_view givenWords = Trim(givenPart.substr(titleEnd));

  if (!anyPiece && titleEnd == 0) {
    SplitName(value, person, &joined_);
    return;
  }

  // Each piece that holds a word the value does not stands for its part of
  // the value.
  const auto saysMore = [&](Piece which) {
    return !AllWordsIn(piece[which], kPieceSeparators, value, kValueSeparators);
  };
  std::string_view given = givenWords;
  std::string_view prefix = titleWords;
  std::string_view suffix = after;
  std::string_view surnamePrefix;
  if (saysMore(kGiven)) {
    given = JoinedWords(piece[kGiven], &built_);
  } else if (givenWords.empty() && !after.empty() && !piece[kGiven].empty() &&
             AllWordsIn(after, kBlanks, piece[kGiven], kPieceSeparators)) {
    // Surname first, as Hungarian and East Asian names are written.
    given = after;
    suffix = {};
  }
  if (saysMore(kSurname)) surname = piece[kSurname];
  if (saysMore(kPrefix)) prefix = piece[kPrefix];
  if (saysMore(kSurnamePrefix)) surnamePrefix = piece[kSurnamePrefix];
  if (!piece[kSuffix].empty()) suffix = piece[kSuffix];

  SplitName(given, person, &joined_);
  person->surname = surname;
  if (!surnamePrefix.empty() &&
      !AllWordsIn(surnamePrefix, kPieceSeparators, surname, kBlanks)) {
    surname_.assign(surnamePrefix);
    if (!surname.empty()) {
      surname_.push_back(' ');
      surname_.append(surname);
    }
    person->surname = surname_;
  }
  if (prefix.empty() || suffix.empty()) {
    person->title = prefix.empty() ? suffix : prefix;
  } else {
    title_.assign(suffix);
    title_.append(", ");
    title_.append(prefix);
    person->title = title_;
  }
}

}  // namespace gedcom
