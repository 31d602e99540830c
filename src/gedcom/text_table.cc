/*
 * Grows the table by placing its filled slots anew by hash, while the texts stay where they lie.
 */
#include "gedcom/text_table.h"

#include <utility>

namespace gedcom {

void TextTable::Rehash() {
  std::vector<Slot> old = std::move(slots_);
  // The size stays a power of two, which the mask needs.
  slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.number == 0) continue;
    std::size_t i =
        Hash(std::string_view(texts_).substr(slot.offset, slot.length)) & mask;
    while (slots_[i].number != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

}  // namespace gedcom
