#pragma once
// A result's value as the text the value box takes, for Convert From This Unit.
//
// ShortestNumberText writes a double as the shortest text that ReadNumber with
// the same separator, narrowed to a double, reads back to exactly that double:
//
//     ShortestNumberText(16.09344, '.') == "16.09344"
//     ShortestNumberText(0.1 + 0.2, ',') == "0,30000000000000004"
//     ShortestNumberText(1e21, '.') == "1E21"      (E notation from 1e21 and
//     ShortestNumberText(1e-7, '.') == "1E-7"       below 1e-6)

#include <string>

namespace tv {

// Zero of either sign is "0". `value` must be finite.
std::string ShortestNumberText(double value, char decimalSeparator);

} // namespace tv
