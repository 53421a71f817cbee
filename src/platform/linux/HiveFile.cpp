#include "platform/linux/HiveFile.h"

#include "base/AsciiText.h"
#include "platform/linux/Utf16.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unordered_map>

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

std::string UpToNul(std::string text) {
    text.resize(std::min(text.size(), text.find('\0')));
    return text;
}

// The stored form of a string value's text: UTF-16LE with a closing NUL.
std::string Utf16WithNul(std::string_view text) {
    return Utf8ToUtf16Le(text) + std::string(2, '\0');
}

// A string value stored as `bytes` (UTF-16LE): its text up to the first NUL,
// and the bytes themselves when the text alone would not give them back.
void SetStoredString(TValue& value, std::string bytes) {
    value.Text = UpToNul(Utf16LeToUtf8(bytes));
    if (bytes != Utf16WithNul(value.Text)) {
        value.Bytes = std::move(bytes);
    }
}

bool ParseData(std::string_view data, TValue& value) {
    if (data.starts_with('"')) {
        auto text = ParseQuoted(data);
        if (!text || !TrimBlanks(data).empty()) {
            return false;
        }
        value.Kind = kString;
        if (text->find('\0') != std::string::npos) {
            SetStoredString(value, Utf16WithNul(*text)); // kept whole
        } else {
            value.Text = std::move(*text);
        }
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
        SetStoredString(value, std::move(*bytes));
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

// A value line: "name"=data or @=data.
std::optional<TValue> ParseValueLine(std::string_view line) {
    TValue value;
    if (line.starts_with('@')) {
        line.remove_prefix(1);
    } else if (line.starts_with('"')) {
        auto name = ParseQuoted(line);
        if (!name) {
            return std::nullopt;
        }
        value.Name = std::move(*name);
    } else {
        return std::nullopt;
    }
    line = TrimBlanks(line);
    if (!line.starts_with('=') || !ParseData(TrimBlanks(line.substr(1)), value)) {
        return std::nullopt;
    }
    return value;
}

bool FoldedLess(std::string_view a, std::string_view b) {
    return CompareText(a, b) < 0;
}

std::string Folded(std::string_view name) {
    return LowerAscii(name);
}

// A hive as it is being read. Keys are held in one list in the order they
// were made, each with its parent's place; the tree is put together at the
// end. A key with many subkeys gets an index of their folded names, and a key
// with many values has them merged by name once at the end, so that reading
// takes time in proportion to the text (and a sort).
class THiveReader {
public:
    explicit THiveReader(std::string_view rootName) : rootName_(rootName) { nodes_.emplace_back(); }

    // One line after the header; false when the text is damaged.
    bool Take(std::string_view line) {
        if (line.empty() || line.starts_with(';')) {
            return true;
        }
        if (line.starts_with('[')) {
            return Section(line);
        }
        auto value = current_ == kNone ? std::optional<TValue>() : ParseValueLine(line);
        if (!value) {
            return false;
        }
        AddValue(nodes_[current_], std::move(*value));
        return true;
    }

    TKey Finish() {
        // Children come after their parent, so that going backwards every key
        // is complete before it moves into its parent.
        for (std::size_t i = nodes_.size(); i-- > 1;) {
            TNode& node = nodes_[i];
            if (node.ManyValues) {
                MergeSameNames(node.Key.Values);
            }
            std::reverse(node.Key.Keys.begin(), node.Key.Keys.end());
            TNode& parent = nodes_[node.Parent];
            if (parent.Key.Keys.empty()) {
                parent.Key.Keys.reserve(parent.Children.size());
            }
            parent.Key.Keys.push_back(std::move(node.Key));
            node = TNode{};
        }
        TKey& root = nodes_[0].Key;
        if (nodes_[0].ManyValues) {
            MergeSameNames(root.Values);
        }
        std::reverse(root.Keys.begin(), root.Keys.end());
        return std::move(root);
    }

private:
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;
    static constexpr std::size_t kUnindexed = 8; // looked through one by one

    using TIndex = std::unordered_map<std::string, std::uint32_t>;
    struct TNode {
        TKey Key;
        std::uint32_t Parent = 0;
        std::vector<std::uint32_t> Children;
        std::unique_ptr<TIndex> ChildIndex; // folded name -> place in nodes_
        bool ManyValues = false;            // values of one name are merged at the end
    };

    // "[HKEY_CURRENT_USER\a\b]": the key a\b becomes the current one.
    bool Section(std::string_view line) {
        if (!line.ends_with(']') || line.starts_with("[-")) {
            return false; // deletions belong to imports, not to a hive
        }
        const auto inner = line.substr(1, line.size() - 2);
        const auto slash = inner.find('\\');
        if (!SameName(inner.substr(0, slash), rootName_)) {
            return false;
        }
        current_ = 0;
        if (slash == std::string_view::npos) {
            return true;
        }
        const auto path = SplitKeyPath(inner.substr(slash + 1));
        if (!path || path->empty()) {
            return false;
        }
        for (const std::string& name : *path) {
            const std::uint32_t child = FindChild(current_, name);
            current_ = child != kNone ? child : AddChild(current_, name);
        }
        return true;
    }

    std::uint32_t FindChild(std::uint32_t parent, std::string_view name) const {
        const TNode& node = nodes_[parent];
        if (node.ChildIndex) {
            const auto found = node.ChildIndex->find(Folded(name));
            return found == node.ChildIndex->end() ? kNone : found->second;
        }
        for (const std::uint32_t child : node.Children) {
            if (SameName(nodes_[child].Key.Name, name)) {
                return child;
            }
        }
        return kNone;
    }

    std::uint32_t AddChild(std::uint32_t parent, const std::string& name) {
        const auto place = static_cast<std::uint32_t>(nodes_.size());
        nodes_.push_back(TNode{TKey{name, {}, {}}, parent, {}, nullptr, false});
        TNode& node = nodes_[parent];
        node.Children.push_back(place);
        if (node.ChildIndex) {
            node.ChildIndex->emplace(Folded(name), place);
        } else if (node.Children.size() > kUnindexed) {
            node.ChildIndex = std::make_unique<TIndex>();
            for (const std::uint32_t child : node.Children) {
                node.ChildIndex->emplace(Folded(nodes_[child].Key.Name), child);
            }
        }
        return place;
    }

    // The last value of a name counts, in the place of the first, as on import.
    static void AddValue(TNode& node, TValue value) {
        std::vector<TValue>& values = node.Key.Values;
        if (!node.ManyValues) {
            if (TValue* old = FindValue(node.Key, value.Name)) {
                *old = std::move(value);
                return;
            }
            node.ManyValues = values.size() + 1 > kUnindexed;
        }
        values.push_back(std::move(value));
    }

    // The same rule for a long list at once: sorted by folded name (stable,
    // so the first of a name comes first), each name's last value takes the
    // place of its first, and the others go.
    static void MergeSameNames(std::vector<TValue>& values) {
        std::vector<std::uint32_t> order(values.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = static_cast<std::uint32_t>(i);
        }
        std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
            return FoldedLess(values[a].Name, values[b].Name);
        });
        std::vector<bool> dropped(values.size());
        for (std::size_t first = 0; first < order.size();) {
            std::size_t last = first;
            while (last + 1 < order.size() &&
                   SameName(values[order[last + 1]].Name, values[order[first]].Name)) {
                dropped[order[++last]] = true;
            }
            if (last > first) {
                values[order[first]] = std::move(values[order[last]]);
            }
            first = last + 1;
        }
        std::size_t kept = 0;
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (!dropped[i]) {
                if (kept != i) {
                    values[kept] = std::move(values[i]);
                }
                ++kept;
            }
        }
        values.resize(kept);
    }

    std::string_view rootName_;
    std::vector<TNode> nodes_;
    std::uint32_t current_ = kNone;
};

// Calls `take` with each line of `text`, trimmed, with hex continuations
// ("...,\" + next line) joined; false as soon as `take` is.
template <class TTake>
bool ForEachLogicalLine(std::string_view text, TTake&& take) {
    std::string joined;
    bool continuing = false;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const auto line = TrimBlanks(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (continuing) {
            joined += line;
        }
        const std::string_view logical = continuing ? std::string_view(joined) : line;
        continuing = logical.ends_with('\\') && !logical.starts_with('[');
        if (continuing) {
            joined.assign(logical.substr(0, logical.size() - 1));
        } else if (!take(logical)) {
            return false;
        }
    }
    return !continuing || take(std::string_view(joined));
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
        if (value.Bytes.empty() && !HasLineBreak(value.Text)) {
            return Quote(value.Text);
        }
        [[fallthrough]];
    case kExpandString:
        std::snprintf(number, sizeof number, "%x", static_cast<unsigned>(value.Kind));
        return "hex(" + std::string(number) +
               "):" + HexList(value.Bytes.empty() ? Utf16WithNul(value.Text) : value.Bytes);
    default:
        if (value.Kind == 3) {
            return "hex:" + HexList(value.Bytes);
        }
        std::snprintf(number, sizeof number, "%x", static_cast<unsigned>(value.Kind));
        return "hex(" + std::string(number) + "):" + HexList(value.Bytes);
    }
}

void FormatKeyLines(const TKey& key, const std::string& path, std::string& out) {
    out += "[" + path + "]\r\n";
    for (const TValue& value : key.Values) {
        out += (value.Name.empty() ? std::string("@") : Quote(value.Name)) + "=" +
               FormatData(value) + "\r\n";
    }
    out += "\r\n";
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
        if (names.size() == kMaxKeyDepth) {
            return std::nullopt; // deeper than Windows allows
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
    bool headerSeen = false;
    THiveReader reader(rootName);
    const bool whole = ForEachLogicalLine(text, [&](std::string_view line) {
        if (headerSeen) {
            return reader.Take(line);
        }
        headerSeen = line == kHeader || line == kOldHeader;
        return headerSeen || line.empty();
    });
    if (!whole || !headerSeen) {
        return std::nullopt;
    }
    return reader.Finish();
}

std::string FormatHive(const TKey& root, std::string_view rootName) {
    std::string out = std::string(kHeader) + "\r\n\r\n";
    std::string path(rootName);
    if (!root.Values.empty()) {
        FormatKeyLines(root, path, out);
    }
    // Depth first, without recursion: each key with the place of its next
    // subkey and the length of its path.
    struct TStep {
        const TKey* Key;
        std::size_t Next;
        std::size_t PathLength;
    };
    std::vector<TStep> steps{{&root, 0, path.size()}};
    while (!steps.empty()) {
        TStep& step = steps.back();
        if (step.Next == step.Key->Keys.size()) {
            steps.pop_back();
            continue;
        }
        const TKey& sub = step.Key->Keys[step.Next++];
        path.resize(step.PathLength);
        path.append("\\").append(sub.Name);
        FormatKeyLines(sub, path, out);
        steps.push_back({&sub, 0, path.size()});
    }
    return out;
}

} // namespace tv::platform::hive
