/*
 * Implements the ASCII-only helpers by copying or narrowing the input and applying FoldCase or
 * one-end trimming byte by byte.
 */
#include "base/AsciiText.h"

namespace tv {

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = FoldCase(c);
    }
    return lower;
}

std::string_view TrimLeft(std::string_view s, std::string_view chars) {
    while (!s.empty() && chars.find(s.front()) != std::string_view::npos) {
        s.remove_prefix(1);
    }
    return s;
}

std::string_view TrimRight(std::string_view s, std::string_view chars) {
    while (!s.empty() && chars.find(s.back()) != std::string_view::npos) {
        s.remove_suffix(1);
    }
    return s;
}

// The left pass runs first, so an all-blank view is already empty when the right pass starts.
std::string_view TrimBlanks(std::string_view s) {
    return TrimRight(TrimLeft(s, kBlanks), kBlanks);
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    // Folding lets 'A' to 'F' share the lowercase test: 'C' becomes 'c', and 'c' - 'a' + 10 gives
    // 12.
    c = FoldCase(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

} // namespace tv
