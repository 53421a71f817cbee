#pragma once
// A registry hive in memory, and its text form: the Windows registry export
// format, as a Windows user would exchange it with the system's registry
// editor:
//
//     Windows Registry Editor Version 5.00
//
//     [HKEY_CURRENT_USER\Software\Kelbrook\Tallyvane\Main]
//     "Top"=dword:00000073
//     @="default value"
//     "Path"=hex(2):25,00,41,00,00,00
//
// Strings are quoted with "\" and "\"" escaped; a string holding a line break
// and every expandable string are written as hex(1) / hex(2), UTF-16LE with a
// closing NUL; values of other kinds keep their bytes as hex(N). Text is
// UTF-8; bytes that are not UTF-8 survive the trip through UTF-16.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv::platform::hive {

// The kinds of value that the program reads and writes; any other kind of
// value is kept as it was read.
constexpr std::uint32_t kString = 1;
constexpr std::uint32_t kExpandString = 2;
constexpr std::uint32_t kDword = 4;

struct TValue {
    std::string Name; // "" for the default value
    std::uint32_t Kind = kString;
    std::string Text;         // kString, kExpandString
    std::uint32_t Number = 0; // kDword
    std::string Bytes;        // any other kind
};

struct TKey {
    std::string Name;
    std::vector<TValue> Values;
    std::vector<TKey> Keys;
};

// Compares names ignoring the case of A to Z.
bool SameName(std::string_view a, std::string_view b);

TKey* FindKey(TKey& root, const std::vector<std::string>& path);
TValue* FindValue(TKey& key, std::string_view name);
// Finds `path`, creating every missing key on the way.
TKey& FindOrAddKey(TKey& root, const std::vector<std::string>& path);

// Splits a key path at "\", without one leading and one trailing "\". nullopt
// for a path with an empty name inside ("a\\b"), a line break in a name, or a
// name longer than Windows allows (255 characters).
std::optional<std::vector<std::string>> SplitKeyPath(std::string_view path);

// The hive held by `text`, whose keys must lie under `rootName`
// ("HKEY_CURRENT_USER"). nullopt when the text is not a registry export.
std::optional<TKey> ParseHive(std::string_view text, std::string_view rootName);

// The text of `root`, with CR LF line ends.
std::string FormatHive(const TKey& root, std::string_view rootName);

} // namespace tv::platform::hive
