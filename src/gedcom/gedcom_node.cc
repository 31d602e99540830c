/*
 * Looks up a direct child by following the sibling links from firstChild; deeper lines are not
 * searched.
 */
#include "gedcom/gedcom_node.h"

namespace gedcom {
const GedcomNode* GedcomNode::Child(Tag childTag) const {
  for (const GedcomNode* child = firstChild; child != nullptr;
       child = child->nextSibling) {
    if (child->id == childTag) return child;
  }
  return nullptr;
}

}  // namespace gedcom
