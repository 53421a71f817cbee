#pragma once
// ASCII text as the program compares and cleans it: letter case folds only
// A to Z, blanks are space and tab, so that descriptions, unit names, registry
// and INI names compare the same whatever the user's locale.

#include <string>
#include <string_view>

namespace tv {

constexpr char FoldCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// True when a and b are equal after FoldCase: SameText("Meters", "METERS").
inline bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) {
            return false;
        }
    }
    return true;
}

// Negative, zero or positive as a sorts before, with or after b, ignoring case.
// Bytes compare unsigned after FoldCase: "a" < "B" < "b1" < "\xC3".
inline int CompareText(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(FoldCase(a[i]));
        const auto y = static_cast<unsigned char>(FoldCase(b[i]));
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// `text` with every A to Z folded: LowerAscii("/UNINSTALL") == "/uninstall";
// other bytes, UTF-8 included, stay as they are.
std::string LowerAscii(std::string_view text);

// `s` without the leading characters that are in `chars`.
std::string_view TrimLeft(std::string_view s, std::string_view chars);
// `s` without the trailing characters that are in `chars`.
std::string_view TrimRight(std::string_view s, std::string_view chars);

inline constexpr std::string_view kBlanks = " \t";

// `s` without leading and trailing blanks (space, tab): " a b\t" -> "a b".
std::string_view TrimBlanks(std::string_view s);

// The value of a hexadecimal digit, either case: '7' -> 7, 'b' -> 11,
// 'F' -> 15; -1 for any other character.
int HexDigitValue(char c);

} // namespace tv
