/*
 * Turns profile value texts into 32-bit integers, and builds the integer and boolean reads and the
 * integer write on the string-level ReadProfileValue and WriteProfileValue. ParseProfileInteger
 * drops leading blanks and takes one sign. It then reads either a hexadecimal pattern or a decimal
 * magnitude through ParseDigits, whose limit keeps every accepted number inside 32 bits.
 */
#include "platform/Profile.h"

#include "base/AsciiText.h"

#include <optional>

namespace tv::platform {

namespace {

// Any value at or above `base` becomes -1, so one hexadecimal digit table serves both base 10 and
// base 16.
int DigitValue(char c, int base) {
    const int value = HexDigitValue(c);
    return value < base ? value : -1;
}

// The digits of `text` in `base`, or nullopt when there are none, when a
// character is no digit, or when the number exceeds `limit`.
std::optional<std::uint64_t> ParseDigits(std::string_view text, int base, std::uint64_t limit) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : text) {
        const int digit = DigitValue(c, base);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        // Because `value` never exceeds `limit` (at most 0xFFFFFFFF) before the next digit, value
        // * 16 + 15 stays far below 2^64 and cannot wrap.
        if (value > limit) {
            return std::nullopt; // also stops the value from growing further
        }
    }
    return value;
}

// The length of a hexadecimal prefix at the start of `text`, 0 when none.
std::size_t HexPrefixLength(std::string_view text) {
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
        return 1;
    }
    if (text.starts_with("0x") || text.starts_with("0X")) {
        return 2;
    }
    return 0;
}

} // namespace

std::int32_t ParseProfileInteger(std::string_view text, std::int32_t fallback) {
    // Only leading blanks go here; a trailing blank is no digit and yields `fallback`.
    text = TrimLeft(text, kBlanks);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // The sign comes before the prefix, so "-x10" is accepted while "x-10" fails at the '-'. A
    // bare "x" leaves no digits, and ParseDigits refuses the empty text.
    if (const std::size_t prefix = HexPrefixLength(text); prefix > 0) {
        const auto pattern = ParseDigits(text.substr(prefix), 16, 0xFFFFFFFFu);
        if (!pattern) {
            return fallback;
        }
        // A 32-bit pattern, negated modulo 2^32: "-$80000000" stays -2147483648.
        const auto bits = static_cast<std::uint32_t>(*pattern);
        return static_cast<std::int32_t>(negative ? 0u - bits : bits);
    }
    // A negative number may reach 2147483648, so "-2147483648" parses, while "2147483648" exceeds
    // 2147483647 and falls back.
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    const auto magnitude = ParseDigits(text, 10, limit);
    if (!magnitude) {
        return fallback;
    }
    const auto value = static_cast<std::int64_t>(*magnitude);
    // The magnitude is widened to 64 bits before negating, so -2147483648 is formed without
    // overflowing.
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::int32_t ReadProfileInteger(const std::string& file, std::string_view section,
                                std::string_view key, std::int32_t fallback) {
    // The empty text as fallback makes a missing value parse as no digits, which returns
    // `fallback`.
    return ParseProfileInteger(ReadProfileValue(file, section, key, ""), fallback);
}

bool ReadProfileBool(const std::string& file, std::string_view section, std::string_view key,
                     bool fallback) {
    // Passing `fallback` as 1 or 0 makes a missing or non-numeric value come back as that boolean.
    return ReadProfileInteger(file, section, key, fallback ? 1 : 0) != 0;
}

void WriteProfileInteger(const std::string& file, std::string_view section, std::string_view key,
                         std::int32_t value) {
    WriteProfileValue(file, section, key, std::to_string(value));
}

} // namespace tv::platform
