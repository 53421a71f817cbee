/*
 * Writes each unit the registry's index finds for a text, one line each, and returns 1 when none
 * matched.
 */
#include "cli/CliFind.h"

#include "catalogue/UnitSearch.h"

namespace tv::cli {

int RunFind(const TConvRegistry& registry, std::string_view text, TOutput& out) {
    const auto matches = TUnitIndex(registry).Search(text);
    for (const TUnitMatch& match : matches) {
        out.Line(MatchText(match));
    }
    return matches.empty() ? 1 : 0;
}

} // namespace tv::cli
