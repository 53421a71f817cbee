/*
 * Resolves typed names to unit ids through a single index built per call, and suggests the unit
 * descriptions nearest to a name by a case-folded Levenshtein distance. FindUnits keeps the order
 * of the names and leaves nullopt where the index finds no unit. ClosestUnitNames scores every
 * unit of every family in their sorted order, and a stable sort then keeps that order among equal
 * distances.
 */
#include "cli/UnitLookup.h"

#include "base/AsciiText.h"
#include "catalogue/UnitSearch.h"
#include "results/UnitOrder.h"

#include <algorithm>

namespace tv::cli {

namespace {

// Levenshtein distance over case-folded characters, with two rows.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    // previous holds the distances from the first i-1 characters of a to each prefix of b; row
    // zero is j, the cost of inserting j characters.
    std::vector<std::size_t> previous(b.size() + 1);
    std::vector<std::size_t> current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        previous[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t substitute =
                previous[j - 1] + (FoldCase(a[i - 1]) == FoldCase(b[j - 1]) ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitute});
        }
        // The finished row becomes previous; the old row's values are all overwritten next pass.
        // With a empty the loop never runs and the result is b.size(). Example: "Metre" against
        // "meter" is 2, two substitutions.
        std::swap(previous, current);
    }
    return previous[b.size()];
}

} // namespace

std::vector<std::optional<ConvTypeId>> FindUnits(const TConvRegistry& registry,
                                                 const std::vector<std::string>& names) {
    const TUnitIndex index(registry);
    std::vector<std::optional<ConvTypeId>> units;
    units.reserve(names.size());
    for (const std::string& name : names) {
        units.push_back(index.FindByName(name));
    }
    return units;
}

std::vector<std::string> ClosestUnitNames(const TConvRegistry& registry, std::string_view name,
                                          std::size_t count) {
    // Long pasted texts would make the distance quadratic; a prefix is enough.
    name = name.substr(0, 64);
    std::vector<std::pair<std::size_t, std::string>> scored;
    for (const auto& family : SortedFamilies(registry)) {
        for (const auto& unit : SortedUnits(registry, family.FamilyId)) {
            scored.emplace_back(EditDistance(name, unit.Description), unit.Description);
        }
    }
    // Ties keep the family and unit order they were scored in.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    // A count of zero gives no names; fewer units than count gives them all.
    for (std::size_t i = 0; i < scored.size() && i < count; ++i) {
        names.push_back(scored[i].second);
    }
    return names;
}

} // namespace tv::cli
