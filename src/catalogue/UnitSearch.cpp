/*
 * Builds a search index over the registry's units and answers what typed text names or finds. The
 * constructor walks families and then units in description order. For each unit it keeps one entry
 * with its folded names, and one symbol entry per listed symbol that points back to that entry's
 * index. Lookup tries symbols with letter case kept, then folded symbols ranked by how much letter
 * case they keep, then names. Search ranks every entry and puts Lookup's result first. Both only
 * read the vectors the constructor filled.
 */
#include "catalogue/UnitSearch.h"

#include "base/AsciiText.h"
#include "catalogue/UnitRows.h"

#include <algorithm>

namespace tv {

namespace {

// Ranks run from 0 to 4; kRankCount marks an entry that no rule matched, and Search's output loop
// stops below it, so such entries are left out.
constexpr int kRankCount = 5;

// Drops only the space character; tabs and other whitespace stay in the text.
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

// When text is shorter than prefix, substr returns all of it, which cannot equal the longer
// prefix; an empty prefix always matches.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Ids paired with descriptions, sorted as the window lists them.
template <typename Id>
std::vector<std::pair<std::string, Id>>
SortedByDescription(std::vector<std::pair<std::string, Id>> items) {
    // The sort is stable, so units whose descriptions compare equal keep the order in which the
    // registry listed them.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return CompareText(a.first, b.first) < 0;
    });
    return items;
}

// The singular of a folded English plural: centuries -> century, inches ->
// inch, miles -> mile; words that end in "ss" or "us" (celsius) stay.
std::string Singular(std::string word) {
    // Only the first rule that fits applies: "inches" ends in "ches" and loses two letters to
    // "inch", and "glasses" ends in "sses" and becomes "glass".
    if (EndsWith(word, "ies")) {
        word.replace(word.size() - 3, 3, "y");
    } else if (EndsWith(word, "ches") || EndsWith(word, "shes") || EndsWith(word, "sses") ||
               EndsWith(word, "xes")) {
        word.resize(word.size() - 2);
    } else if (EndsWith(word, "s") && !EndsWith(word, "ss") && !EndsWith(word, "us")) {
        word.pop_back();
    }
    return word;
}

// The British spellings: meter -> metre, liter -> litre.
std::string British(std::string word) {
    for (const auto& [american, british] : {std::pair{"meter", "metre"}, {"liter", "litre"}}) {
        // Resumes after each replacement; both spellings are five letters long, so the word's
        // length and later positions are unchanged.
        for (std::size_t at = 0; (at = word.find(american, at)) != std::string::npos; at += 5) {
            word.replace(at, 5, british);
        }
    }
    return word;
}

void AddName(std::vector<std::string>& names, std::string name) {
    // Keeps only the first occurrence, so the folded description stays first and forms that
    // coincide, such as a word with no plural ending and its singular, are stored once.
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) {
        names.push_back(std::move(name));
    }
}

// How many characters of `symbol` have the letter case of `text`'s (both
// without blanks, and equal ignoring case).
int SameCaseCount(std::string_view symbol, std::string_view text) {
    int count = 0;
    // Compares the two strings position by position: for text "MM", symbol "mm" scores 0 and "Mm"
    // scores 1.
    for (std::size_t i = 0; i < symbol.size() && i < text.size(); ++i) {
        count += symbol[i] == text[i] ? 1 : 0;
    }
    return count;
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

std::vector<std::string> UnitNames(std::string_view description, std::string_view names) {
    std::vector<std::string> out;
    out.reserve(4);
    auto addSpelling = [&](const std::string& form) {
        AddName(out, form);
        AddName(out, Singular(form));
        // "kilometers per hour": the plural stands before "per".
        if (const std::size_t per = form.find("per"); per != std::string::npos && per > 0) {
            // For "kilometersperhour" the whole word has no plural ending, so only this split adds
            // "kilometerperhour"; per > 0 leaves names that begin with "per" alone.
            AddName(out, Singular(form.substr(0, per)) + form.substr(per));
        }
    };
    auto addForms = [&](std::string_view name) {
        const std::string folded = FoldForSearch(name);
        addSpelling(folded);
        // Only names that contain these spellings get British forms, and those forms also get
        // their singular and per-split forms.
        if (folded.find("meter") != std::string::npos ||
            folded.find("liter") != std::string::npos) {
            addSpelling(British(folded));
        }
    };
    addForms(description);
    ForEachListed(names, addForms);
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
            // The row is found by the registry's descriptions; a unit without a row still gets its
            // description's names, but no symbols.
            const TUnitRow* row = FindUnitRow(familyText, unitText);
            // The index is taken before the push, so it is the new entry's position that the
            // symbol entries below refer to.
            const std::size_t entry = entries_.size();
            entries_.push_back({{unit, family, unitText, familyText},
                                UnitNames(unitText, row ? row->Names : std::string_view())});
            if (row) {
                ForEachListed(row->Symbols, [&](std::string_view symbol) {
                    symbols_.push_back({WithoutBlanks(symbol), FoldForSearch(symbol), entry});
                });
            }
        }
    }
}

std::optional<std::size_t> TUnitIndex::Lookup(std::string_view text) const {
    const std::string exact = WithoutBlanks(text);
    const std::string folded = FoldForSearch(text);
    // Text that is empty or all blanks names nothing.
    if (folded.empty()) {
        return std::nullopt;
    }
    // In the case-kept pass, the first symbol in symbols_ order whose blank-free bytes equal the
    // text wins.
    for (const TSymbolEntry& symbol : symbols_) {
        if (symbol.Exact == exact) {
            return symbol.Entry;
        }
    }
    // Letter case ignored: the unit whose symbol keeps the most of the text's
    // letter case, when no other unit's keeps as much.
    std::optional<std::size_t> best;
    int bestCount = -1;
    bool tie = false;
    for (const TSymbolEntry& symbol : symbols_) {
        if (symbol.Folded != folded) {
            continue;
        }
        const int count = SameCaseCount(symbol.Exact, exact);
        if (count > bestCount) {
            best = symbol.Entry;
            bestCount = count;
            tie = false;
        } else if (count == bestCount && symbol.Entry != *best) {
            tie = true;
        }
    }
    if (best && !tie) {
        return best;
    }
    // Names are searched in window order, so the first unit that lists the folded text wins.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const auto& names = entries_[i].Names;
        if (std::find(names.begin(), names.end(), folded) != names.end()) {
            return i;
        }
    }
    return std::nullopt;
}

std::vector<TUnitMatch> TUnitIndex::Search(std::string_view text) const {
    const std::string folded = FoldForSearch(text);
    if (folded.empty()) {
        return {};
    }
    // The best rank of each entry; kRankCount for none.
    std::vector<int> rank(entries_.size(), kRankCount);
    // Keeps each entry's smallest rank, so the best rule that matches decides.
    auto offer = [&](std::size_t entry, int r) { rank[entry] = std::min(rank[entry], r); };
    for (const TSymbolEntry& symbol : symbols_) {
        if (symbol.Folded == folded) {
            offer(symbol.Entry, 1);
        } else if (StartsWith(symbol.Folded, folded)) {
            offer(symbol.Entry, 3);
        }
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        for (const std::string& name : entries_[i].Names) {
            if (name == folded) {
                offer(i, 1);
            } else if (StartsWith(name, folded)) {
                offer(i, 2);
            } else if (name.find(folded) != std::string::npos) {
                offer(i, 4);
            }
        }
    }
    // The unit that the text names comes first, whatever its rank.
    if (const auto named = Lookup(text)) {
        // Text exactly equal to a unit's symbol gets rank 0 here, although the symbol loop above
        // gave it 1.
        rank[*named] = 0;
    }
    std::vector<TUnitMatch> matches;
    // The outer loop runs over ranks and the inner one over entries in window order, so units of
    // equal rank keep that order.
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
    const auto entry = Lookup(name);
    return entry ? std::optional(entries_[*entry].Unit.TypeId) : std::nullopt;
}

} // namespace tv
