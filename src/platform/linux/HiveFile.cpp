#include "platform/linux/HiveFile.h"

#include "base/AsciiText.h"
#include "platform/linux/Utf16.h"

#include <algorithm>
#include <cstdio>

namespace tv::platform::hive {

namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kOldHeader = "REGEDIT4";
constexpr std::size_t kMaxKeyName = 255; // as on Windows

// Without leading blanks, nor trailing ones and the CR of a CR LF line end.
std::string_view TrimBlanks(std::string_view s) {
    return TrimRight(TrimLeft(s, kBlanks), " \t\r");
}

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// "hex" digits of at most `maxDigits`, all of `s`.
std::optional<std::uint32_t> ParseHexNumber(std::string_view s, std::size_t maxDigits) {
    if (s.empty() || s.size() > maxDigits) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (const char c : s) {
        const int digit = HexDigitValue(c);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

// A quoted text at the start of `s` (which begins with '"'); on success `s`
// is left after the closing quote.
std::optional<std::string> ParseQuoted(std::string_view& s) {
    std::string text;
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (s[i] == '"') {
            s.remove_prefix(i + 1);
            return text;
        }
        if (s[i] == '\\') {
            if (++i == s.size() || (s[i] != '\\' && s[i] != '"')) {
                return std::nullopt;
            }
        }
        text += s[i];
    }
    return std::nullopt;
}

// "xx,xx,...": the bytes of a hex value (continuation lines already joined).
std::optional<std::string> ParseHexBytes(std::string_view s) {
    std::string bytes;
    s = TrimBlanks(s);
    while (!s.empty()) {
        const auto comma = s.find(',');
        const auto token = TrimBlanks(s.substr(0, comma));
        const auto value = ParseHexNumber(token, 2);
        if (!value) {
            return std::nullopt;
        }
        bytes += static_cast<char>(*value);
        if (comma == std::string_view::npos) {
            break;
        }
        s.remove_prefix(comma + 1);
        if (TrimBlanks(s).empty()) {
            return std::nullopt; // a trailing comma
        }
    }
    return bytes;
}

// Text of a hex(1) / hex(2) value: up to the first NUL.
std::string TextFromUtf16(std::string_view bytes) {
    std::string text = Utf16LeToUtf8(bytes);
    return text.substr(0, text.find('\0'));
}

bool ParseData(std::string_view data, TValue& value) {
    if (data.starts_with('"')) {
        auto text = ParseQuoted(data);
        if (!text || !TrimBlanks(data).empty()) {
            return false;
        }
        value.Kind = kString;
        value.Text = std::move(*text);
        return true;
    }
    if (data.starts_with("dword:")) {
        const auto number = ParseHexNumber(data.substr(6), 8);
        value.Kind = kDword;
        value.Number = number.value_or(0);
        return number.has_value();
    }
    std::uint32_t kind = 3; // "hex:" is a binary value
    if (data.starts_with("hex(")) {
        const auto close = data.find(')');
        const auto parsed = ParseHexNumber(data.substr(4, close - 4), 8);
        if (close == std::string_view::npos || !parsed) {
            return false;
        }
        kind = *parsed;
        data.remove_prefix(close + 1);
    } else if (data.starts_with("hex")) {
        data.remove_prefix(3);
    } else {
        return false;
    }
    if (!data.starts_with(':')) {
        return false;
    }
    auto bytes = ParseHexBytes(data.substr(1));
    if (!bytes) {
        return false;
    }
    value.Kind = kind;
    if (kind == kString || kind == kExpandString) {
        value.Text = TextFromUtf16(*bytes);
    } else if (kind == kDword && bytes->size() == 4) {
        value.Number = 0;
        for (int i = 3; i >= 0; --i) {
            value.Number = value.Number << 8 | static_cast<unsigned char>((*bytes)[i]);
        }
    } else {
        value.Kind = kind == kDword ? 3u : kind; // a malformed number: keep its bytes
        value.Bytes = std::move(*bytes);
    }
    return true;
}

bool ParseValueLine(std::string_view line, TKey& key) {
    TValue value;
    if (line.starts_with('@')) {
        line.remove_prefix(1);
    } else if (line.starts_with('"')) {
        auto name = ParseQuoted(line);
        if (!name) {
            return false;
        }
        value.Name = std::move(*name);
    } else {
        return false;
    }
    line = TrimBlanks(line);
    if (!line.starts_with('=')) {
        return false;
    }
    if (!ParseData(TrimBlanks(line.substr(1)), value)) {
        return false;
    }
    if (TValue* old = FindValue(key, value.Name)) {
        *old = std::move(value); // the last of the same name counts, as on import
    } else {
        key.Values.push_back(std::move(value));
    }
    return true;
}

// "[HKEY_CURRENT_USER\a\b]" -> the key a\b, created in `root`.
TKey* ParseSectionLine(std::string_view line, TKey& root, std::string_view rootName) {
    if (!line.ends_with(']') || line.starts_with("[-")) {
        return nullptr; // deletions belong to imports, not to a hive
    }
    const auto inner = line.substr(1, line.size() - 2);
    const auto slash = inner.find('\\');
    if (!SameName(inner.substr(0, slash), rootName)) {
        return nullptr;
    }
    if (slash == std::string_view::npos) {
        return &root;
    }
    const auto path = SplitKeyPath(inner.substr(slash + 1));
    return path && !path->empty() ? &FindOrAddKey(root, *path) : nullptr;
}

// The lines of `text` with hex continuations ("...,\" + next line) joined.
std::vector<std::string> LogicalLines(std::string_view text) {
    std::vector<std::string> lines;
    bool continuing = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        auto line = TrimBlanks(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (continuing) {
            lines.back() += line;
        } else {
            lines.emplace_back(line);
        }
        continuing = lines.back().ends_with('\\') && !lines.back().starts_with('[');
        if (continuing) {
            lines.back().pop_back();
        }
    }
    return lines;
}

std::string Quote(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"') {
            quoted += '\\';
        }
        quoted += c;
    }
    return quoted + "\"";
}

std::string HexList(std::string_view bytes) {
    std::string list;
    char digits[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(bytes[i]));
        list += (i > 0 ? "," : "");
        list += digits;
    }
    return list;
}

std::string FormatData(const TValue& value) {
    char number[16];
    switch (value.Kind) {
    case kDword:
        std::snprintf(number, sizeof number, "%08x", static_cast<unsigned>(value.Number));
        return std::string("dword:") + number;
    case kString:
        if (!HasLineBreak(value.Text)) {
            return Quote(value.Text);
        }
        [[fallthrough]];
    case kExpandString:
        std::snprintf(number, sizeof number, "%x", static_cast<unsigned>(value.Kind));
        return "hex(" + std::string(number) +
               "):" + HexList(Utf8ToUtf16Le(value.Text) + std::string(2, '\0'));
    default:
        if (value.Kind == 3) {
            return "hex:" + HexList(value.Bytes);
        }
        std::snprintf(number, sizeof number, "%x", static_cast<unsigned>(value.Kind));
        return "hex(" + std::string(number) + "):" + HexList(value.Bytes);
    }
}

void FormatKey(const TKey& key, const std::string& path, bool isRoot, std::string& out) {
    if (!isRoot || !key.Values.empty()) {
        out += "[" + path + "]\r\n";
        for (const TValue& value : key.Values) {
            out += (value.Name.empty() ? std::string("@") : Quote(value.Name)) + "=" +
                   FormatData(value) + "\r\n";
        }
        out += "\r\n";
    }
    for (const TKey& sub : key.Keys) {
        FormatKey(sub, path + "\\" + sub.Name, false, out);
    }
}

} // namespace

bool SameName(std::string_view a, std::string_view b) {
    return SameText(a, b);
}

TKey* FindKey(TKey& root, const std::vector<std::string>& path) {
    TKey* key = &root;
    for (const std::string& name : path) {
        const auto found = std::find_if(key->Keys.begin(), key->Keys.end(),
                                        [&](const TKey& k) { return SameName(k.Name, name); });
        if (found == key->Keys.end()) {
            return nullptr;
        }
        key = &*found;
    }
    return key;
}

TValue* FindValue(TKey& key, std::string_view name) {
    const auto found = std::find_if(key.Values.begin(), key.Values.end(),
                                    [&](const TValue& v) { return SameName(v.Name, name); });
    return found == key.Values.end() ? nullptr : &*found;
}

TKey& FindOrAddKey(TKey& root, const std::vector<std::string>& path) {
    TKey* key = &root;
    for (const std::string& name : path) {
        const auto found = std::find_if(key->Keys.begin(), key->Keys.end(),
                                        [&](const TKey& k) { return SameName(k.Name, name); });
        if (found != key->Keys.end()) {
            key = &*found;
        } else {
            key->Keys.push_back(TKey{name, {}, {}});
            key = &key->Keys.back();
        }
    }
    return *key;
}

std::optional<std::vector<std::string>> SplitKeyPath(std::string_view path) {
    if (path.starts_with('\\')) {
        path.remove_prefix(1);
    }
    if (path.ends_with('\\')) {
        path.remove_suffix(1);
    }
    std::vector<std::string> names;
    while (!path.empty()) {
        const auto slash = path.find('\\');
        const auto name = path.substr(0, slash);
        if (name.empty() || name.size() > kMaxKeyName ||
            name.find_first_of(std::string_view("\r\n\0", 3)) != name.npos) {
            return std::nullopt;
        }
        names.emplace_back(name);
        if (slash == std::string_view::npos) {
            break;
        }
        path.remove_prefix(slash + 1);
        if (path.empty()) {
            return std::nullopt; // "a\\" after the one trailing "\" was taken
        }
    }
    return names;
}

std::optional<TKey> ParseHive(std::string_view text, std::string_view rootName) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    const auto lines = LogicalLines(text);
    auto line = lines.begin();
    while (line != lines.end() && line->empty()) {
        ++line;
    }
    if (line == lines.end() || (*line != kHeader && *line != kOldHeader)) {
        return std::nullopt;
    }
    TKey root;
    TKey* current = nullptr;
    for (++line; line != lines.end(); ++line) {
        if (line->empty() || line->starts_with(';')) {
            continue;
        }
        if (line->starts_with('[')) {
            current = ParseSectionLine(*line, root, rootName);
            if (current == nullptr) {
                return std::nullopt;
            }
        } else if (current == nullptr || !ParseValueLine(*line, *current)) {
            return std::nullopt;
        }
    }
    return root;
}

std::string FormatHive(const TKey& root, std::string_view rootName) {
    std::string out = std::string(kHeader) + "\r\n\r\n";
    FormatKey(root, std::string(rootName), true, out);
    return out;
}

} // namespace tv::platform::hive
