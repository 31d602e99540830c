#include "platform/host_text.h"

#include "platform/cp437.h"

namespace platform {
namespace {

// Only bytes that code page 437 cannot give back are ever marked: DEL and
// every byte from 128 on.
bool Carried(std::string_view text, std::size_t mark) {
  return mark + 1 < text.size() &&
         static_cast<unsigned char>(text[mark + 1]) >= 0x7F;
}

// Calls take(run, false) for each run of code page 437 bytes and
// take(run, true) for each run of marked host bytes, in order. A mark that
// carries no such byte is a NUL of the first kind.
template <typename Take>
void ForEachRun(std::string_view text, Take take) {
  std::size_t index = 0;
  while (index < text.size()) {
    if (text[index] == kHostByteMark && Carried(text, index)) {
      std::string run;
      while (index < text.size() && text[index] == kHostByteMark &&
             Carried(text, index)) {
        run.push_back(text[index + 1]);
        index += 2;
      }
      take(run, /*marked=*/true);
    } else {
      std::size_t stop = index + 1;
      while (stop < text.size() &&
             !(text[stop] == kHostByteMark && Carried(text, stop))) {
        ++stop;
      }
      take(text.substr(index, stop - index), /*marked=*/false);
      index = stop;
    }
  }
}

}  // namespace

std::string HostToProgramText(std::string_view host) {
  std::string out;
  out.reserve(host.size());
  std::size_t index = 0;
  while (index < host.size()) {
    const std::size_t begin = index;
    (void)DecodeUtf8(host, &index);
    const std::string_view character = host.substr(begin, index - begin);
    const std::string byte = Utf8ToCp437(character, kHostByteMark);
    if (byte.size() == 1 && byte[0] != kHostByteMark &&
        Cp437ToUtf8(byte) == character) {
      out += byte;
      continue;
    }
    for (char c : character) {
      out.push_back(kHostByteMark);
      out.push_back(c);
    }
  }
  return out;
}

std::string ProgramToHostText(std::string_view text) {
  std::string out;
  ForEachRun(text, [&](std::string_view run, bool marked) {
    out += marked ? std::string(run) : Cp437ToUtf8(run);
  });
  return out;
}

std::string ProgramTextForScreen(std::string_view text) {
  std::string out;
  ForEachRun(text, [&](std::string_view run, bool marked) {
    out += marked ? Utf8ToCp437(run) : std::string(run);
  });
  return out;
}

}  // namespace platform
