// Everything the program gets from the outside world, built once in main and
// borrowed by everyone else. Tests build one from the fakes in tests/support.
#ifndef ORVANT_PLATFORM_PLATFORM_H_
#define ORVANT_PLATFORM_PLATFORM_H_

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/program_end.h"
#include "platform/sound.h"

namespace platform {

struct Platform {
  Console& console;
  Keyboard& keyboard;
  Sound& sound;
  Clock& clock;
  FileSystem& files;
  Printer& printer;
  ProgramEnd& end;
};

}  // namespace platform

#endif  // ORVANT_PLATFORM_PLATFORM_H_
