#pragma once
// The catalogue as data: one row per unit, each written once. The family
// modules register these rows, the search index (UnitSearch.h) reads their
// symbols and names, and the catalogue's tests check every factor against its
// definition; nothing else lists units.
//
// A row holds:
//   Description  the unit's description, as the registry and the window show it;
//   Factor       the literal the program converts with (its meaning depends on
//                the rule, below);
//   Definition   the unit's exact size in the family's base unit, as an
//                expression of decimals, other units' descriptions, "*", "/",
//                "^" (whole powers) and parentheses: "12 * Inches", "Miles / 3600",
//                "10^-12"; empty where the unit has no rational definition
//                (procedures, the parsec);
//   Symbols      what users type for it, separated by "|": "km", "sq ft";
//                UTF-8 ("°C"); letter case counts ("mm" and "Mm");
//   Names        further names beyond those derived from the description
//                (UnitNames in UnitSearch.h derives the singular and the British
//                spellings): "foot", "tonne";
//   Source       where the definition comes from, when it is not plain.
//
// Adding a unit is adding its row; the tests pick it up.

#include "catalogue/ConvRegistry.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace tv {

// How a row's Factor converts.
enum class TUnitRule : std::uint8_t {
    Factor,     // one unit is Factor base units (TConvTypeFactor)
    Procs,      // the two procedures convert; Factor unused
    PerEuro,    // Factor units make one euro; results rounded to RoundDigits
    FixedRate,  // one unit is Factor euros (procedures); results rounded
    PerBit,     // Factor units make one bit
    Reciprocal, // base value = Factor / value, and back the same way
};

struct TUnitRow {
    std::string_view Description;
    double Factor = 0;
    std::string_view Definition;
    std::string_view Symbols;
    std::string_view Names;
    std::string_view Source;
    TUnitRule Rule = TUnitRule::Factor;
    TConversionProc ToBase = nullptr;
    TConversionProc FromBase = nullptr;
    std::int8_t RoundDigits = 0;
};

// Which module registers a family, and when.
enum class TFamilyModule : std::uint8_t {
    Standard, // at start, first (StdFamilies)
    Currency, // at start, after them (EuroConv)
    Bits,     // at start, last of the eight (BitsConv)
    More,     // only on request (MoreFamilies), after the eight
};

struct TFamilyRows {
    std::string_view Description;
    TFamilyModule Module;
    std::span<const TUnitRow> Units; // in registration order
};

// Every family, in registration order: the eight first, then the further
// families.
std::span<const TFamilyRows> CatalogueFamilies();

// The rows of the family `family` (by description), or nullptr.
const TFamilyRows* FindFamilyRows(std::string_view family);

// The row of a unit, by family and description; nullptr when none.
const TUnitRow* FindUnitRow(std::string_view family, std::string_view description);

// Calls `each` with every "|"-separated part of `list` that is not empty.
template <typename TEach>
void ForEachListed(std::string_view list, TEach each) {
    while (!list.empty()) {
        const std::size_t bar = list.find('|');
        const std::string_view part = list.substr(0, bar);
        if (!part.empty()) {
            each(part);
        }
        list = bar == std::string_view::npos ? std::string_view() : list.substr(bar + 1);
    }
}

} // namespace tv
