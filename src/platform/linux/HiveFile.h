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
// or a NUL and every expandable string are written as hex(1) / hex(2),
// UTF-16LE with a closing NUL; values of other kinds keep their bytes as
// hex(N). Text is UTF-8; bytes that are not UTF-8 survive the trip through
// UTF-16. Reading and writing take time in proportion to the text, and a hive
// read and written again comes out the same.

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

// The deepest key path Windows allows: 512 names below the hive's root.
constexpr std::size_t kMaxKeyDepth = 512;
// The largest hive file that is read, and written: 16 MiB, room for a million
// values, where the program keeps a few dozen. Larger ones count as damaged.
constexpr std::size_t kMaxHiveBytes = std::size_t{16} << 20;

struct TValue {
    std::string Name; // "" for the default value
    std::uint32_t Kind = kString;
    std::string Text;         // kString, kExpandString: up to the first NUL
    std::uint32_t Number = 0; // kDword
    // Any other kind: its bytes. kString and kExpandString: empty, or the
    // stored UTF-16 bytes when they hold more than Text and its closing NUL
    // (a NUL inside, no closing NUL, an odd byte), written back as they are.
    std::string Bytes;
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
// for a path with an empty name inside ("a\\b"), a line break in a name, a
// name longer than Windows allows (255 characters), or more than kMaxKeyDepth
// names.
std::optional<std::vector<std::string>> SplitKeyPath(std::string_view path);

// The hive held by `text`, whose keys must lie under `rootName`
// ("HKEY_CURRENT_USER"). nullopt when the text is not a registry export or is
// damaged: a key deeper than kMaxKeyDepth counts as damage too.
std::optional<TKey> ParseHive(std::string_view text, std::string_view rootName);

// The text of `root`, with CR LF line ends.
std::string FormatHive(const TKey& root, std::string_view rootName);

} // namespace tv::platform::hive
