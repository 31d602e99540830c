#include "search/form_layout.h"

namespace search {

namespace {
using K = FieldKind;
using V = RecordValue;
}  // namespace

// Each field starts one blank after its label. Up and Down move between the
// rows of the form by column: from the left half to the left half, from the
// right half to the right half, wrapping from the burial places to the top.
const std::array<FormField, kFieldCount> kFormFields = {{
    {"Surname:", {3, 10}, 17, K::kName, V::kSurname, 0, 25, 4},
    {"Given1:", {3, 36}, 17, K::kName, V::kGiven1, 0, 26, 5},
    {"Sex:", {3, 59}, 1, K::kSex, V::kSex, 0, 26, 6},
    {"Given2:", {4, 9}, 17, K::kName, V::kGiven2, 0, 1, 7},
    {"Given3:", {4, 36}, 17, K::kName, V::kGiven3, 0, 2, 7},
    {"Title:", {4, 61}, 17, K::kName, V::kTitle, 0, 3, 7},
    {"Birth date:", {6, 13}, 17, K::kDate, V::kBirth, 0, 4, 8},
    {"Place1:", {7, 9}, 17, K::kName, V::kBirth, 1, 7, 10},
    {"Place2:", {7, 44}, 17, K::kName, V::kBirth, 2, 7, 11},
    {"Place3:", {8, 9}, 17, K::kName, V::kBirth, 3, 8, 12},
    {"Place4:", {8, 44}, 17, K::kName, V::kBirth, 4, 9, 12},
    {"Christening date:", {10, 19}, 17, K::kDate, V::kChristening, 0, 10, 13},
    {"Place1:", {11, 9}, 17, K::kName, V::kChristening, 1, 12, 15},
    {"Place2:", {11, 44}, 17, K::kName, V::kChristening, 2, 12, 16},
    {"Place3:", {12, 9}, 17, K::kName, V::kChristening, 3, 13, 17},
    {"Place4:", {12, 44}, 17, K::kName, V::kChristening, 4, 14, 17},
    {"Death date:", {14, 13}, 17, K::kDate, V::kDeath, 0, 15, 18},
    {"Place1:", {15, 9}, 17, K::kName, V::kDeath, 1, 17, 20},
    {"Place2:", {15, 44}, 17, K::kName, V::kDeath, 2, 17, 21},
    {"Place3:", {16, 9}, 17, K::kName, V::kDeath, 3, 18, 22},
    {"Place4:", {16, 44}, 17, K::kName, V::kDeath, 4, 19, 22},
    {"Burial date:", {18, 14}, 17, K::kDate, V::kBurial, 0, 20, 23},
    {"Place1:", {19, 9}, 17, K::kName, V::kBurial, 1, 22, 25},
    {"Place2:", {19, 44}, 17, K::kName, V::kBurial, 2, 22, 26},
    {"Place3:", {20, 9}, 17, K::kName, V::kBurial, 3, 23, 1},
    {"Place4:", {20, 44}, 17, K::kName, V::kBurial, 4, 24, 1},
}};

namespace {
// 79 equals signs and 79 hyphens: the form's frame lines.
// clang-format off
constexpr std::string_view kEquals =
    "===============================================================================";
constexpr std::string_view kHyphens =
    "-------------------------------------------------------------------------------";
// clang-format on
constexpr std::string_view kPlaces12 =
    "Place1:                            Place2:";
constexpr std::string_view kPlaces34 =
    "Place3:                            Place4:";
}  // namespace

const std::array<std::string_view, kFormRowCount> kFormRows = {{
    "                              Individual Search",
    kEquals,
    "Surname:                   Given1:                   Sex:",
    "Given2:                    Given3:                   Title:",
    kHyphens,
    "Birth date:",
    kPlaces12,
    kPlaces34,
    kHyphens,
    "Christening date:",
    kPlaces12,
    kPlaces34,
    kHyphens,
    "Death date:",
    kPlaces12,
    kPlaces34,
    kHyphens,
    "Burial date:",
    kPlaces12,
    kPlaces34,
    kEquals,
}};

const std::array<int, kFieldCount> kSummaryOrder = {
    1,  2,  4,  5,  6,  3,  7,  8,  9,  10, 11, 12, 13,
    14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};

}  // namespace search
