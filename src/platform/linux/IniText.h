#pragma once
// The text of a settings (INI) file: finding a value and setting one, by the
// rules of Profile.h, keeping every other byte as it was.

#include <optional>
#include <string>
#include <string_view>

namespace tv::platform::ini {

// The value of `key` in the first section named `section`, trimmed and
// without one pair of enclosing quotes; nullopt when either is missing.
std::optional<std::string> FindValue(std::string_view text, std::string_view section,
                                     std::string_view key);

// `text` with `key` in `section` set to `value`: the key's line replaced in
// place (keeping the file's spelling of the name and the line's end), or a new
// line "key=value" after the last non-blank line of the section, or a new
// section at the end of the text.
std::string SetValue(std::string_view text, std::string_view section, std::string_view key,
                     std::string_view value);

// `s` without leading and trailing blanks (spaces and tabs).
std::string_view Trim(std::string_view s);

} // namespace tv::platform::ini
