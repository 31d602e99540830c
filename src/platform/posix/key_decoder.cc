/*
 * Turns terminal input into the program's key codes by three routes: an escape sequence, a curses
 * key number or a single character. One table serves the first two, searched by bytes or indexed
 * by number. SequenceContinues tells whether the bytes gathered so far still lack their end. An
 * empty optional means that no key code fits.
 */
#include "platform/posix/key_decoder.h"

#include <curses.h>

#include <array>

#include "platform/cp437.h"

namespace platform::posix {
namespace {

// clang-format off
constexpr std::array<KeySequence, 49> kSequences = {{
    {"\033[A", keys::kUp},          {"\033OA", keys::kUp},
    {"\033[B", keys::kDown},        {"\033OB", keys::kDown},
    {"\033[C", keys::kRight},       {"\033OC", keys::kRight},
    {"\033[D", keys::kLeft},        {"\033OD", keys::kLeft},
    {"\033[H", keys::kHome},        {"\033OH", keys::kHome},
    {"\033[1~", keys::kHome},       {"\033[7~", keys::kHome},
    {"\033[F", keys::kEnd},         {"\033OF", keys::kEnd},
    {"\033[4~", keys::kEnd},        {"\033[8~", keys::kEnd},
    {"\033[2~", keys::kInsert},     {"\033[3~", keys::kDelete},
    {"\033[5~", keys::kPageUp},     {"\033[6~", keys::kPageDown},
    {"\033OP", keys::kF1},          {"\033OQ", keys::kF2},
    {"\033OR", keys::kF3},          {"\033OS", keys::kF4},
    {"\033[11~", keys::kF1},        {"\033[12~", keys::kF2},
    {"\033[13~", keys::kF3},        {"\033[14~", keys::kF4},
    {"\033[[A", keys::kF1},         {"\033[[B", keys::kF2},
    {"\033[[C", keys::kF3},         {"\033[[D", keys::kF4},
    {"\033[[E", keys::kF5},         {"\033[15~", keys::kF5},
    {"\033[17~", keys::kF6},        {"\033[18~", keys::kF7},
    {"\033[19~", keys::kF8},        {"\033[20~", keys::kF9},
    {"\033[21~", keys::kF10},       {"\033[Z", keys::kShiftTab},
    {"\033[1;5D", keys::kCtrlLeft}, {"\033[1;5C", keys::kCtrlRight},
    {"\033[1;5F", keys::kCtrlEnd},  {"\033[4;5~", keys::kCtrlEnd},
    // rxvt's forms of the Ctrl keys.
    {"\033Od", keys::kCtrlLeft},    {"\033[5D", keys::kCtrlLeft},
    {"\033Oc", keys::kCtrlRight},   {"\033[5C", keys::kCtrlRight},
    {"\033[8^", keys::kCtrlEnd},
}};
// clang-format on

}  // namespace

std::span<const KeySequence> KnownSequences() { return kSequences; }

// Only a whole sequence matches, its leading Esc included; a mere beginning such as "\033[1" gives
// nothing.
std::optional<KeyCode> DecodeSequence(std::string_view bytes) {
  for (const auto& sequence : kSequences) {
    if (sequence.bytes == bytes) return sequence.code;
  }
  return std::nullopt;
}

std::optional<KeyCode> DecodeCursesKey(int cursesKey) {
  // A taught key's number is kFirstTaughtKey plus its place in kSequences, so the keys must be
  // taught in the table's order: kFirstTaughtKey + 2 is the third entry, kDown.
  if (cursesKey >= kFirstTaughtKey &&
      cursesKey < kFirstTaughtKey + static_cast<int>(kSequences.size())) {
    return kSequences[static_cast<std::size_t>(cursesKey - kFirstTaughtKey)]
        .code;
  }
  for (int n = 1; n <= 10; ++n) {
    if (cursesKey == KEY_F(n)) {
      // F1 to F10 have consecutive scan codes, 256 apart as key codes: n = 3 gives kF1 + 512,
      // which is kF3.
      return static_cast<KeyCode>(keys::kF1 + (n - 1) * 256);
    }
  }
  // clang-format off
  switch (cursesKey) {
    case KEY_UP: return keys::kUp;
    case KEY_DOWN: return keys::kDown;
    case KEY_LEFT: return keys::kLeft;
    case KEY_RIGHT: return keys::kRight;
    case KEY_HOME:
    case KEY_A1: return keys::kHome;
    case KEY_END:
    case KEY_C1: return keys::kEnd;
    case KEY_PPAGE:
    case KEY_A3: return keys::kPageUp;
    case KEY_NPAGE:
    case KEY_C3: return keys::kPageDown;
    case KEY_IC: return keys::kInsert;
    case KEY_DC: return keys::kDelete;
    case KEY_BTAB: return keys::kShiftTab;
    case KEY_BACKSPACE: return keys::kBackspace;
    case KEY_ENTER: return keys::kEnter;
    default: return std::nullopt;
      // clang-format on
  }
}

std::optional<KeyCode> DecodeCharacter(char32_t character) {
  if (character == 127) return keys::kBackspace;
  // Zero would read as kNone, no key waiting.
  if (character == 0) return std::nullopt;
  // Control characters must leave here, since IsTypedCharacter below refuses everything under
  // 0x20.
  if (character < 32) return static_cast<KeyCode>(character);
  const auto code = static_cast<KeyCode>(character);
  if (!keys::IsTypedCharacter(code)) return std::nullopt;
  return code;
}

// Takes the bytes after the Esc, without it. Empty text gives false, so a lone Esc is not held
// open here.
bool SequenceContinues(std::string_view afterEscape) {
  if (afterEscape.empty()) return false;
  if (afterEscape[0] == 'O') return afterEscape.size() < 2;
  if (afterEscape[0] != '[') return false;
  // This test must precede the general rule, where the second "[" (0x5B) would count as a final
  // byte and cut "[[A" short.
  if (afterEscape.size() == 1) return true;
  // The Linux console's function keys: "[[" and one letter.
  if (afterEscape[1] == '[') return afterEscape.size() < 3;
  unsigned char last = static_cast<unsigned char>(afterEscape.back());
  // "[1;5" ends in "5" (0x35), so more follows; "[1;5D" ends in "D" (0x44) and is complete.
  return last < 0x40 || last > 0x7E;  // parameters until the final byte
}

}  // namespace platform::posix
