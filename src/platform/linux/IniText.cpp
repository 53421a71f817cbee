#include "platform/linux/IniText.h"

#include <algorithm>
#include <vector>

namespace tv::platform::ini {

namespace {

struct TLine {
    std::size_t Start;  // offset of the line's text
    std::size_t Length; // of the text, without the line end
    std::size_t End;    // offset just after the line end
};

// CR, LF and CR LF each end a line.
std::vector<TLine> SplitLines(std::string_view text) {
    std::vector<TLine> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t stop = std::min(text.find_first_of("\r\n", start), text.size());
        std::size_t end = stop;
        if (end < text.size()) {
            end += text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
        }
        lines.push_back({start, stop - start, end});
        start = end;
    }
    return lines;
}

char FoldCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return FoldCase(x) == FoldCase(y);
           });
}

// The section name of a "[name]" line (up to its last "]"), or nullopt.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    const auto close = line.rfind(']');
    if (!line.starts_with('[') || close == std::string_view::npos) {
        return std::nullopt;
    }
    return Trim(line.substr(1, close - 1));
}

// The key name of a line: the trimmed text before its first "=", or the whole
// trimmed line when it has none.
std::string_view KeyName(std::string_view line) {
    return Trim(line.substr(0, line.find('=')));
}

std::string_view RawValue(std::string_view line) {
    const auto equals = line.find('=');
    return equals == std::string_view::npos ? std::string_view() : Trim(line.substr(equals + 1));
}

std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

struct TPlace {
    std::optional<std::size_t> Header; // line index of the section
    std::optional<std::size_t> Key;    // line index of the key
    std::size_t LastFilled = 0;        // last non-blank line of the section
};

TPlace Locate(std::string_view text, const std::vector<TLine>& lines, std::string_view section,
              std::string_view key) {
    section = Trim(section);
    key = Trim(key);
    TPlace place;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = text.substr(lines[i].Start, lines[i].Length);
        if (const auto name = SectionName(line)) {
            if (place.Header) {
                break; // the end of the first matching section
            }
            if (SameName(*name, section)) {
                place.Header = place.LastFilled = i;
            }
        } else if (place.Header && !Trim(line).empty()) {
            place.LastFilled = i;
            if (!place.Key && SameName(KeyName(line), key)) {
                place.Key = i;
            }
        }
    }
    return place;
}

} // namespace

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

std::optional<std::string> FindValue(std::string_view text, std::string_view section,
                                     std::string_view key) {
    const auto lines = SplitLines(text);
    const TPlace place = Locate(text, lines, section, key);
    if (!place.Key) {
        return std::nullopt;
    }
    const TLine& line = lines[*place.Key];
    return std::string(Unquoted(RawValue(text.substr(line.Start, line.Length))));
}

std::string SetValue(std::string_view text, std::string_view section, std::string_view key,
                     std::string_view value) {
    const auto lines = SplitLines(text);
    const TPlace place = Locate(text, lines, section, key);
    std::string out;
    if (place.Key) {
        const TLine& line = lines[*place.Key];
        const std::string_view name = KeyName(text.substr(line.Start, line.Length));
        out.append(text.substr(0, line.Start));
        out.append(name).append("=").append(value);
        out.append(text.substr(line.Start + line.Length));
    } else if (place.Header) {
        const TLine& line = lines[place.LastFilled];
        const bool hasEnd = line.End > line.Start + line.Length;
        out.append(text.substr(0, line.End));
        out.append(hasEnd ? "" : "\r\n").append(Trim(key)).append("=").append(value).append("\r\n");
        out.append(text.substr(line.End));
    } else {
        out.append(text);
        if (!out.empty() && out.back() != '\n' && out.back() != '\r') {
            out.append("\r\n");
        }
        out.append("[").append(Trim(section)).append("]\r\n");
        out.append(Trim(key)).append("=").append(value).append("\r\n");
    }
    return out;
}

} // namespace tv::platform::ini
