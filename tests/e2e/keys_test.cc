// Every key the program knows, sent as a terminal sends it, through curses
// and the key decoder to the key code the program sees.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/keyboard.h"
#include "tests/e2e/pty_program.h"

namespace e2e {
namespace {

namespace keys = platform::keys;

class KeysTest : public ::testing::Test {
 protected:
  void StartEcho(const std::vector<std::string>& arguments = {}) {
    program_.UseExecutable(KeyEchoExecutable());
    ASSERT_TRUE(program_.Start(arguments));
    ASSERT_TRUE(program_.WaitForText(1, 1, "Ready ("));
  }
  // The next key shown must be `code`.
  ::testing::AssertionResult Shows(int code) {
    ++keys_;
    return program_.WaitForText(
        1, 1,
        "Key " + std::to_string(code) + " #" + std::to_string(keys_) + " ",
        milliseconds(3000));
  }

  PtyProgram program_;
  int keys_ = 0;
};

TEST_F(KeysTest, NamedKeysGiveTheirCodes) {
  StartEcho();
  // clang-format off
  const std::pair<const char*, int> cases[] = {
      {"Up", keys::kUp},             {"Down", keys::kDown},
      {"Left", keys::kLeft},         {"Right", keys::kRight},
      {"Home", keys::kHome},         {"End", keys::kEnd},
      {"PageUp", keys::kPageUp},     {"PageDown", keys::kPageDown},
      {"Insert", keys::kInsert},     {"Delete", keys::kDelete},
      {"F1", keys::kF1},             {"F2", keys::kF2},
      {"F3", keys::kF3},             {"F4", keys::kF4},
      {"F5", keys::kF5},             {"F9", keys::kF9},
      {"F10", keys::kF10},           {"Tab", 9},
      {"ShiftTab", keys::kShiftTab}, {"Enter", 13},
      {"Backspace", 8},              {"CtrlLeft", keys::kCtrlLeft},
      {"CtrlRight", keys::kCtrlRight}, {"CtrlEnd", keys::kCtrlEnd},
      {"Ctrl+A", 1},                 {"Ctrl+C", 3},
      {"Ctrl+S", 19},                {"Ctrl+Z", 26},
  };
  // clang-format on
  for (const auto& [key, code] : cases) {
    program_.Press(key);
    EXPECT_TRUE(Shows(code)) << key;
  }
}

TEST_F(KeysTest, TypedCharactersAndOtherSequences) {
  StartEcho();
  // clang-format off
  // A typed character is its Unicode code point, whether code page 437 has
  // it or not.
  const std::pair<const char*, int> cases[] = {
      {"a", 97},           {"Y", 89},                {"\b", 8},
      {"é", 0xE9},         {"│", 0x2502},            {"€", 0x20AC},
      {"Ł", 0x141},        {"山", 0x5C71},            {"Σ", 0x3A3},
      {"\033OA", keys::kUp},  // SS3 Up
      {"\033[1~", keys::kHome}, {"\033[4~", keys::kEnd}, {"\033[11~", keys::kF1},
  };
  // clang-format on
  for (const auto& [bytes, code] : cases) {
    program_.Type(bytes);
    EXPECT_TRUE(Shows(code)) << bytes;
  }
  // A sequence of a key the program has no use for (Shift+F1) is no key at
  // all: nothing of it arrives.
  program_.Type("\033[1;2P");
  program_.Type("z");
  EXPECT_TRUE(Shows('z'));
  // Alt with a key comes as two keys, Esc and then the key (the screen may
  // skip showing the first).
  program_.Type("\033x");
  ++keys_;
  EXPECT_TRUE(Shows('x'));
}

TEST_F(KeysTest, EscAnswersAtOnce) {
  StartEcho();
  auto pressed = std::chrono::steady_clock::now();
  program_.Press("Esc");
  ASSERT_TRUE(Shows(27));
  EXPECT_LT(std::chrono::steady_clock::now() - pressed, milliseconds(500));
}

// A program waiting for a key is not woken until one comes: no polling
// with a time-out, no timer.
TEST_F(KeysTest, WaitingForAKeyWakesForNothingElse) {
  StartEcho();
  program_.Pump(milliseconds(200));  // the first screen goes out
  long before = program_.ContextSwitches();
  program_.Pump(milliseconds(1500));
  long woken = program_.ContextSwitches() - before;
  EXPECT_LE(woken, 1) << "wake-ups in 1.5 s: " << woken;
  auto pressed = std::chrono::steady_clock::now();
  program_.Type("k");
  EXPECT_TRUE(Shows('k'));  // and a key still comes through at once
  EXPECT_LT(std::chrono::steady_clock::now() - pressed, milliseconds(500));
}

}  // namespace
}  // namespace e2e
