#include "platform/posix/terminal_session.h"

#include <curses.h>
#include <signal.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <exception>

#include "platform/posix/key_decoder.h"

namespace platform::posix {
namespace {

// Esc must answer at once; the bytes of a sequence come within this time.
constexpr int kEscapeDelayMs = 25;

// What the signal handler needs, prepared while curses starts.
struct RestoreRecord {
  volatile sig_atomic_t active = 0;
  char reset[512] = {};
  std::size_t resetLength = 0;
  termios modes{};
  bool haveModes = false;
  SCREEN* screen = nullptr;
};
RestoreRecord restoreRecord;

constexpr int kEndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void AppendCapability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return;
  std::size_t length = std::strlen(value);
  if (restoreRecord.resetLength + length >= sizeof(restoreRecord.reset)) {
    return;
  }
  std::memcpy(restoreRecord.reset + restoreRecord.resetLength, value, length);
  restoreRecord.resetLength += length;
}

void OnSignal(int signal) {
  if (restoreRecord.active) {
    restoreRecord.active = 0;
    std::size_t written = 0;
    while (written < restoreRecord.resetLength) {
      ssize_t n = write(STDOUT_FILENO, restoreRecord.reset + written,
                        restoreRecord.resetLength - written);
      if (n <= 0) break;
      written += static_cast<std::size_t>(n);
    }
    if (restoreRecord.haveModes) {
      tcsetattr(STDIN_FILENO, TCSANOW, &restoreRecord.modes);
    }
  }
  // The handler was installed for one delivery (SA_RESETHAND): raising the
  // signal again now ends the program with its default action.
  raise(signal);
}

std::terminate_handler previousTerminate = nullptr;

void OnTerminate() {
  TerminalSession::Restore();
  if (previousTerminate != nullptr) previousTerminate();
  std::abort();
}

void InstallHandler(int signal, bool onlyOverDefault) {
  struct sigaction old;
  if (sigaction(signal, nullptr, &old) != 0) return;
  if (old.sa_handler == SIG_IGN) return;  // e.g. SIGHUP under nohup
  if (onlyOverDefault && old.sa_handler != SIG_DFL) return;  // a sanitizer's
  struct sigaction action;
  std::memset(&action, 0, sizeof(action));
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  sigaction(signal, &action, nullptr);
}

// Every key reaches the program as it is typed, with the sequences of the
// keys it knows.
void SetKeyModes() {
  raw();  // Ctrl+C, Ctrl+S, Ctrl+Z are keys (codes 3, 19, 26)
  noecho();
  nonl();  // Enter is 13
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  // Teach curses the common sequences the terminal description may lack.
  auto sequences = KnownSequences();
  for (std::size_t i = 0; i < sequences.size(); ++i) {
    std::string bytes(sequences[i].bytes);
    define_key(bytes.c_str(), 0);  // drop a binding terminfo made already
    define_key(bytes.c_str(), kFirstTaughtKey + static_cast<int>(i));
  }
}

// What puts the terminal back as it was, kept ready for a signal handler.
void RecordResetSequence() {
  restoreRecord.resetLength = 0;
  AppendCapability("sgr0");
  AppendCapability("cnorm");
  AppendCapability("Se");  // the terminal's own cursor shape again
  AppendCapability("rmkx");
  AppendCapability("rmcup");
}

}  // namespace

TerminalSession::TerminalSession() {
  if (restoreRecord.active) {
    error_ = "the terminal is in use already";
    return;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error_ = "the interactive program needs a terminal";
    return;
  }
  restoreRecord.haveModes = tcgetattr(STDIN_FILENO, &restoreRecord.modes) == 0;
  restoreRecord.screen = newterm(nullptr, stdout, stdin);
  if (restoreRecord.screen == nullptr) {
    const char* term = std::getenv("TERM");
    error_ = std::string("cannot use the terminal of type ") +
             (term != nullptr ? term : "(none: TERM is not set)");
    return;
  }
  set_term(restoreRecord.screen);
  // Without cursor addressing there is no screen to draw on: such a
  // terminal (TERM=dumb) is refused like one curses does not know.
  char* address = tigetstr(const_cast<char*>("cup"));
  if (address == nullptr || address == reinterpret_cast<char*>(-1)) {
    endwin();
    delscreen(restoreRecord.screen);
    restoreRecord.screen = nullptr;
    if (restoreRecord.haveModes) {
      tcsetattr(STDIN_FILENO, TCSANOW, &restoreRecord.modes);
    }
    const char* term = std::getenv("TERM");
    error_ = std::string("cannot use the terminal of type ") +
             (term != nullptr ? term : "(none)") +
             ": it cannot move the cursor";
    return;
  }
  SetKeyModes();
  RecordResetSequence();

  static bool atExitRegistered = false;
  if (!atExitRegistered) {
    std::atexit([] { TerminalSession::Restore(); });
    atExitRegistered = true;
  }
  previousTerminate = std::set_terminate(OnTerminate);
  for (int signal : kEndSignals) InstallHandler(signal, false);
  for (int signal : kCrashSignals) InstallHandler(signal, true);
  restoreRecord.active = 1;
  ok_ = true;
}

TerminalSession::~TerminalSession() {
  if (ok_) Restore();
}

void TerminalSession::Restore() {
  if (!restoreRecord.active) return;
  restoreRecord.active = 0;
  endwin();
  fflush(stdout);
  if (restoreRecord.haveModes) {
    tcsetattr(STDIN_FILENO, TCSANOW, &restoreRecord.modes);
  }
}

}  // namespace platform::posix
