#pragma once
// The symbols and short names that users type for units ("km", "mi", "lb",
// "°C", "sq ft", "EUR"), each naming one unit of the catalogue by its
// description. The table is plain data: a symbol names exactly one unit, and
// one unit may have several symbols ("L" and "l" are both Liters).
//
// Symbols are written in UTF-8 ("°C" is the bytes C2 B0 43). Letter case
// matters where it tells units apart ("mm" Millimeters, "Mm" Megameters);
// UnitSearch.h says how typed text is matched against them.

#include <span>
#include <string_view>

namespace tv {

struct TUnitSymbol {
    std::string_view Symbol;
    std::string_view Unit; // the unit's description, as the registry holds it
};

// Every symbol, grouped by family; no symbol occurs twice.
std::span<const TUnitSymbol> UnitSymbols();

} // namespace tv
