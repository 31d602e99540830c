/*
 * Checks the key decoder against fixed tables, with no terminal or curses session needed: the KEY_
 * values are plain constants from the curses header. The tests follow the ways a key can arrive: a
 * whole escape sequence, a curses code, a typed character, and a sequence read byte by byte
 * because curses did not know it. The tests share no state, so they can run in any order.
 */
#include "platform/posix/key_decoder.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace platform::posix {
namespace {

struct SequenceCase {
  const char* bytes;
  KeyCode code;
};

// Several spellings lead to one key, since terminals differ: Home comes as ESC [ H or ESC [ 1 ~,
// and Ctrl+Left as ESC [ 1 ; 5 D or ESC O d.
TEST(KeyDecoderTest, EscapeSequencesOfCommonTerminals) {
  // clang-format off
  const SequenceCase cases[] = {
      {"\033[A", keys::kUp},          {"\033OB", keys::kDown},
      {"\033[D", keys::kLeft},        {"\033OC", keys::kRight},
      {"\033[H", keys::kHome},        {"\033[1~", keys::kHome},
      {"\033OF", keys::kEnd},         {"\033[4~", keys::kEnd},
      {"\033[5~", keys::kPageUp},     {"\033[6~", keys::kPageDown},
      {"\033[2~", keys::kInsert},     {"\033[3~", keys::kDelete},
      {"\033OP", keys::kF1},          {"\033[[A", keys::kF1},
      {"\033[12~", keys::kF2},        {"\033OR", keys::kF3},
      {"\033[15~", keys::kF5},        {"\033[17~", keys::kF6},
      {"\033[21~", keys::kF10},       {"\033[Z", keys::kShiftTab},
      {"\033[1;5D", keys::kCtrlLeft}, {"\033Od", keys::kCtrlLeft},
      {"\033[1;5C", keys::kCtrlRight}, {"\033[1;5F", keys::kCtrlEnd},
      {"\033[8^", keys::kCtrlEnd},
  };
  // clang-format on
  for (const auto& c : cases) {
    auto code = DecodeSequence(c.bytes);
    // The message skips the ESC byte, so a failure prints "[A" rather than moving the cursor of
    // the terminal that shows the log.
    ASSERT_TRUE(code.has_value()) << std::string(c.bytes + 1);
    EXPECT_EQ(*code, c.code) << std::string(c.bytes + 1);
  }
  EXPECT_FALSE(DecodeSequence("\033[24~").has_value());  // F12: no use
  // A lone ESC is the Esc key, which goes through DecodeCharacter as 27.
  EXPECT_FALSE(DecodeSequence("\033").has_value());
}

TEST(KeyDecoderTest, TaughtSequencesAreDistinctAndDecodeBack) {
  std::set<std::string_view> seen;
  auto sequences = KnownSequences();
  for (std::size_t i = 0; i < sequences.size(); ++i) {
    // insert gives false for bytes already in the set, so the index printed is that of the later
    // duplicate.
    EXPECT_TRUE(seen.insert(sequences[i].bytes).second) << i;
    // Entry 3, for example, is taught as 0x5003 and must come back as the code of entry 3. An
    // empty optional compares unequal, so a missing key fails here without being dereferenced.
    EXPECT_EQ(DecodeCursesKey(kFirstTaughtKey + static_cast<int>(i)),
              sequences[i].code);
  }
  // With an overlap, one number could mean both a taught sequence and a key of curses itself.
  EXPECT_GT(kFirstTaughtKey, KEY_MAX);
}

TEST(KeyDecoderTest, CursesKeys) {
  // clang-format off
  const std::pair<int, KeyCode> cases[] = {
      {KEY_UP, keys::kUp},          {KEY_DOWN, keys::kDown},
      {KEY_LEFT, keys::kLeft},      {KEY_RIGHT, keys::kRight},
      {KEY_HOME, keys::kHome},      {KEY_END, keys::kEnd},
      {KEY_PPAGE, keys::kPageUp},   {KEY_NPAGE, keys::kPageDown},
      {KEY_IC, keys::kInsert},      {KEY_DC, keys::kDelete},
      {KEY_BTAB, keys::kShiftTab},  {KEY_BACKSPACE, keys::kBackspace},
      {KEY_ENTER, keys::kEnter},    {KEY_F(1), keys::kF1},
      {KEY_F(2), keys::kF2},        {KEY_F(3), keys::kF3},
      {KEY_F(10), keys::kF10},      {KEY_A1, keys::kHome},
      {KEY_C3, keys::kPageDown},
  };
  // clang-format on
  for (const auto& [curses, code] : cases) {
    EXPECT_EQ(DecodeCursesKey(curses), code) << curses;
  }
  // F11 lies directly after the mapped F10, so this catches a function-key range that runs one too
  // far.
  EXPECT_FALSE(DecodeCursesKey(KEY_F(11)).has_value());
  EXPECT_FALSE(DecodeCursesKey(KEY_MOUSE).has_value());
}

TEST(KeyDecoderTest, TypedCharacters) {
  // clang-format off
  const std::pair<char32_t, KeyCode> cases[] = {
      {U'a', 97},     {U'Y', 89},      {U' ', 32},
      {8, 8},         {127, 8},        // Backspace either way
      {9, 9},         {13, 13},        {27, 27},
      {1, 1},         {26, 26},        // Ctrl+A, Ctrl+Z
      {U'é', 0xE9},   {U'Ñ', 0xD1},    {U'│', 0x2502},
      {U'☺', 0x263A}, {U'€', 0x20AC},  {U'ł', 0x142},
      {U'山', 0x5C71}, {0x301, 0x301},  {0x1F600, 0x1F600},
  };
  // clang-format on
  for (const auto& [character, code] : cases) {
    // The table's 0x1F600 does not fit in 16 bits, so a narrower key code would fail here.
    EXPECT_EQ(DecodeCharacter(character), code)
        << static_cast<unsigned>(character);
  }
  // A character is itself whatever code page 437 holds, and never an
  // extended key: a CJK ideograph in their range stays a letter.
  EXPECT_NE(DecodeCharacter(U'倀'), platform::keys::kDown);
  // C1 controls and surrogates are no key at all.
  EXPECT_FALSE(DecodeCharacter(0x85).has_value());
  EXPECT_FALSE(DecodeCharacter(0xD800).has_value());
  // Zero must give an empty result, not a key whose code is 0.
  EXPECT_FALSE(DecodeCharacter(0).has_value());
}

TEST(KeyDecoderTest, UnrecognisedSequencesAreReadToTheirEnd) {
  EXPECT_TRUE(SequenceContinues("["));
  EXPECT_TRUE(SequenceContinues("[1;2"));
  EXPECT_FALSE(SequenceContinues("[1;2P"));  // Shift+F1: complete
  EXPECT_TRUE(SequenceContinues("O"));
  EXPECT_FALSE(SequenceContinues("Ox"));
  // A second "[" would by its value end a CSI sequence, but the Linux console sends F1 as ESC [ [
  // A; stopping early would leave the "A" to be read as a typed letter.
  EXPECT_TRUE(SequenceContinues("[["));
  EXPECT_FALSE(SequenceContinues("[[F"));
  EXPECT_FALSE(SequenceContinues("x"));  // Alt+x: not a sequence
  // With nothing after ESC the answer is false, so a reader needs the first byte before it asks.
  EXPECT_FALSE(SequenceContinues(""));
}

}  // namespace
}  // namespace platform::posix
