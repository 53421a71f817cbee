/*
 * Finds and sets values in INI text by line positions instead of rebuilding the file. FindValue
 * and SetValue both split the text into line spans. Locate then walks them once to find the first
 * section whose name matches (compared by SameText), the first matching key line inside it, and
 * its last non-blank line. SetValue splices new text around those spans, so the rest of the text
 * is copied through unchanged.
 */
#include "platform/linux/IniText.h"

#include "base/AsciiText.h"
#include "base/Lines.h"

#include <algorithm>
#include <vector>

namespace tv::platform::ini {

namespace {

// The section name of a "[name]" line (up to its last "]"), or nullopt.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    // The last "]" ends the name, so "[a]b]" names "a]b" and "[a] ; note" names "a".
    const auto close = line.rfind(']');
    if (!line.starts_with('[') || close == std::string_view::npos) {
        return std::nullopt;
    }
    return Trim(line.substr(1, close - 1));
}

// The key name of a line: the trimmed text before its first "=", or the whole
// trimmed line when it has none.
std::string_view KeyName(std::string_view line) {
    // With no "=", find gives npos and substr takes the whole line.
    return Trim(line.substr(0, line.find('=')));
}

std::string_view RawValue(std::string_view line) {
    const auto equals = line.find('=');
    // A key line without "=" has an empty value, so FindValue returns "" for it rather than
    // nullopt.
    return equals == std::string_view::npos ? std::string_view() : Trim(line.substr(equals + 1));
}

std::string_view Unquoted(std::string_view value) {
    // Only a matching pair is removed; the size check keeps a lone quote character as it is.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

struct TPlace {
    std::optional<std::size_t> Header; // line index of the section
    std::optional<std::size_t> Key;    // line index of the key
    // It starts at the header's index, so a section with no filled lines gets a new key right
    // after its header.
    std::size_t LastFilled = 0;        // last non-blank line of the section
};

TPlace Locate(std::string_view text, const std::vector<TLineSpan>& lines, std::string_view section,
              std::string_view key) {
    section = Trim(section);
    key = Trim(key);
    TPlace place;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = text.substr(lines[i].Start, lines[i].Length);
        if (const auto name = SectionName(line)) {
            if (place.Header) {
                // A second section with the same name is never searched, and the first key line
                // inside the first one wins.
                break; // the end of the first matching section
            }
            if (SameText(*name, section)) {
                place.Header = place.LastFilled = i;
            }
        } else if (place.Header && !Trim(line).empty()) {
            place.LastFilled = i;
            if (!place.Key && SameText(KeyName(line), key)) {
                place.Key = i;
            }
        }
    }
    return place;
}

} // namespace

std::string_view Trim(std::string_view s) {
    return TrimBlanks(s);
}

std::optional<std::string> FindValue(std::string_view text, std::string_view section,
                                     std::string_view key) {
    const auto lines = SplitLineSpans(text);
    const TPlace place = Locate(text, lines, section, key);
    if (!place.Key) {
        return std::nullopt;
    }
    const TLineSpan& line = lines[*place.Key];
    return std::string(Unquoted(RawValue(text.substr(line.Start, line.Length))));
}

std::string SetValue(std::string_view text, std::string_view section, std::string_view key,
                     std::string_view value) {
    const auto lines = SplitLineSpans(text);
    const TPlace place = Locate(text, lines, section, key);
    std::string out;
    if (place.Key) {
        const TLineSpan& line = lines[*place.Key];
        const std::string_view name = KeyName(text.substr(line.Start, line.Length));
        // The line's leading blanks and old value are dropped: "  Top = 5" set to 7 becomes
        // "Top=7", keeping whatever line end followed.
        out.append(text.substr(0, line.Start));
        out.append(name).append("=").append(value);
        out.append(text.substr(line.Start + line.Length));
    } else if (place.Header) {
        const TLineSpan& line = lines[place.LastFilled];
        // A last filled line without a line end is the text's final line, so a CR LF goes before
        // the new key.
        const bool hasEnd = line.End > line.Start + line.Length;
        out.append(text.substr(0, line.End));
        out.append(hasEnd ? "" : "\r\n").append(Trim(key)).append("=").append(value).append("\r\n");
        out.append(text.substr(line.End));
    } else {
        out.append(text);
        // A new section starts on a line of its own; empty text gets no leading break.
        if (!out.empty() && out.back() != '\n' && out.back() != '\r') {
            out.append("\r\n");
        }
        out.append("[").append(Trim(section)).append("]\r\n");
        out.append(Trim(key)).append("=").append(value).append("\r\n");
    }
    return out;
}

} // namespace tv::platform::ini
