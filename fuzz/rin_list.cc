// A RIN list file and the --report list: one tokenizer, every entry a RIN
// or a skipped entry, in order.
#include "session/rin_list.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_entries.h"
#include "fuzz/fuzz_support.h"
#include "report/walk/rin_tokens.h"

namespace fuzz {

int FuzzRinList(const std::uint8_t* data, std::size_t size) {
  std::string_view text = AsText(data, size);
  // The first two bytes choose the individual count.
  std::int32_t count = 0;
  if (text.size() >= 2) {
    count = static_cast<std::uint8_t>(text[0]) |
            (static_cast<std::uint8_t>(text[1]) & 0x7F) << 8;
    text.remove_prefix(2);
  }
  session::RinList list = session::ParseRinList(text, count);
  for (std::int32_t rin : list.rins) {
    Require(rin >= 1 && rin <= count, "every RIN lies within the count");
  }
  for (std::size_t width : {std::size_t{79}, std::size_t{60}}) {
    std::string message =
        session::SkippedEntriesMessage(list.skipped, count, width);
    Require(message.size() <= width, "the skipped entries fit their line");
  }

  // The list file and --report share one tokenizer: every token is either
  // a RIN of the list or a skipped entry, in the same order.
  std::vector<report::RinToken> tokens = report::TokenizeRins(text);
  Require(tokens.size() == list.rins.size() + list.skipped.size(),
          "every token is reported or named");
  std::size_t rinAt = 0, skippedAt = 0;
  for (const report::RinToken& token : tokens) {
    Require(!token.text.empty() &&
                token.text.find_first_of(" ,\t\r\n") == std::string::npos,
            "a token holds no separator");
    if (token.isNumber && token.rin >= 1 && token.rin <= count) {
      Require(list.rins[rinAt++] == token.rin, "RINs keep their order");
    } else {
      Require(list.skipped[skippedAt++] == token.text,
              "skipped entries keep their text and order");
    }
  }
  return 0;
}

}  // namespace fuzz
