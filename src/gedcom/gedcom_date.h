// GEDCOM date values as the database stores them.
#ifndef ORVANT_GEDCOM_GEDCOM_DATE_H_
#define ORVANT_GEDCOM_GEDCOM_DATE_H_

#include <optional>
#include <string_view>

#include "paf/records.h"

namespace gedcom {

/// The stored form of a GEDCOM DATE value: "[day] [month] year" with
/// ABT, EST or CAL (about), BEF (before) or AFT (after) in front; a range
/// (BET d1 AND d2, FROM d1 TO d2) stores d1, "TO d" stores d; INT d (phrase)
/// stores d; a dual year (1731/32) stores its later year (1732). A year
/// above 4095, more than a stored date's twelve bits hold, stores year 0
/// and is given in *yearLeftOut (0 otherwise) when it is asked for, a year
/// of more than four digits too. Gregorian and Julian
/// dates are read, with the calendar escape of GEDCOM 5.5.1 (@#DJULIAN@)
/// or the word of GEDCOM 7 (JULIAN) in front of each date; a date phrase in
/// parentheses alone, a B.C. date, another calendar or a text that is not a
/// date gives nullopt (no date is stored).
std::optional<paf::EncodedDate> ParseGedcomDate(std::string_view value,
                                                int* yearLeftOut = nullptr);

/// A stored date as GEDCOM would write it ("ABT 3 MAR 1850", "BEF 1900"),
/// empty for a date of zeros; "SEE NOTE" stands in for month code 13.
std::string FormatStoredDate(const paf::EncodedDate& date);

}  // namespace gedcom

#endif  // ORVANT_GEDCOM_GEDCOM_DATE_H_
