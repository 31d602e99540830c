// Sound on a terminal: its bell, for the bell and for every tone.
#ifndef ORVANT_PLATFORM_POSIX_TERMINAL_SOUND_H_
#define ORVANT_PLATFORM_POSIX_TERMINAL_SOUND_H_

#include "platform/sound.h"

namespace platform::posix {

class TerminalSound : public Sound {
 public:
  void Bell() override;
  void Tone(int frequency, int ticks) override;
};

}  // namespace platform::posix

#endif  // ORVANT_PLATFORM_POSIX_TERMINAL_SOUND_H_
