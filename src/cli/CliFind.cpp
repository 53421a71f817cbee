#include "cli/CliFind.h"

#include "catalogue/UnitSearch.h"

#include <string>

namespace tv::cli {

int RunFind(const TConvRegistry& registry, std::string_view text, std::FILE* out) {
    std::string lines;
    const auto matches = TUnitIndex(registry).Search(text);
    for (const TUnitMatch& match : matches) {
        lines += MatchText(match);
        lines += '\n';
    }
    std::fwrite(lines.data(), 1, lines.size(), out);
    std::fflush(out);
    return matches.empty() ? 1 : 0;
}

} // namespace tv::cli
