// DOS text files may end in an end-of-file mark (Ctrl+Z, code 26); what
// follows it is not part of the text.
#ifndef ORVANT_PLATFORM_END_OF_FILE_MARK_H_
#define ORVANT_PLATFORM_END_OF_FILE_MARK_H_

#include <string_view>

namespace platform {

/// `text` up to its first end-of-file mark; all of it when it has none.
constexpr std::string_view BeforeEndOfFileMark(std::string_view text) {
  return text.substr(0, text.find('\x1a'));
}

}  // namespace platform

#endif  // ORVANT_PLATFORM_END_OF_FILE_MARK_H_
