// Letters and the cells they take on the screen.
//
// The screen is a grid of cells. A letter, as a reader counts letters, is a
// grapheme cluster: a base character with the combining marks that follow
// it (or another sequence Unicode keeps together, as a Hangul syllable of
// jamo). Most letters take one cell; an East Asian wide letter (a CJK
// ideograph, a kana, a full-width form) takes two. Code page 437 text has
// one letter a byte, each one cell wide, so its rules are the bytes'
// own. Grapheme breaks and widths come from utf8proc's tables.
//
// Every shortening of a name to its field goes through here, so a name is
// never cut inside a letter and never overruns its field by half a wide
// letter.
#ifndef ORVANT_PLATFORM_TEXT_CELLS_H_
#define ORVANT_PLATFORM_TEXT_CELLS_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/cp437.h"

namespace platform {

/// One letter of a text: `length` bytes from where it starts, `width`
/// cells on the screen (1 or 2).
struct Letter {
  std::size_t length = 1;
  int width = 1;
};

/// The letter of UTF-8 `text` that starts at byte `at` (below its size).
/// A byte of no well-formed sequence is a letter of its own, as is each
/// control character; both take one cell. A letter whose first character
/// takes no cell of its own (a combining mark at the start of a text, a
/// zero-width sign) takes one.
Letter NextUtf8Letter(std::string_view text, std::size_t at);

/// The letter of `text` that starts at byte `at`, in `encoding`.
inline Letter NextLetter(std::string_view text, std::size_t at,
                         TextEncoding encoding) {
  return encoding == TextEncoding::kCp437 ? Letter{} : NextUtf8Letter(text, at);
}

/// The byte where the letter before byte `at` starts (0 when `at` is 0);
/// `at` must be where a letter starts.
std::size_t PreviousLetterStart(std::string_view text, std::size_t at,
                                TextEncoding encoding);

/// How many cells the whole text takes.
int DisplayWidth(std::string_view text, TextEncoding encoding);

/// How many letters the text has.
std::size_t LetterCount(std::string_view text, TextEncoding encoding);

/// The longest start of `text` whose letters take at most `columns` cells:
/// its length in bytes, and in *width the cells it takes (which is one less
/// than `columns` when the next letter is a wide one that would overrun).
std::size_t FitToColumns(std::string_view text, TextEncoding encoding,
                         int columns, int* width = nullptr);

/// `text` shortened by display width to at most `columns` cells, never
/// inside a letter; a wide letter that would overrun the last cell is
/// replaced by a blank there, so a text longer than its field fills it.
std::string ShortenToColumns(std::string_view text, TextEncoding encoding,
                             int columns);

}  // namespace platform

#endif  // ORVANT_PLATFORM_TEXT_CELLS_H_
