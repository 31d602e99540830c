// Stored dates: the year for display, and the encoding of a typed date text.
#ifndef ORVANT_PAF_DATE_H_
#define ORVANT_PAF_DATE_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "paf/records.h"

namespace paf {

/// The months of stored dates as typed and shown, January first.
inline constexpr std::array<std::string_view, 12> kMonthWords = {
    "JAN", "FEB", "MAR", "APR", "MAY", "JUN",
    "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

/// The year of a stored date in decimal digits (no blank, no sign), or the
/// empty text when the year is 0 (EncodedDate::year).
std::string DateYearText(const EncodedDate& date);
/// The same for a date-shaped 4-byte field (a marriage's eventDate).
std::string DateYearText(const std::array<std::uint8_t, kDateSize>& bytes);

/// Encodes a date text as typed ("12 JAN 1900", "ABT 3 mar 1850", "1900",
/// "JAN 1900", "SEE NOTE"), so it can be compared byte for byte with the
/// stored dates. Never fails: a part the text does not give is 0 (year,
/// month, day), the qualifier is plain without BEF/ABT/AFT, and a number too
/// large for its field gives 0 in that field. Byte 3 is 0. The year as
/// typed, past what the date's twelve bits hold too, goes to *typedYear
/// when it is asked for (0 for none).
EncodedDate EncodeDateText(std::string_view text, int* typedYear = nullptr);

/// The signed 16-bit number of a text of binary digits: right-aligned in 16
/// places (a longer text keeps its last 16), each "1" sets its bit, any other
/// character leaves it clear; the first of the 16 places is the sign bit.
std::int16_t BitsToNumber(std::string_view bits);

}  // namespace paf

#endif  // ORVANT_PAF_DATE_H_
