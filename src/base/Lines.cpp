#include "base/Lines.h"

#include <algorithm>

namespace tv {

TLineSpan LineAt(std::string_view text, std::size_t start) {
    const std::size_t stop = std::min(text.find_first_of("\r\n", start), text.size());
    std::size_t end = stop;
    if (end < text.size()) {
        end += text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    }
    return {start, stop - start, end};
}

std::vector<TLineSpan> SplitLineSpans(std::string_view text) {
    std::vector<TLineSpan> lines;
    for (std::size_t at = 0; at < text.size(); at = lines.back().End) {
        lines.push_back(LineAt(text, at));
    }
    return lines;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const TLineSpan line = LineAt(text, at);
        lines.emplace_back(text.substr(line.Start, line.Length));
        at = line.End;
    }
    return lines;
}

} // namespace tv
