// The sound and the program end of the tests: the sound records what was
// rung, and the program end throws ProgramEnded.
#ifndef ORVANT_TESTS_SUPPORT_RECORDING_DEVICES_H_
#define ORVANT_TESTS_SUPPORT_RECORDING_DEVICES_H_

#include <string>
#include <string_view>
#include <vector>

#include "platform/program_end.h"
#include "platform/sound.h"

namespace testing_support {

class RecordingSound : public platform::Sound {
 public:
  void Bell() override { ++bells; }
  void Tone(int frequency, int ticks) override {
    tones.push_back({frequency, ticks});
  }
  int bells = 0;
  struct Tone_ {
    int frequency;
    int ticks;
  };
  std::vector<Tone_> tones;
  int beeps() const { return bells + static_cast<int>(tones.size()); }
};

struct ProgramEnded {
  int exitStatus;
  std::string message;
};

class FakeProgramEnd : public platform::ProgramEnd {
 public:
  [[noreturn]] void End(int exitStatus, std::string_view message) override {
    throw ProgramEnded{exitStatus, std::string(message)};
  }
};

}  // namespace testing_support

#endif  // ORVANT_TESTS_SUPPORT_RECORDING_DEVICES_H_
