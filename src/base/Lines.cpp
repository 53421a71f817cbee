#include "base/Lines.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tv {

namespace {

constexpr std::uint64_t kEveryByte = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

// True when one of the eight bytes of `word` is below 14 (CR is 13, LF 10):
// subtracting 14 from such a byte borrows into its high bit, which its own
// clear high bit tells apart from a byte that had it set.
bool HasByteBelow14(std::uint64_t word) {
    return ((word - 14 * kEveryByte) & ~word & kHighBits) != 0;
}

} // namespace

std::size_t FindLineBreak(std::string_view text, std::size_t from) {
    // (libstdc++ runs find_first_of("\r\n") as a search of the two-byte set
    // for every byte of the text.)
    const char* const data = text.data();
    const std::size_t size = text.size();
    std::size_t at = from;
    while (at < size) {
        for (std::uint64_t word; at + 8 <= size; at += 8) {
            std::memcpy(&word, data + at, 8);
            if (HasByteBelow14(word)) {
                break;
            }
        }
        // The byte below 14 may be a tab or another control character.
        for (const std::size_t stop = std::min(at + 8, size); at < stop; ++at) {
            if (data[at] == '\n' || data[at] == '\r') {
                return at;
            }
        }
    }
    return size;
}

TLineSpan LineAt(std::string_view text, std::size_t start) {
    const std::size_t stop = FindLineBreak(text, start);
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
