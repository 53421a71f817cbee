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
//  - Each value is written as `inputs.Format` says (results/ResultFormat.h).
//
// AppendResultLine writes one line of that list, and is what both the list and
// the command line's one-pair form are made of.

#include "catalogue/ConvRegistry.h"
#include "results/ResultFormat.h"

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

// The inputs of one computation.
struct TResultInputs {
    std::string_view ValueText;
    std::span<const TUnitEntry> Units;
    int SelectedIndex = -1; // into Units; -1 when nothing is selected
    TResultFormat Format;
};

inline constexpr std::string_view kNoBaseType = "No base type";
inline constexpr std::string_view kCannotParseValue = "Cannot parse value";

// "#,##0." followed by `decimals` zeros; empty outside kMinDecimals to
// kMaxDecimals.
std::string_view PictureForDecimals(int decimals);

// Appends `value` written as `format` says.
void AppendResultValue(std::string& out, double value, const TResultFormat& format);

// The typed value as a double: 0 when unreadable, EOverflow beyond the range.
double ReadValue(std::string_view text, char systemDecimalSeparator);

// Appends one result line, without a line break: `value`, an amount of
// `source`, converted into `target` and written by `format`, one blank, and
// the target's description. On any error (a result beyond the double range, an
// error of the conversion) `out` gets "Cannot parse value" in place of the line
// and the function returns false.
//
//     AppendResultLine(out, registry, 1, miles, kilometers, format)
//       appends "1.609344 Kilometers" and returns true
bool AppendResultLine(std::string& out, const TConvRegistry& registry, double value,
                      ConvTypeId source, ConvTypeId target, const TResultFormat& format);

// The line of the one-pair form: the value text read as ComputeResultLines
// reads it, then AppendResultLine. A value beyond the double range gives
// "Cannot parse value" and false.
bool AppendPairLine(std::string& out, const TConvRegistry& registry, std::string_view valueText,
                    ConvTypeId source, ConvTypeId target, const TResultFormat& format);

std::vector<std::string> ComputeResultLines(const TConvRegistry& registry,
                                            const TResultInputs& inputs);

// The lines of ComputeResultLines written straight into `out`, each followed
// by "\n", with no string of their own. Returns false when they end in
// "Cannot parse value".
bool AppendResultLines(std::string& out, const TConvRegistry& registry,
                       const TResultInputs& inputs);

} // namespace tv
