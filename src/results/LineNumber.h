#pragma once
// The number of one result line, for copying and for converting onwards.
//
// NumberOnly takes a line as ComputeResultLines wrote it and gives its number
// without the unit and without digit grouping, keeping the decimal separator
// the line was written with (the chosen one for formatted results, the system
// one otherwise), so that it pastes into a spreadsheet set up for it:
//
//     NumberOnly("1 234 567,89 Meters", "Meters", ' ')  == "1234567,89"
//     NumberOnly("-2.5E-7 Meters", "Meters", nullopt)    == "-2.5E-7"
//     NumberOnly("Cannot parse value", "Meters", ' ')    -> nullopt
//
// ShortestNumberText writes a double as the shortest text that ReadNumber with
// the same separator, narrowed to a double, reads back to exactly that double:
//
//     ShortestNumberText(16.09344, '.') == "16.09344"
//     ShortestNumberText(0.1 + 0.2, ',') == "0,30000000000000004"
//     ShortestNumberText(1e21, '.') == "1E21"      (E notation from 1e21 and
//     ShortestNumberText(1e-7, '.') == "1E-7"       below 1e-6)

#include "catalogue/ConvRegistry.h"

#include <optional>
#include <string>
#include <string_view>

namespace tv {

// `grouping` is the character that may stand between digit groups of the
// line (the thousands separator of formatted results), nullopt when the line
// has none. nullopt when `line` is not a number, one blank and `unit`.
std::optional<std::string> NumberOnly(std::string_view line, std::string_view unit,
                                      std::optional<char> grouping);

// Zero of either sign is "0". `value` must be finite.
std::string ShortestNumberText(double value, char decimalSeparator);

// The value that the result line of `target` stands for, at full precision:
// `valueText` read as the result list reads it (unreadable text is 0),
// converted from `source` into `target`. nullopt when that fails, as the
// result list's "Cannot parse value" line does.
std::optional<double> LineValue(const TConvRegistry& registry, std::string_view valueText,
                                char systemDecimalSeparator, ConvTypeId source, ConvTypeId target);

} // namespace tv
