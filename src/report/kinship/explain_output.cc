/*
 * Puts a worked-out Kinship between persons a and b into words, as text for people or as JSON for
 * scripts. ExplainText and ExplainJson both take the blood relationships, or the adoption ones
 * where there are none by blood, and show at most kShownRelationships of them, relying on the list
 * being in order with the closest first. The text turns to the marriage only when both lists are
 * empty, while the JSON adds it whenever there is one. Names are brought to UTF-8 before they are
 * measured or written.
 */
#include "report/kinship/explain_output.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/cp437.h"
#include "report/text/json_text.h"
#include "report/walk/document_words.h"
#include "report/walk/model_encoding.h"
#include "report/walk/report_lines.h"

namespace report {
namespace {

// GEDCOM text is passed on as it is; text from the other kinds of source is converted from code
// page 437.
std::string InUtf8(const family::FamilyModel& model, std::string text) {
  return model.kind() == family::SourceKind::kGedcom
             ? text
             : platform::Cp437ToUtf8(text, /*keepControls=*/false);
}

// The name is put together in the model's own encoding and converted once, as a whole.
std::string NameOf(const family::FamilyModel& model, std::int32_t rin) {
  std::string name;
  AppendDisplayName(family::NameViewsOf(model, model.person(rin)), &name,
                    EncodingOf(model));
  return InUtf8(model, std::move(name));
}

// "1820-1881" and the like, without the brackets the report puts round it.
std::string YearsOf(const family::FamilyModel& model, std::int32_t rin) {
  std::string years;
  AppendYears(model.person(rin), &years);
  // AppendYears gives a form like " (1820-1881)", 12 characters. Dropping the space and bracket in
  // front and the bracket behind leaves the 9 from place 2. Without years the text is too short
  // and stays as it is.
  if (years.size() >= 3) years = years.substr(2, years.size() - 3);
  return years;
}

// "1,000": the count with a comma between thousands.
std::string ThousandsText(std::uint32_t count) {
  std::string digits = std::to_string(count);
  // Works from the right, so an added comma doesn't move the places still to come: 1234567 becomes
  // 1234,567 and then 1,234,567. Stopping at three digits or fewer keeps a comma from the front of
  // 100.
  for (std::size_t at = digits.size(); at > 3;) {
    at -= 3;
    digits.insert(at, ",");
  }
  return digits;
}

// The code without its " - ".
std::string ShortCode(const std::string& code) {
  // The prefix is three characters long; a code no longer than that is returned unchanged.
  return code.size() > 3 ? code.substr(3) : code;
}

// Columns are counted in characters, not bytes.
std::size_t Width(std::string_view utf8) {
  // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so a two-byte
  // letter such as é counts as one.
  return static_cast<std::size_t>(std::count_if(
      utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Text that is already wide enough is returned whole and not cut.
std::string Padded(std::string text, std::size_t width) {
  const std::size_t have = Width(text);
  if (have < width) text.append(width - have, ' ');
  return text;
}

std::string AncestorText(const family::FamilyModel& model,
                         const BloodRelationship& relationship) {
  // An ancestor of 0 means that no person stands at the head of the family, so there is nobody to
  // look up. AppendRelationship labels this case "Common family".
  if (relationship.ancestor == 0) return "parents not recorded";
  std::string text = PersonText(model, relationship.ancestor);
  if (relationship.ancestorSpouse != 0) {
    text += " and " + PersonText(model, relationship.ancestorSpouse);
  }
  return text;
}

// The two lines side by side, a row per generation below the ancestor.
void AppendLines(const family::FamilyModel& model, std::int32_t a,
                 std::int32_t b, const BloodRelationship& relationship,
                 std::string* out) {
  std::vector<std::string> left, right;
  // Place 0 of each line is its head, which the ancestor line above has already named, so the
  // columns start at place 1.
  for (std::size_t i = 1; i < relationship.lineToA.size(); ++i) {
    left.push_back(PersonText(model, relationship.lineToA[i]));
  }
  for (std::size_t i = 1; i < relationship.lineToB.size(); ++i) {
    right.push_back(PersonText(model, relationship.lineToB[i]));
  }
  if (left.empty() && right.empty()) return;
  std::string leftHead = "Down to " + NameOf(model, a);
  // The left column is as wide as its heading or its longest person, whichever is more, plus a gap
  // of two. A longest entry of 30 characters gives 32, and the right column then starts after 36
  // with the indent.
  std::size_t width = Width(leftHead);
  for (const std::string& text : left) width = std::max(width, Width(text));
  width += 2;
  *out +=
      "    " + Padded(leftHead, width) + "Down to " + NameOf(model, b) + "\n";
  const std::size_t rows = std::max(left.size(), right.size());
  for (std::size_t row = 0; row < rows; ++row) {
    std::string line = "    ";
    // The shorter line gives blanks once it runs out. With three on the left and one on the right,
    // rows two and three have only padding after the left entry, which is trimmed off below.
    line += Padded(row < left.size() ? left[row] : "", width);
    if (row < right.size()) line += right[row];
    while (!line.empty() && line.back() == ' ') line.pop_back();
    *out += line + "\n";
  }
}

// " (by 2 lines)" for a relationship of more than one pair of lines.
std::string LinesText(const BloodRelationship& relationship) {
  if (relationship.lines <= 1) return "";
  // A count above kLinesCounted stands for "at least this many", so the limit is printed and not
  // the count itself.
  if (relationship.lines > kLinesCounted) {
    return " (by more than " + ThousandsText(kLinesCounted) + " lines)";
  }
  return " (by " + ThousandsText(relationship.lines) + " lines)";
}

// Finishes a line the caller has begun, with either a number such as "1. " or "... is the ", so
// the words must come first and without an indent.
void AppendRelationship(const family::FamilyModel& model, std::int32_t a,
                        std::int32_t b, const BloodRelationship& relationship,
                        std::string* out) {
  *out += relationship.words + LinesText(relationship) + " (" +
          ShortCode(relationship.code) + ")\n";
  // With no generation up or down there is no ancestor or line of descent to show, and the heading
  // line is all.
  if (relationship.up == 0 && relationship.down == 0) return;
  *out += relationship.ancestor == 0         ? "  Common family: "
          : relationship.ancestorSpouse != 0 ? "  Common ancestors: "
                                             : "  Common ancestor: ";
  *out += AncestorText(model, relationship) + "\n";
  AppendLines(model, a, b, relationship, out);
}

std::string JsonPerson(const family::FamilyModel& model, std::int32_t rin) {
  std::string out = "{\"rin\": " + std::to_string(rin);
  if (std::string_view xref = model.CrossReference(rin); !xref.empty()) {
    out += ", \"xref\": " + JsonString(xref);
  }
  out += ", \"name\": " + JsonString(NameOf(model, rin));
  out += ", \"years\": " + JsonString(YearsOf(model, rin));
  const char sex = model.person(rin).sex;
  // X is kept apart here; any other value than M, F or X becomes U.
  out += ", \"sex\": " +
         JsonString(sex == 'M'   ? "M"
                    : sex == 'F' ? "F"
                    : sex == 'X' ? "X"
                                 : "U") +
         "}";
  return out;
}

// The persons of a line; a family without partners at its head is left
// out (no person stands for it).
std::string JsonLine(const family::FamilyModel& model,
                     const std::vector<std::int32_t>& line) {
  std::string out = "[";
  // A head of 0 is skipped, so the comma follows what was written: 0, 5, 9 gives persons 5 and 9
  // with one comma between them.
  bool first = true;
  for (const std::int32_t rin : line) {
    if (rin == 0) continue;
    if (!first) out += ", ";
    first = false;
    out += JsonPerson(model, rin);
  }
  return out + "]";
}

std::string JsonRelationship(const family::FamilyModel& model,
                             const BloodRelationship& relationship) {
  std::string out = "{\"words\": " + JsonString(relationship.words);
  out += ", \"code\": " + JsonString(ShortCode(relationship.code));
  out += ", \"up\": " + std::to_string(relationship.up);
  out += ", \"down\": " + std::to_string(relationship.down);
  out += std::string(", \"half\": ") + (relationship.half ? "true" : "false");
  out += ", \"lines\": " + std::to_string(relationship.lines);
  // Written only when the count went over the limit, to tell the reader that "lines" is a lower
  // bound.
  if (relationship.lines > kLinesCounted) out += ", \"linesAtLeast\": true";
  // An ancestor of 0 may go in as it is, since JsonLine drops it and the list comes out empty.
  std::vector<std::int32_t> ancestors{relationship.ancestor};
  if (relationship.ancestorSpouse != 0) {
    ancestors.push_back(relationship.ancestorSpouse);
  }
  out += ", \"ancestors\": " + JsonLine(model, ancestors);
  out += ", \"lineToA\": " + JsonLine(model, relationship.lineToA);
  out += ", \"lineToB\": " + JsonLine(model, relationship.lineToB) + "}";
  return out;
}

}  // namespace

// Gives "12. Name (1820-1881)", or "12. Name" when there are no years. The functions above call
// this before its definition and rely on the header's declaration.
std::string PersonText(const family::FamilyModel& model, std::int32_t rin) {
  std::string text = std::to_string(rin) + ". " + NameOf(model, rin);
  std::string years = YearsOf(model, rin);
  if (!years.empty()) text += " (" + years + ")";
  return text;
}

// Says what b is to a, not the reverse. The cases are tried in order (same person, blood,
// adoption, marriage, none) and the first that fits returns, so a couple who are also related by
// blood get only the blood relationships here.
std::string ExplainText(const family::FamilyModel& model, std::int32_t a,
                        std::int32_t b, const Kinship& kinship) {
  const std::string nameA = PersonText(model, a);
  const std::string nameB = PersonText(model, b);
  std::string out;
  if (a == b) return nameA + " is the same person.\n";
  const std::vector<BloodRelationship>& lines =
      kinship.blood.empty() ? kinship.adoption : kinship.blood;
  if (!lines.empty()) {
    // The sentence in the words people write; the relationships below keep
    // the report's words and codes.
    const BloodRelationship& closest = lines.front();
    // Blood words are made afresh from the generations, the half flag and the sex of b, the one
    // the sentence describes. Adoption keeps the words stored with the relationship.
    const std::string words =
        kinship.blood.empty()
            ? InSentence(closest.words)
            : InSentence(DocumentRelativeWords(
                  closest.up, closest.down, model.person(b).sex, closest.half));
    out += nameB + " is the " + words + " of " + nameA + ".\n";
    if (kinship.blood.empty()) {
      out +=
          "Not related by blood; related through an adopted, foster, "
          "step or sealing link.\n";
    }
    const std::size_t shown = std::min(lines.size(), kShownRelationships);
    // When counting stopped early the size of the list is not the true number of ways, so no
    // number is given.
    if (!kinship.everyCounted) {
      out +=
          "Related in more ways than could be counted; the closest "
          "are shown.\n";
    } else if (lines.size() > 1) {
      out += "Related in " + std::to_string(lines.size()) +
             " ways, the closest first.\n";
    }
    for (std::size_t i = 0; i < shown; ++i) {
      out += "\n" + std::to_string(i + 1) + ". ";
      AppendRelationship(model, a, b, lines[i], &out);
    }
    // Counts what is held but not shown: with a limit of 10, a list of 12 would end in "and 2
    // more".
    if (lines.size() > shown) {
      out += "\nand " + std::to_string(lines.size() - shown) +
             " more relationships.\n";
    }
    return out;
  }
  // The path runs from a to relativeOfA, across the marriage to relativeOfB, and on to b. Each end
  // is explained by a relationship of its own below.
  if (kinship.marriage) {
    const MarriageRelationship& marriage = *kinship.marriage;
    out += nameB + " is the " + InSentence(marriage.words) + " of " + nameA +
           ".\n";
    out += "Not related by blood; related through marriage " +
           std::to_string(marriage.marriage) + " of " +
           PersonText(model, marriage.relativeOfA) + " and " +
           PersonText(model, marriage.relativeOfB) + ".\n";
    // When a is a partner in the marriage there is no step from a to a relative, and this part is
    // left out; the same holds for b below.
    if (marriage.relativeOfA != a) {
      out += "\n" + PersonText(model, marriage.relativeOfA) + " is the ";
      AppendRelationship(model, a, marriage.relativeOfA, marriage.toRelativeOfA,
                         &out);
    }
    if (marriage.relativeOfB != b) {
      out += "\n" + nameB + " is the ";
      // The starting person goes first and the one described second, so here relativeOfB takes the
      // place of a.
      AppendRelationship(model, marriage.relativeOfB, b,
                         marriage.fromRelativeOfB, &out);
    }
    return out;
  }
  return nameB + " is not related to " + nameA + ".\n";
}

std::string ExplainJson(const family::FamilyModel& model, std::int32_t a,
                        std::int32_t b, const Kinship& kinship) {
  std::string out = "{\"a\": " + JsonPerson(model, a);
  out += ", \"b\": " + JsonPerson(model, b);
  // Tested in the same order as in ExplainText, so both outputs name the same kind of
  // relationship.
  const char* related = a == b                      ? "same"
                        : !kinship.blood.empty()    ? "blood"
                        : !kinship.adoption.empty() ? "adoption"
                        : kinship.marriage          ? "marriage"
                                                    : "none";
  out += std::string(", \"related\": \"") + related + "\"";
  const std::vector<BloodRelationship>& lines =
      kinship.blood.empty() ? kinship.adoption : kinship.blood;
  std::string closest;
  // These are the report's own words, which for blood may differ from the sentence ExplainText
  // writes.
  if (!lines.empty()) closest = lines.front().words;
  if (kinship.marriage) closest = kinship.marriage->words;
  if (!closest.empty()) out += ", \"closest\": " + JsonString(closest);
  out += ", \"relationships\": [";
  const std::size_t shown = std::min(lines.size(), kShownRelationships);
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) out += ", ";
    out += JsonRelationship(model, lines[i]);
  }
  // The number shown is at most the size of the list, so this can't go below zero; it is 0 when
  // everything is listed.
  out += "], \"more\": " + std::to_string(lines.size() - shown);
  // Appears only when false, so a reader should take its absence as true.
  if (!kinship.everyCounted) out += ", \"everyCounted\": false";
  if (kinship.marriage) {
    const MarriageRelationship& marriage = *kinship.marriage;
    out += ", \"marriage\": {\"words\": " + JsonString(marriage.words);
    out += ", \"marriage\": " + std::to_string(marriage.marriage);
    out += ", \"relativeOfA\": " + JsonPerson(model, marriage.relativeOfA);
    out += ", \"relativeOfB\": " + JsonPerson(model, marriage.relativeOfB);
    // Both ends are written even when the relative is a or b, unlike in the text, so the marriage
    // object has the same members each time.
    out += ", \"toRelativeOfA\": " +
           JsonRelationship(model, marriage.toRelativeOfA);
    out += ", \"fromRelativeOfB\": " +
           JsonRelationship(model, marriage.fromRelativeOfB) + "}";
  }
  return out + "}\n";
}

}  // namespace report
