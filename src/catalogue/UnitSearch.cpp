#include "catalogue/UnitSearch.h"

#include "base/AsciiText.h"
#include "catalogue/UnitSymbols.h"

#include <algorithm>
#include <array>

namespace tv {

namespace {

constexpr int kRankCount = 5;

std::string WithoutBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c != ' ') {
            out += c;
        }
    }
    return out;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Ids paired with descriptions, sorted as the window lists them.
template <typename Id>
std::vector<std::pair<std::string, Id>>
SortedByDescription(std::vector<std::pair<std::string, Id>> items) {
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return CompareText(a.first, b.first) < 0;
    });
    return items;
}

} // namespace

std::string MatchText(const TUnitMatch& match) {
    return match.Description + " \xE2\x80\x94 " + match.FamilyDescription;
}

std::string FoldForSearch(std::string_view text) {
    std::string out = WithoutBlanks(text);
    for (char& c : out) {
        c = FoldCase(c);
    }
    return out;
}

TUnitIndex::TUnitIndex(const TConvRegistry& registry) {
    std::vector<std::pair<std::string, ConvFamilyId>> families;
    for (const ConvFamilyId family : registry.ListFamilies()) {
        families.emplace_back(registry.FamilyDescription(family), family);
    }
    for (const auto& [familyText, family] : SortedByDescription(std::move(families))) {
        std::vector<std::pair<std::string, ConvTypeId>> units;
        for (const ConvTypeId unit : registry.ListTypes(family)) {
            units.emplace_back(registry.TypeDescription(unit), unit);
        }
        for (auto& [unitText, unit] : SortedByDescription(std::move(units))) {
            std::string folded = FoldForSearch(unitText);
            entries_.push_back(
                {{unit, family, std::move(unitText), familyText}, std::move(folded)});
        }
    }
    for (const TUnitSymbol& symbol : UnitSymbols()) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].Unit.Description == symbol.Unit) {
                symbols_.push_back({WithoutBlanks(symbol.Symbol), FoldForSearch(symbol.Symbol), i});
                break;
            }
        }
    }
}

std::vector<TUnitMatch> TUnitIndex::Search(std::string_view text) const {
    const std::string exact = WithoutBlanks(text);
    const std::string folded = FoldForSearch(text);
    if (folded.empty()) {
        return {};
    }
    // The best rank of each entry; kRankCount for none.
    std::vector<int> rank(entries_.size(), kRankCount);
    auto offer = [&](std::size_t entry, int r) { rank[entry] = std::min(rank[entry], r); };
    for (const TSymbolEntry& symbol : symbols_) {
        if (symbol.Exact == exact) {
            offer(symbol.Entry, 0);
        } else if (symbol.Folded == folded) {
            offer(symbol.Entry, 1);
        } else if (StartsWith(symbol.Folded, folded)) {
            offer(symbol.Entry, 3);
        }
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const std::string& description = entries_[i].Folded;
        if (description == folded) {
            offer(i, 1);
        } else if (StartsWith(description, folded)) {
            offer(i, 2);
        } else if (description.find(folded) != std::string::npos) {
            offer(i, 4);
        }
    }
    std::vector<TUnitMatch> matches;
    for (int r = 0; r < kRankCount; ++r) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (rank[i] == r) {
                matches.push_back(entries_[i].Unit);
            }
        }
    }
    return matches;
}

std::optional<ConvTypeId> TUnitIndex::FindByName(std::string_view name) const {
    const std::string exact = WithoutBlanks(name);
    const std::string folded = FoldForSearch(name);
    for (const TEntry& entry : entries_) {
        if (!folded.empty() && entry.Folded == folded) {
            return entry.Unit.TypeId;
        }
    }
    for (const bool ignoreCase : {false, true}) {
        for (const TSymbolEntry& symbol : symbols_) {
            if (!folded.empty() && (ignoreCase ? symbol.Folded == folded : symbol.Exact == exact)) {
                return entries_[symbol.Entry].Unit.TypeId;
            }
        }
    }
    return std::nullopt;
}

} // namespace tv
