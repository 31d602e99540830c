/*
 * Appends name texts and cross-references to two byte strings, each with a list of end offsets,
 * and cuts views from them by number. The order of the adding calls fixes the numbers. Filling
 * comes before reading, since an append can move the bytes under an earlier view.
 */
#include "family/family_model.h"

namespace family {

const Person FamilyModel::kNoPerson{};
const Marriage FamilyModel::kNoMarriage{};

std::int32_t FamilyModel::AddNameText(std::string_view text) {
  // The leading 0 gives the first text a start: adding "Ann" makes the ends {0, 3}, and 2 - 2
  // returns number 0.
  if (nameEnds_.empty()) nameEnds_.push_back(0);
  names_.append(text);
  nameEnds_.push_back(static_cast<std::uint32_t>(names_.size()));
  return static_cast<std::int32_t>(nameEnds_.size() - 2);
}

// A person without one still needs an empty text here, or later RINs would shift.
void FamilyModel::AddCrossReference(std::string_view xref) {
  if (xrefEnds_.empty()) xrefEnds_.push_back(0);
  xrefs_.append(xref);
  xrefEnds_.push_back(static_cast<std::uint32_t>(xrefs_.size()));
}

void FamilyModel::ReserveCrossReferences(std::size_t persons,
                                         std::size_t bytes) {
  xrefEnds_.reserve(persons + 1);
  xrefs_.reserve(bytes);
}

std::string_view FamilyModel::CrossReference(std::int32_t rin) const {
  // The list holds one end more than there are texts, so its size is the first RIN out of range.
  if (rin < 1 || static_cast<std::size_t>(rin) >= xrefEnds_.size()) return {};
  const std::uint32_t start = xrefEnds_[static_cast<std::size_t>(rin) - 1];
  const std::uint32_t end = xrefEnds_[static_cast<std::size_t>(rin)];
  return std::string_view(xrefs_.data() + start, end - start);
}

paf::NameViews NameViewsOf(const FamilyModel& model, const Person& person) {
  paf::NameViews views{model.NameText(person.surnameName),
                       model.NameText(person.given1Name),
                       model.NameText(person.given2Name),
                       model.NameText(person.given3Name), std::nullopt};
  // Number 0 leaves the title nullopt, which stays distinct from a title whose text is empty.
  if (person.titleName != 0) views.title = model.NameText(person.titleName);
  return views;
}

paf::NameTexts NameTextsOf(const FamilyModel& model, const Person& person) {
  const paf::NameViews views = NameViewsOf(model, person);
  paf::NameTexts texts{std::string(views.surname), std::string(views.given1),
                       std::string(views.given2), std::string(views.given3),
                       std::nullopt};
  if (views.title) texts.title = std::string(*views.title);
  return texts;
}

}  // namespace family
