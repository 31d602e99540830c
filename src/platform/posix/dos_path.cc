#include "platform/posix/dos_path.h"

#include "platform/ascii_case.h"
#include "platform/cp437.h"
#include "platform/host_text.h"

namespace platform::posix {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

char32_t FoldCodePoint(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
  // Latin-1 capitals U+00C0-U+00DE pair with U+00E0-U+00FE; U+00D7 is the
  // multiplication sign and has no small form.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  return c;
}

// The folded code points of a name; a byte that is not UTF-8 stands for
// itself, offset past the code point range so it never equals a character.
std::u32string FoldedCodePoints(std::string_view utf8) {
  std::u32string out;
  std::size_t index = 0;
  while (index < utf8.size()) {
    std::size_t before = index;
    auto cp = DecodeUtf8(utf8, &index);
    if (cp) {
      out.push_back(FoldCodePoint(*cp));
    } else {
      out.push_back(0x110000 + static_cast<unsigned char>(utf8[before]));
    }
  }
  return out;
}

bool Match(std::u32string_view pattern, std::u32string_view name) {
  // Iterative matching with one back-track point for the last "*".
  std::size_t p = 0, n = 0;
  std::size_t starAt = std::u32string_view::npos, starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == U'*') {
      starAt = p++;
      starName = n;
    } else if (starAt != std::u32string_view::npos) {
      p = starAt + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == U'*') ++p;
  return p == pattern.size();
}

}  // namespace

std::string HostPath::Joined() const {
  std::string path = start;
  for (const auto& name : names) {
    if (path.empty() || path.back() != '/') path.push_back('/');
    path += name;
  }
  return path;
}

Result<HostPath> MapDosPath(std::string_view cp437, const DriveMap& drives,
                            const std::string& currentDirectory) {
  HostPath path;
  std::string_view rest = cp437;
  path.trailingSeparator = !rest.empty() && IsSeparator(rest.back());
  if (rest.size() >= 2 && rest[1] == ':') {
    const char letter = platform::UpperAscii(rest[0]);
    auto drive = drives.find(letter);
    if (letter < 'A' || letter > 'Z' || drive == drives.end()) {
      return Status::NotReady("Drive " + std::string(1, rest[0]) +
                              ": is not ready");
    }
    path.start = drive->second.empty() ? "/" : drive->second;
    rest.remove_prefix(2);
    // A drive's own current directory is its root here, so "A:NAME" and
    // "A:\NAME" name the same file.
    while (!rest.empty() && IsSeparator(rest.front())) rest.remove_prefix(1);
    path.driveRoot = rest.empty();
  } else if (!rest.empty() && IsSeparator(rest.front())) {
    path.start = "/";
  } else if (!currentDirectory.empty() && currentDirectory.front() == '/') {
    // A relative text goes on from the current directory's own names, so
    // "..\X" and "../data" reach above it, as in any shell.
    path.start = "/";
    std::size_t at = 1;
    while (at < currentDirectory.size()) {
      std::size_t end = currentDirectory.find('/', at);
      if (end == std::string::npos) end = currentDirectory.size();
      if (end > at) path.names.push_back(currentDirectory.substr(at, end - at));
      at = end + 1;
    }
  } else {
    path.start = currentDirectory.empty() ? "." : currentDirectory;
  }

  std::size_t begin = 0;
  while (begin <= rest.size()) {
    std::size_t end = begin;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    std::string_view name = rest.substr(begin, end - begin);
    if (name == "..") {
      if (!path.names.empty()) path.names.pop_back();
    } else if (!name.empty() && name != ".") {
      std::string host = ProgramToHostText(name);
      if (host.find('\0') != std::string::npos) {
        return Status::InvalidArgument(std::string(cp437) +
                                       ": a path cannot hold a NUL byte");
      }
      path.names.push_back(std::move(host));
    }
    begin = end + 1;
  }
  return path;
}

Result<std::string> HostToDosPath(std::string_view hostPath) {
  std::string out;
  std::size_t index = 0;
  while (index < hostPath.size()) {
    auto cp = DecodeUtf8(hostPath, &index);
    if (!cp) {
      return Status::InvalidArgument(std::string(hostPath) +
                                     ": the name is not UTF-8");
    }
    if (*cp == '/') {
      out.push_back('\\');
    } else if (*cp < 32) {
      out.push_back(static_cast<char>(*cp));
    } else if (auto byte = UnicodeToCp437(*cp)) {
      out.push_back(static_cast<char>(*byte));
    } else {
      return Status::InvalidArgument(std::string(hostPath) +
                                     ": the name has a character code page "
                                     "437 lacks");
    }
  }
  return out;
}

std::string FoldCase(std::string_view utf8) {
  std::string out;
  for (char32_t c : FoldedCodePoints(utf8)) {
    if (c >= 0x110000) {
      out.push_back(static_cast<char>(c - 0x110000));
    } else {
      AppendUtf8(c, &out);
    }
  }
  return out;
}

bool HasWildcards(std::string_view pattern) {
  return pattern.find_first_of("*?") != std::string_view::npos;
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  std::u32string p = FoldedCodePoints(pattern);
  std::u32string n = FoldedCodePoints(name);
  if (Match(p, n)) return true;
  // "NAME.*" also matches "NAME", as DOS wildcards do: a name without an
  // extension has an empty one, which "*" matches.
  if (p.size() >= 2 && p.substr(p.size() - 2) == U".*" &&
      n.find(U'.') == std::u32string::npos) {
    return Match(std::u32string_view(p).substr(0, p.size() - 2), n);
  }
  return false;
}

}  // namespace platform::posix
