#pragma once
// Finding units by what users type: a symbol, a name, or part of a
// description. Used alike by the window's Find unit field and by tallyvane-cli,
// for its conversions and for --find. The symbols and names come from the
// units' rows (UnitRows.h).
//
// One lookup decides which unit a text names (Lookup, FindByName):
//
//   1  a symbol equal to the text, letter case kept        "mm" -> Millimeters,
//                                                           "Mb" -> MegaBits
//   2  a symbol equal to it ignoring letter case, when that names one unit;
//      when several units' symbols match, the one whose symbol keeps more of
//      the text's capitals and small letters in place, if one does
//                                                           "KG" -> Kilograms,
//                                                           "MM" -> Megameters (Mm)
//   3  a name equal to it, ignoring letter case and blanks: the description,
//      its singular and its British spelling, and the row's further names
//                                                           "kilometre",
//                                                           "square foot", "tonne"
//
// Blanks in the text are ignored throughout ("sq ft" and "sqft"). Among units
// that a name fits alike, the first in the window's order wins. Search lists
// that unit first and then every other unit the text finds:
//
//   1  a name or description equal to the text, or a symbol equal to it in
//      another letter case
//   2  a name or description that starts with the text     "mil" -> Miles
//   3  a symbol that starts with the text                  "°" -> Celsius
//   4  a name or description that contains the text        "meter" -> Kilometers
//
// Each unit is listed once, at its best rank; units of equal rank keep the
// window's order (families by description, then units by description).
// Text with nothing but blanks matches nothing.
//
//     TUnitIndex index(registry);
//     index.Search("mi")[0].Description == "Miles"
//     index.Search("mi")[0].FamilyDescription == "Distance"
//     MatchText(index.Search("km")[0]) == "Kilometers — Distance"

#include "catalogue/ConvRegistry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

struct TUnitMatch {
    ConvTypeId TypeId = 0;
    ConvFamilyId FamilyId = 0;
    std::string Description;
    std::string FamilyDescription;
};

// "Kilometers — Distance": the description, an em dash between blanks, the
// family (UTF-8).
std::string MatchText(const TUnitMatch& match);

// `text` without blanks, A to Z turned into a to z.
std::string FoldForSearch(std::string_view text);

// The names a unit is found by, folded: its description and the further
// names of its row, each also in the singular and with British spellings
// ("Kilometers" gives kilometers, kilometer, kilometres, kilometre).
std::vector<std::string> UnitNames(std::string_view description, std::string_view names);

// The catalogue's units and symbols, prepared once for searching. Holds
// copies of the descriptions: it stays valid as long as the registry does not
// change, and must be built again after a change.
class TUnitIndex {
public:
    explicit TUnitIndex(const TConvRegistry& registry);

    // The matching units, best first (above).
    std::vector<TUnitMatch> Search(std::string_view text) const;

    // The unit that `name` names (the lookup above), or nullopt.
    std::optional<ConvTypeId> FindByName(std::string_view name) const;

private:
    struct TEntry {
        TUnitMatch Unit;
        std::vector<std::string> Names; // folded, the description's first
    };
    struct TSymbolEntry {
        std::string Exact; // without blanks
        std::string Folded;
        std::size_t Entry; // into entries_
    };

    // The entry that `text` names, or nullopt.
    std::optional<std::size_t> Lookup(std::string_view text) const;

    std::vector<TEntry> entries_; // in the window's order
    std::vector<TSymbolEntry> symbols_;
};

} // namespace tv
