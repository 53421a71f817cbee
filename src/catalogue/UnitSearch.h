#pragma once
// Finding units by what users type: part of a description, or a symbol from
// UnitSymbols.h. Used by the window's Find unit field and by tallyvane-cli.
//
// Typed text and descriptions are compared with their blanks removed and
// ignoring the case of A to Z, so "sq ft", "square feet" and "SquareFeet" all
// find SquareFeet. The matches of one text come best first:
//
//   0  a symbol equal to the text, letter case included   "mm" -> Millimeters
//   1  a description equal to the text, or a symbol equal to it in another
//      letter case                                          "MM" -> Megameters
//   2  a description that starts with the text             "mil" -> Miles
//   3  a symbol that starts with the text                  "°" -> Celsius
//   4  a description that contains the text                "meter" -> Kilometers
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

// The catalogue's units and symbols, prepared once for searching. Holds
// copies of the descriptions: it stays valid as long as the registry does not
// change, and must be built again after a change.
class TUnitIndex {
public:
    explicit TUnitIndex(const TConvRegistry& registry);

    // The matching units, best first (above).
    std::vector<TUnitMatch> Search(std::string_view text) const;

    // The unit a command line names: a description equal to `name` ignoring
    // letter case and blanks, else a symbol equal to it (blanks ignored), else
    // a symbol equal to it ignoring letter case and blanks.
    std::optional<ConvTypeId> FindByName(std::string_view name) const;

private:
    struct TEntry {
        TUnitMatch Unit;
        std::string Folded;
    };
    struct TSymbolEntry {
        std::string Exact; // without blanks
        std::string Folded;
        std::size_t Entry; // into entries_
    };

    std::vector<TEntry> entries_; // in the window's order
    std::vector<TSymbolEntry> symbols_;
};

} // namespace tv
