#include "platform/posix/terminal_keyboard.h"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

#include "platform/posix/key_decoder.h"

namespace platform::posix {
namespace {

constexpr auto kRedrawInterval = std::chrono::milliseconds(40);
// Bytes of one escape sequence follow each other at once; a gap this long
// ends the sequence.
constexpr int kSequenceGapMs = 10;

// True when the terminal on standard input has hung up or is gone.
bool TerminalGone() {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  int ready = poll(&input, 1, 0);
  if (ready < 0) return false;
  return (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

bool TooSmall() { return LINES < kScreenRows || COLS < kScreenColumns; }

}  // namespace

// While the terminal is too small the screen cannot be seen, so a key must
// not act on it ("0" would end the program from a menu the user cannot
// read). The key only makes the keyboard ask the terminal its size again,
// in case a resize went unannounced.
bool TerminalKeyboard::SwallowedWhileTooSmall() {
  if (!TooSmall()) return false;
  TookUnseenResize();
  Present();
  return true;
}

// Curses learns of a resize when the signal cuts its wait for a key
// short; one that comes before the wait begins (while the screen is being
// written, say) would go unseen until the next key. So the terminal is
// asked its size before each wait; true when it had changed.
bool TerminalKeyboard::TookUnseenResize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 ||
      size.ws_col == 0 || (size.ws_row == LINES && size.ws_col == COLS)) {
    return false;
  }
  if (resize_term(size.ws_row, size.ws_col) == ERR) return false;
  console_.Invalidate();
  return true;
}

TerminalKeyboard::TerminalKeyboard(NcursesConsole& console, ProgramEnd& end)
    : console_(console), end_(end) {}

void TerminalKeyboard::Present() {
  console_.Flush();
  lastPresent_ = std::chrono::steady_clock::now();
}

TerminalKeyboard::Outcome TerminalKeyboard::ReadOnce(int timeoutMs,
                                                     KeyCode* key) {
  timeout(timeoutMs);
  wint_t character = 0;
  int kind = get_wch(&character);
  if (kind == ERR) {
    // A timed read fails when no key came. A blocking one fails when a
    // signal came in or the terminal is gone; many failures in a row count
    // as gone too, so a lost terminal can never make a busy loop.
    bool blocking = timeoutMs < 0;
    if (TerminalGone() || (blocking && ++failedReads_ >= 100)) end_.End(1, "");
    return Outcome::kNothing;
  }
  failedReads_ = 0;
  if (kind == KEY_CODE_YES) {
    if (character == KEY_RESIZE) {
      console_.Invalidate();
      Present();
      return Outcome::kUnusable;
    }
    auto code = DecodeCursesKey(static_cast<int>(character));
    if (!code) return Outcome::kUnusable;
    *key = *code;
    return Outcome::kKey;
  }
  if (character == 27) {
    *key = FinishEscape();
    return *key == keys::kNone ? Outcome::kUnusable : Outcome::kKey;
  }
  auto code = DecodeCharacter(static_cast<char32_t>(character));
  if (!code) return Outcome::kUnusable;
  *key = *code;
  return Outcome::kKey;
}

// Curses hands over Esc alone when it did not recognise what followed: a
// real Esc, or a sequence it does not know (whose bytes must not arrive as
// typed characters), or Alt with a key.
KeyCode TerminalKeyboard::FinishEscape() {
  std::string after;
  while (true) {
    timeout(after.empty() ? 0 : kSequenceGapMs);
    wint_t character = 0;
    int kind = get_wch(&character);
    if (kind == ERR) break;
    if (kind == KEY_CODE_YES || character > 127) {
      unget_wch(static_cast<wchar_t>(character));  // not part of a sequence
      break;
    }
    after.push_back(static_cast<char>(character));
    if (after.size() == 1 && after[0] != '[' && after[0] != 'O') {
      // Alt with a key: Esc now, the key next.
      unget_wch(static_cast<wchar_t>(character));
      return keys::kEsc;
    }
    if (!SequenceContinues(after) || after.size() > 16) break;
  }
  if (after.empty()) return keys::kEsc;
  auto code = DecodeSequence("\033" + after);
  return code ? *code : keys::kNone;
}

// Only a running report polls, to be stopped by a key; it must not wait.
// Its screen changes all the time, so what it wrote is shown at most every
// kRedrawInterval rather than at every poll; the wait for the next key
// (WaitKey) shows the rest at once.
KeyCode TerminalKeyboard::PollKey() {
  if (std::chrono::steady_clock::now() - lastPresent_ >= kRedrawInterval) {
    Present();
  }
  while (true) {
    KeyCode key = keys::kNone;
    switch (ReadOnce(0, &key)) {
      case Outcome::kKey:
        if (SwallowedWhileTooSmall()) return keys::kNone;
        return key;
      case Outcome::kNothing:
        return keys::kNone;
      case Outcome::kUnusable:
        break;
    }
  }
}

KeyCode TerminalKeyboard::WaitKey() {
  while (true) {
    Present();
    if (TookUnseenResize()) Present();
    KeyCode key = keys::kNone;
    if (ReadOnce(-1, &key) == Outcome::kKey && !SwallowedWhileTooSmall()) {
      return key;
    }
  }
}

}  // namespace platform::posix
