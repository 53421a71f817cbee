#pragma once
// UTF-8 sequences, one code point at a time.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tv {

// The code point of the UTF-8 sequence at `at` (< bytes.size()), advancing
// `at` past it; nullopt, with `at` unchanged, for a malformed sequence: a
// stray continuation byte, a cut sequence, an overlong form, a surrogate, or
// a code above U+10FFFF.
//
//     "\xC3\xA9" -> U+00E9, at += 2        "\xC0\xAF" -> nullopt (overlong "/")
std::optional<char32_t> DecodeUtf8(std::string_view bytes, std::size_t& at);

// Appends `code` (at most U+10FFFF) in 1 to 4 bytes. Surrogates are written
// as their 3-byte forms, so a lone UTF-16 surrogate survives the trip.
void AppendUtf8(std::string& out, char32_t code);

} // namespace tv
