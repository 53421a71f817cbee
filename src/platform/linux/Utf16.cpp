/*
 * Converts between UTF-8 text and UTF-16LE bytes, two bytes per unit with the low byte first. A
 * code point of 0x10000 or more becomes a surrogate pair, and bytes outside valid UTF-8 travel as
 * lone surrogates that the reverse direction turns back into those bytes.
 */
#include "platform/linux/Utf16.h"

#include "base/Utf8.h"

#include <cstdint>

namespace tv::platform::hive {

namespace {

void PutUnit(std::string& out, std::uint32_t unit) {
    out += static_cast<char>(unit & 0xFF);
    out += static_cast<char>(unit >> 8);
}

void PutCodePoint(std::string& out, std::uint32_t cp) {
    // Example: U+1F600 leaves 0xF600 after the subtraction; its top ten bits give unit 0xD83D and
    // its low ten bits give 0xDE00.
    if (cp >= 0x10000) {
        cp -= 0x10000;
        PutUnit(out, 0xD800 + (cp >> 10));
        PutUnit(out, 0xDC00 + (cp & 0x3FF));
    } else {
        PutUnit(out, cp);
    }
}

} // namespace

std::string Utf8ToUtf16Le(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        std::size_t next = 0;
        const auto code = DecodeUtf8(text, next);
        // A stray byte b becomes the lone surrogate U+DC00 + b.
        PutCodePoint(out, code ? *code : 0xDC00 + static_cast<unsigned char>(text.front()));
        // On a decode failure only the first byte is consumed, so decoding resumes right after it.
        text.remove_prefix(code ? next : 1);
    }
    return out;
}

std::string Utf16LeToUtf8(std::string_view bytes) {
    std::string out;
    const std::size_t units = bytes.size() / 2;
    const auto unit = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[2 * i])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[2 * i + 1])) << 8;
    };
    for (std::size_t i = 0; i < units; ++i) {
        const std::uint32_t u = unit(i);
        // A high surrogate forms a pair only when a low one follows within the whole units;
        // otherwise it falls to the last branch on its own.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 &&
            unit(i + 1) <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (unit(i + 1) - 0xDC00));
            ++i;
        } else if (u >= 0xDC80 && u <= 0xDCFF) {
            out += static_cast<char>(u - 0xDC00); // a stray byte, back as it was
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

} // namespace tv::platform::hive
