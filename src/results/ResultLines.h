#pragma once
// The result list: the typed number converted into every unit of a family.
//
// ComputeResultLines is the whole computation behind the window's result list
// and the command-line companion. It reads nothing but its arguments:
//
//     inputs.ValueText = "10"; inputs.Units = {Kilometers, Meters, Miles};
//     inputs.SelectedIndex = 2;                   // Miles
//     ComputeResultLines(registry, inputs)
//       == {"16.09344 Kilometers", "16093.44 Meters", "10 Miles"}
//
// Rules:
//  - Unreadable value text counts as 0 and shows no message.
//  - No selected unit (index outside the list): the single line "No base type".
//  - A value or a converted result beyond the double range, or any error of a
//    conversion, ends the list: the lines so far stay, "Cannot parse value"
//    follows, later units get no line. The function itself never throws.
//  - Format flag clear: FormatGeneral with the system decimal separator, and
//    the three formatting choices play no part.
//  - Format flag set: FormatPicture with the chosen separators and the picture
//    of the digits choice (index i: i+1 decimals, 0 to 20). Any other digits
//    index means an empty picture, that is the general format with the chosen
//    decimal separator.
//  - Choices that the lists cannot offer: a thousands text other than "none"
//    and "space" groups nothing, like "none"; a decimal index other than 0 or 1
//    writes ".", the first entry of the list.

#include "catalogue/ConvRegistry.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// One entry of the unit list: its text and the unit it stands for.
struct TUnitEntry {
    std::string Description;
    ConvTypeId TypeId = 0;
};

// The inputs of one computation, as the window's controls hold them.
struct TResultInputs {
    std::string_view ValueText;
    std::span<const TUnitEntry> Units;
    int SelectedIndex = -1;    // into Units; -1 when nothing is selected
    bool FormatResult = false; // "Format result" ticked
    std::string_view ThousandsText = "none";
    int DecimalIndex = 0; // 0 ".", 1 ","
    int DigitsIndex = 9;  // i asks for i+1 decimals
    char SystemDecimalSeparator = '.';
};

inline constexpr std::string_view kNoBaseType = "No base type";
inline constexpr std::string_view kCannotParseValue = "Cannot parse value";
inline constexpr int kPictureCount = 21;

// "#,##0." followed by index+1 zeros; empty outside 0 to 20.
std::string_view PictureForDigitsIndex(int index);

// How one converted value is written.
struct TResultFormat {
    bool FormatResult = false;
    std::optional<char> Thousands;
    char Decimal = '.';
    std::string_view Picture;
    char SystemDecimalSeparator = '.';
};

TResultFormat ResolveResultFormat(const TResultInputs& inputs);
void AppendResultValue(std::string& out, double value, const TResultFormat& format);

// The typed value as a double: 0 when unreadable, EOverflow beyond the range.
double ReadValue(std::string_view text, char systemDecimalSeparator);

std::vector<std::string> ComputeResultLines(const TConvRegistry& registry,
                                            const TResultInputs& inputs);

} // namespace tv
