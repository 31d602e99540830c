// Line and number entry at the cursor, over any console and keyboard.
#ifndef ORVANT_PLATFORM_LINE_INPUT_H_
#define ORVANT_PLATFORM_LINE_INPUT_H_

#include <cstdint>
#include <string>

#include "platform/console.h"
#include "platform/keyboard.h"

namespace platform {

/// Reads one line with echo: characters are written at the cursor as typed,
/// Backspace removes the last one, Enter ends the entry (the cursor then goes
/// to the next line). Extended keys and other control keys are ignored.
/// The text comes back as typed, code page 437, without the Enter.
std::string ReadLine(Console& console, Keyboard& keyboard);

/// Writes "? " and reads a whole number from a line. A line that is not a
/// number gets "Redo from start" on its own line and the prompt again; an
/// empty line is 0. Values beyond 32 bits are refused like a non-number.
std::int32_t ReadNumber(Console& console, Keyboard& keyboard);

}  // namespace platform

#endif  // ORVANT_PLATFORM_LINE_INPUT_H_
