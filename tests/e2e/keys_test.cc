// Every key the program knows, sent as a terminal sends it, through curses
// and the key decoder to the key code the program sees.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/e2e/pty_program.h"

namespace e2e {
namespace {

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
      {"Up", 18432},       {"Down", 20480},      {"Left", 19200},
      {"Right", 19712},    {"Home", 18176},      {"End", 20224},
      {"PageUp", 18688},   {"PageDown", 20736},  {"Insert", 20992},
      {"Delete", 21248},   {"F1", 15104},        {"F2", 15360},
      {"F3", 15616},       {"F4", 15872},        {"F5", 16128},
      {"F9", 17152},       {"F10", 17408},       {"Tab", 9},
      {"ShiftTab", 3840},  {"Enter", 13},        {"Backspace", 8},
      {"CtrlLeft", 29440}, {"CtrlRight", 29696}, {"CtrlEnd", 29952},
      {"Ctrl+A", 1},       {"Ctrl+C", 3},        {"Ctrl+S", 19},
      {"Ctrl+Z", 26},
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
  const std::pair<const char*, int> cases[] = {
      {"a", 97},          {"Y", 89},          {"\b", 8},
      {"é", 130},         {"│", 179},         {"\033OA", 18432},  // SS3 Up
      {"\033[1~", 18176}, {"\033[4~", 20224}, {"\033[11~", 15104},
  };
  // clang-format on
  for (const auto& [bytes, code] : cases) {
    program_.Type(bytes);
    EXPECT_TRUE(Shows(code)) << bytes;
  }
  // A character code page 437 lacks, and a sequence of a key the program has
  // no use for (Shift+F1), are no key at all: nothing of them arrives.
  program_.Type("€");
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
