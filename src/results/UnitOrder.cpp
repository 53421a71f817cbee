/*
 * Builds the family tabs and unit lists the window shows. Each function asks the registry for ids,
 * pairs each id with its description, and stable-sorts the pairs with CompareText.
 */
#include "results/UnitOrder.h"

#include "base/AsciiText.h"

#include <algorithm>

namespace tv {

namespace {

template <typename Entry>
void SortByDescription(std::vector<Entry>& entries) {
    // A stable sort keeps entries with equal descriptions in the order the registry listed them.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return CompareText(a.Description, b.Description) < 0;
    });
}

} // namespace

std::vector<TFamilyEntry> SortedFamilies(const TConvRegistry& registry) {
    std::vector<TFamilyEntry> families;
    for (const ConvFamilyId id : registry.ListFamilies()) {
        families.push_back({registry.FamilyDescription(id), id});
    }
    SortByDescription(families);
    return families;
}

std::vector<TUnitEntry> SortedUnits(const TConvRegistry& registry, ConvFamilyId family) {
    std::vector<TUnitEntry> units;
    for (const ConvTypeId id : registry.ListTypes(family)) {
        units.push_back({registry.TypeDescription(id), id});
    }
    SortByDescription(units);
    return units;
}

} // namespace tv
