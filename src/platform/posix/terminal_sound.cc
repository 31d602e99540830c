#include "platform/posix/terminal_sound.h"

#include <curses.h>

namespace platform::posix {

void TerminalSound::Bell() { beep(); }

// A terminal has no tone generator; its bell stands for any tone.
void TerminalSound::Tone(int, int) { beep(); }

}  // namespace platform::posix
