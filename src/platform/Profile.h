#pragma once
// Settings (INI) files: sections in square brackets, each followed by lines
// of the form key=value.
//
// Every call reads or writes the file itself: nothing is cached and no file
// stays open between calls. On Windows these are GetPrivateProfileStringA and
// WritePrivateProfileStringA; the Linux backend follows the same rules:
//   - section and key names match ignoring the case of A to Z, with blanks
//     around names and values trimmed; only the first section of a name and
//     the first key of a name in it count;
//   - a line ends at CR, LF or CR LF; there are no inline comments
//     ("Top=100 ; px" reads as "100 ; px");
//   - after trimming, one pair of matching double or single quotes around
//     the value is dropped ("\"5\"" reads as "5"; "\"5'" stays as it is).

#include <cstdint>
#include <string>
#include <string_view>

namespace tv::platform {

// The value of `key` in `section`, or `fallback` (without its trailing
// blanks) when the file, section or key is missing or the file cannot be
// read. A key present with nothing after "=" reads as the empty text.
std::string ReadProfileValue(const std::string& file, std::string_view section,
                             std::string_view key, std::string_view fallback);

// Sets `key` in `section` to `value`: an existing key is replaced where it
// stands, a missing key is added at the end of its section, a missing section
// at the end of the file, and a missing file is created. Every other line is
// kept as it was; new lines end in CR LF. Throws EProfileWriteError
// "Unable to write to <file>" when the file cannot be written (missing
// folder, read-only file, access denied); nothing is created then. On Linux
// the new content replaces the file in one step, so a failed write never
// leaves a truncated file, and a write that would not change the file's
// text does not touch it (nor fails on a read-only file).
void WriteProfileValue(const std::string& file, std::string_view section, std::string_view key,
                       std::string_view value);

// Reads an integer from a value text (as the profile reader hands it over):
// leading blanks, an optional "+" or "-", then decimal digits within the
// 32-bit range, or hexadecimal digits after "$", "x", "X", "0x" or "0X" taken
// as a 32-bit pattern (negated, modulo 2^32, after a "-"). The digits must
// run to the end. Anything else yields `fallback`.
//
//     "  42" -> 42     "-7" -> -7      "$10" -> 16     "0x10" -> 16
//     "$FFFFFFFF" -> -1                "-x10" -> -16   "1e3" -> fallback
//     "2147483648" -> fallback         "0x" -> fallback  "" -> fallback
std::int32_t ParseProfileInteger(std::string_view text, std::int32_t fallback);

// ParseProfileInteger of a value; `fallback` when it is missing.
std::int32_t ReadProfileInteger(const std::string& file, std::string_view section,
                                std::string_view key, std::int32_t fallback);

// A boolean stored as an integer: any integer but 0 is true; a value that is
// no integer yields `fallback`.
bool ReadProfileBool(const std::string& file, std::string_view section, std::string_view key,
                     bool fallback);

// Writes `value` in decimal, with "-" for a negative number and nothing else.
void WriteProfileInteger(const std::string& file, std::string_view section, std::string_view key,
                         std::int32_t value);

} // namespace tv::platform
