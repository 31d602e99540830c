/*
 * Runs a program on a pseudo-terminal and feeds what it writes to a libvterm emulator, so tests
 * can check the screen. Start sets up the emulator first, then the terminal pair, then the child,
 * and must come before calls that type or read. ReadOutput is the single place where output
 * enters: it appends the bytes to output_ and hands them to libvterm, which updates the screen and
 * calls back into PtyCallbacks. No thread reads in the background, so the screen stands still
 * unless a pump or wait method runs. CheckExited reaps the child and sets child_ to -1, which the
 * other methods take as "not running".
 */
#include "tests/e2e/pty_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/cp437.h"

extern char** environ;

namespace e2e {
namespace {

// curses colours 0-7 count red, green, yellow, blue...; the text palette
// counts blue, green, cyan, red...; the mapping is its own inverse.
int PaletteFromCurses(int curses) {
  // The low three bits pick the hue and bit 8, the bright half, is carried over: 9 gives kBase[1]
  // + 8 = 12, and 12 gives 9 again.
  static constexpr int kBase[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kBase[curses & 7] + (curses & 8);
}

// Turns a key name into the bytes an xterm sends: the table first, then the "Ctrl+" rule. An
// unknown name fails the test but does not stop it; the empty result makes Press write nothing.
std::string KeyBytes(std::string_view key) {
  // clang-format off
  static const std::pair<std::string_view, std::string_view> kKeys[] = {
      {"Enter", "\r"},          {"Esc", "\033"},
      {"Tab", "\t"},            {"ShiftTab", "\033[Z"},
      {"Backspace", "\177"},    {"Up", "\033[A"},
      {"Down", "\033[B"},       {"Right", "\033[C"},
      {"Left", "\033[D"},       {"Home", "\033[H"},
      {"End", "\033[F"},        {"PageUp", "\033[5~"},
      {"PageDown", "\033[6~"},  {"Insert", "\033[2~"},
      {"Delete", "\033[3~"},    {"F1", "\033OP"},
      {"F2", "\033OQ"},         {"F3", "\033OR"},
      {"F4", "\033OS"},         {"F5", "\033[15~"},
      {"F6", "\033[17~"},       {"F7", "\033[18~"},
      {"F8", "\033[19~"},       {"F9", "\033[20~"},
      {"F10", "\033[21~"},      {"CtrlLeft", "\033[1;5D"},
      {"CtrlRight", "\033[1;5C"}, {"CtrlEnd", "\033[1;5F"},
  };
  // clang-format on
  for (const auto& [name, bytes] : kKeys) {
    if (name == key) return std::string(bytes);
  }
  // The size test admits exactly one character after "Ctrl+". Case does not matter: "Ctrl+c"
  // becomes 'C', and 'C' - 'A' + 1 is byte 3.
  if (key.size() == 6 && key.substr(0, 5) == "Ctrl+") {
    char letter = key[5];
    if (letter >= 'a' && letter <= 'z') letter = letter - 'a' + 'A';
    if (letter >= 'A' && letter <= 'Z') {
      return std::string(1, static_cast<char>(letter - 'A' + 1));
    }
  }
  ADD_FAILURE() << "no such key: " << key;
  return "";
}

}  // namespace

// The functions libvterm calls back, with `user` being the PtyProgram that Start registered. They
// run inside libvterm calls such as the vterm_input_write in ReadOutput, so the fields they set
// are current once that call returns. PtyProgram befriends this struct so that they can reach its
// private members.
struct PtyCallbacks {
  static int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
    auto* program = static_cast<PtyProgram*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) {
      program->cursorVisible_ = value->boolean != 0;
    } else if (prop == VTERM_PROP_ALTSCREEN) {
      program->alternateScreen_ = value->boolean != 0;
    } else if (prop == VTERM_PROP_CURSORSHAPE) {
      program->cursorShape_ =
          value->number == VTERM_PROP_CURSORSHAPE_BLOCK
              ? PtyProgram::CursorShape::kBlock
          : value->number == VTERM_PROP_CURSORSHAPE_UNDERLINE
              ? PtyProgram::CursorShape::kUnderline
              : PtyProgram::CursorShape::kBar;
    }
    // Nonzero tells libvterm the property was accepted; on zero it would not store the new value.
    return 1;
  }
  static void Output(const char* bytes, size_t length, void* user) {
    // Answers of the terminal (to a status query) go back to the program.
    auto* program = static_cast<PtyProgram*>(user);
    // There is no master side yet while Start resets the emulator, and none after CloseTerminal;
    // an answer made then is dropped.
    if (program->master_ >= 0) {
      ssize_t ignored = write(program->master_, bytes, length);
      (void)ignored;
    }
  }
};

std::string OrvantExecutable() {
  if (const char* path = std::getenv("ORVANT_EXECUTABLE")) return path;
  return ORVANT_EXECUTABLE_PATH;
}

std::string KeyEchoExecutable() { return ORVANT_KEY_ECHO_PATH; }

PtyProgram::PtyProgram() = default;

PtyProgram::~PtyProgram() {
  // A child already reaped has child_ == -1 and is skipped, so a process that has since received
  // the same number is not killed. SIGKILL cannot be caught or ignored, so the blocking waitpid
  // ends and leaves no zombie.
  if (child_ > 0) {
    kill(child_, SIGKILL);
    int status;
    waitpid(child_, &status, 0);
  }
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
  if (terminal_ != nullptr) vterm_free(terminal_);
}

namespace {

// The child's environment: this process's own, with the terminal and the
// UTF-8 locale the harness sets, and then the test's own variables, each
// replacing one of the same name.
std::vector<std::string> ChildEnvironment(
    const std::vector<std::string>& environment) {
  std::vector<std::string> env;
  std::vector<std::string> overrides = {"TERM=xterm-256color", "LANG=C.UTF-8",
                                        "LC_ALL=C.UTF-8"};
  for (const std::string& given : environment) {
    // A variable given by the test replaces the harness's own.
    const std::string_view name =
        std::string_view(given).substr(0, given.find('='));
    // Given "LANG=C", this drops "LANG=C.UTF-8" before the new entry is added. An earlier entry of
    // the test's own with the same name goes too, so the last one wins.
    std::erase_if(overrides, [&](const std::string& o) {
      return std::string_view(o).substr(0, o.find('=')) == name;
    });
    overrides.push_back(given);
  }
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string_view text = *entry;
    std::string_view name = text.substr(0, text.find('='));
    bool replaced = false;
    for (const auto& o : overrides) {
      // Whole names are compared, so an override of LANG leaves an inherited LANGUAGE alone.
      if (std::string_view(o).substr(0, o.find('=')) == name) replaced = true;
    }
    if (!replaced) env.emplace_back(text);
  }
  env.insert(env.end(), overrides.begin(), overrides.end());
  return env;
}

}  // namespace

::testing::AssertionResult PtyProgram::Start(
    const std::vector<std::string>& arguments,
    const std::vector<std::string>& environment, int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  terminal_ = vterm_new(rows, columns);
  vterm_set_utf8(terminal_, 1);
  vterm_output_set_callback(terminal_, &PtyCallbacks::Output, this);
  screen_ = vterm_obtain_screen(terminal_);
  // Static because libvterm keeps the pointer, not a copy. The slots go by position, and the
  // fourth is the one for terminal properties.
  static const VTermScreenCallbacks callbacks = {
      nullptr, nullptr, nullptr, &PtyCallbacks::SetTermProp,
      nullptr, nullptr, nullptr, nullptr};
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  // Without this libvterm refuses the switch to the alternate screen, and alternateScreen_ would
  // stay false.
  vterm_screen_enable_altscreen(screen_, 1);
  // The screen must be reset before its first use. The reset also reports the starting properties
  // through SetTermProp.
  vterm_screen_reset(screen_, 1);

  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    return ::testing::AssertionFailure() << "openpty: " << std::strerror(errno);
  }
  // The child must not keep the master side open across execve, or CloseTerminal would not hang up
  // the terminal. The copies dup2 makes in the child do not inherit the flag, so its standard
  // streams stay open.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);

  // Everything the child needs is made before fork.
  std::string executable =
      executable_.empty() ? OrvantExecutable() : executable_;
  std::vector<std::string> argv = {executable};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<std::string> env = ChildEnvironment(environment);
  std::vector<char*> argvPointers, envPointers;
  // These arrays point into the strings of argv and env, so neither vector may change from here
  // until execve.
  for (auto& a : argv) argvPointers.push_back(a.data());
  argvPointers.push_back(nullptr);
  for (auto& e : env) envPointers.push_back(e.data());
  envPointers.push_back(nullptr);

  child_ = fork();
  if (child_ < 0) {
    return ::testing::AssertionFailure() << "fork: " << std::strerror(errno);
  }
  if (child_ == 0) {
    // The order matters: a process can take a controlling terminal only as leader of a session
    // that has none, which setsid makes it. Through that terminal SIGWINCH and SIGHUP reach the
    // program.
    setsid();
    ioctl(slave_, TIOCSCTTY, 0);
    dup2(slave_, STDIN_FILENO);
    dup2(slave_, STDOUT_FILENO);
    dup2(slave_, STDERR_FILENO);
    execve(executable.c_str(), argvPointers.data(), envPointers.data());
    // Reached when execve fails. _exit skips the exit handlers and stdio buffers copied from the
    // test process. The parent's Start still succeeds, so a wrong path shows up later as exit
    // status 127 from WaitExit.
    _exit(127);
  }
  return ::testing::AssertionSuccess();
}

// A write may take part of the bytes, so the loop goes on with the rest, and an interrupted one is
// repeated. Another error, such as writing after CloseTerminal, fails the test and drops what is
// left.
void PtyProgram::Type(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      ADD_FAILURE() << "write to the terminal: " << std::strerror(errno);
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void PtyProgram::Press(std::string_view key) { Type(KeyBytes(key)); }

// Waits up to `wait` for output and takes at most one buffer of it; false means that nothing was
// read, be it for timeout, error or end. After CloseTerminal, poll skips the negative descriptor
// and just sleeps out the time, so the loops that call this do not spin.
bool PtyProgram::ReadOutput(milliseconds wait) {
  pollfd descriptor{master_, POLLIN, 0};
  if (poll(&descriptor, 1, static_cast<int>(wait.count())) <= 0) return false;
  char buffer[8192];
  ssize_t n = read(master_, buffer, sizeof(buffer));
  if (n <= 0) return false;
  output_.append(buffer, static_cast<std::size_t>(n));
  vterm_input_write(terminal_, buffer, static_cast<std::size_t>(n));
  return true;
}

// Asks without blocking whether the child has ended, and records its status once. With no child,
// or one already reaped, it returns true at once.
bool PtyProgram::CheckExited() {
  if (child_ <= 0) return true;
  int status = 0;
  if (waitpid(child_, &status, WNOHANG) != child_) return false;
  child_ = -1;
  // A child ended by SIGKILL (9) gives 137, as a shell reports it.
  exitStatus_ =
      WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
  // The last output may still lie in the terminal after the program is gone; it is read here so
  // that the screen and output_ are complete.
  while (ReadOutput(milliseconds(0))) {
  }
  return true;
}

void PtyProgram::Pump(milliseconds duration) {
  auto end = std::chrono::steady_clock::now() + duration;
  while (std::chrono::steady_clock::now() < end) {
    ReadOutput(milliseconds(10));
  }
}

bool PtyProgram::PumpUntil(const std::function<bool()>& done,
                           milliseconds timeout) {
  auto end = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    // The cast cuts off fractions, so less than a millisecond left counts as timed out. The whole
    // remainder can be waited for at once, since ReadOutput returns as soon as output arrives.
    auto left = std::chrono::duration_cast<milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    ReadOutput(left);
  }
  return true;
}

::testing::AssertionResult PtyProgram::WaitForText(int row, int column,
                                                   std::string_view utf8,
                                                   milliseconds timeout) {
  auto end = std::chrono::steady_clock::now() + timeout;
  while (true) {
    // The row's letters from `column` on, a wide letter counted in both its
    // cells.
    const std::vector<std::string> cells = RowCells(row);
    std::string text;
    // Columns count from 1 and cells from 0: column 38 starts at cells[37]. A column below 1 is
    // taken as 1.
    for (std::size_t c = static_cast<std::size_t>(std::max(column, 1) - 1);
         c < cells.size(); ++c) {
      text += cells[c];
    }
    const std::size_t offset = 0;
    // The text must begin exactly at that cell; one further along the row does not match. This
    // comes before the clock is looked at, so even a zero timeout checks the screen once.
    if (text.compare(offset, utf8.size(), utf8) == 0) {
      return ::testing::AssertionSuccess();
    }
    if (std::chrono::steady_clock::now() >= end) {
      return ::testing::AssertionFailure()
             << "\"" << utf8 << "\" did not show at row " << row << ", column "
             << column << " within " << timeout.count() << " ms; the screen:\n"
             << ScreenDump();
    }
    // A quiet spell is the moment to see whether the program has ended, which also reads its last
    // output. The wait goes on even then, until the text shows or time runs out.
    if (!ReadOutput(milliseconds(20))) CheckExited();
  }
}

::testing::AssertionResult PtyProgram::WaitForTextAnywhere(
    std::string_view utf8, milliseconds timeout) {
  auto end = std::chrono::steady_clock::now() + timeout;
  while (true) {
    for (int row = 1; row <= rows_; ++row) {
      if (Row(row).find(utf8) != std::string::npos) {
        return ::testing::AssertionSuccess();
      }
    }
    if (std::chrono::steady_clock::now() >= end) {
      return ::testing::AssertionFailure()
             << "\"" << utf8 << "\" did not show within " << timeout.count()
             << " ms; the screen:\n"
             << ScreenDump();
    }
    if (!ReadOutput(milliseconds(20))) CheckExited();
  }
}

std::vector<std::string> PtyProgram::RowCells(int row) const {
  std::vector<std::string> cells(static_cast<std::size_t>(columns_));
  for (int column = 0; column < columns_; ++column) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column}, &cell);
    std::string& text = cells[static_cast<std::size_t>(column)];
    // libvterm marks the right half of a wide letter with -1. Its string stays empty, so an index
    // into the result remains a screen column while Row shows the letter once.
    if (cell.chars[0] == static_cast<std::uint32_t>(-1))
      continue;  // right half
    if (cell.chars[0] == 0) {
      // A blank cell: the terminal writes nothing past its first place.
      text = " ";
      continue;
    }
    platform::AppendUtf8(cell.chars[0], &text);
    // The combining marks the terminal joined to the letter.
    for (int i = 1; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
      platform::AppendUtf8(cell.chars[i], &text);
    }
  }
  return cells;
}

std::string PtyProgram::Row(int row) const {
  std::string text;
  for (const std::string& cell : RowCells(row)) text += cell;
  return text;
}

std::string PtyProgram::ScreenDump() const {
  std::string dump;
  for (int row = 1; row <= rows_; ++row) {
    std::string number = std::to_string(row);
    if (number.size() < 2) number.insert(0, " ");
    dump += number + "|" + Row(row) + "|\n";
  }
  return dump;
}

long PtyProgram::ContextSwitches() const {
  std::ifstream status("/proc/" + std::to_string(child_) + "/status");
  std::string line;
  long switches = 0;
  while (std::getline(status, line)) {
    // rfind with position 0 tests for a prefix. Both counters are added up; once the child is
    // reaped there is no such file and the sum is 0.
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
        line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
      switches += std::stol(line.substr(line.find(':') + 1));
    }
  }
  return switches;
}

std::pair<int, int> PtyProgram::CellColours(int row, int column) const {
  VTermScreenCell cell;
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  VTermState* state = vterm_obtain_state(terminal_);
  auto palette = [&](VTermColor colour, bool foreground) {
    // Defaults are tested first, since a default colour also carries an ordinary colour value and
    // could pass for a palette entry. -2 stands for a colour outside the sixteen.
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour)
                   : VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
      return -1;
    }
    if (VTERM_COLOR_IS_INDEXED(&colour)) {
      return colour.indexed.idx < 16 ? PaletteFromCurses(colour.indexed.idx)
                                     : -2;
    }
    // A colour given as RGB is matched against the emulator's sixteen entries, and the first equal
    // one gives the number.
    for (int index = 0; index < 16; ++index) {
      VTermColor entry;
      vterm_state_get_palette_color(state, index, &entry);
      vterm_state_convert_color_to_rgb(state, &entry);
      if (entry.rgb.red == colour.rgb.red &&
          entry.rgb.green == colour.rgb.green &&
          entry.rgb.blue == colour.rgb.blue) {
        return PaletteFromCurses(index);
      }
    }
    return -2;
  };
  int foreground = palette(cell.fg, true);
  int background = palette(cell.bg, false);
  // libvterm reports reverse video as an attribute beside unswapped colours. Curses colours 7 on 4
  // become 7 and 1, and reversed the result is {1, 7}, as seen on the screen.
  if (cell.attrs.reverse) std::swap(foreground, background);
  return {foreground, background};
}

std::pair<int, int> PtyProgram::Cursor() const {
  VTermPos position;
  vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &position);
  return {position.row + 1, position.col + 1};
}

void PtyProgram::Resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  // The emulator changes size before the program is told, so what the program redraws on SIGWINCH
  // meets a screen of the new size.
  vterm_set_size(terminal_, rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);
}

void PtyProgram::Signal(int signal) {
  // The guard matters: kill with -1 would signal all the processes this user may signal.
  if (child_ > 0) kill(child_, signal);
}

void PtyProgram::CloseTerminal() {
  if (master_ >= 0) close(master_);
  // Keeps the destructor from closing the number again, when it might belong to another file.
  master_ = -1;
}

std::optional<int> PtyProgram::WaitExit(milliseconds timeout) {
  auto end = std::chrono::steady_clock::now() + timeout;
  while (!CheckExited()) {
    if (std::chrono::steady_clock::now() >= end) return std::nullopt;
    // Output must be taken while waiting: a program blocked on a full terminal buffer would never
    // reach its end.
    ReadOutput(milliseconds(20));
  }
  return exitStatus_;
}

termios PtyProgram::TerminalModes() const {
  termios modes{};
  // The slave side is held open by this object, so the modes can be read even after the program
  // has ended, for instance to see whether it restored them.
  tcgetattr(slave_, &modes);
  return modes;
}

}  // namespace e2e
