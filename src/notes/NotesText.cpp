#include "notes/NotesText.h"

#include "base/Lines.h"
#include "base/Utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace tv {

namespace {

// Windows-1252 bytes 0x80 to 0x9F; the bytes 0xA0 to 0xFF are U+00A0 to
// U+00FF, and the five undefined bytes keep their own values as C1 controls.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t Windows1252ToCodePoint(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char32_t{byte};
}

std::optional<unsigned char> CodePointToWindows1252(char32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
        return static_cast<unsigned char>(code);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == code) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    return std::nullopt;
}

bool IsAscii(char byte) {
    return static_cast<unsigned char>(byte) < 0x80;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 8);
    auto at = bytes.begin();
    while (at != bytes.end()) {
        const auto high = std::find_if_not(at, bytes.end(), IsAscii);
        text.append(at, high);
        if (high == bytes.end()) {
            break;
        }
        AppendUtf8(text, Windows1252ToCodePoint(static_cast<unsigned char>(*high)));
        at = high + 1;
    }
    return text;
}

} // namespace

bool IsValidUtf8(std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ++at;
        } else if (!DecodeUtf8(bytes, at)) {
            return false;
        }
    }
    return true;
}

std::string NormaliseLineBreaks(std::string_view text) {
    std::string result;
    result.reserve(text.size() + text.size() / 16);
    for (std::size_t at = 0; at < text.size();) {
        const TLineSpan line = LineAt(text, at);
        result.append(text.substr(line.Start, line.Length));
        if (line.HasBreak()) {
            result += "\r\n";
        }
        at = line.End;
    }
    return result;
}

TNotesFileText DecodeNotesFile(std::string_view bytes) {
    const std::size_t nul = bytes.find('\0');
    const bool cut = nul != std::string_view::npos;
    bytes = bytes.substr(0, nul);
    std::string text = NormaliseLineBreaks(bytes);
    if (IsValidUtf8(text)) {
        return {std::move(text), TNotesEncoding::Utf8, cut};
    }
    return {Windows1252ToUtf8(text), TNotesEncoding::Windows1252, cut};
}

bool FitsNotesCapacity(std::string_view text, std::size_t savedBytes,
                       const TNotesCapacity& capacity) {
    if (savedBytes > capacity.Bytes) {
        return false;
    }
    // Line breaks are counted as a reading of the saved file finds them.
    std::size_t lines = 1;
    std::size_t at = 0;
    while (true) {
        const std::size_t lineEnd = std::min(text.find_first_of("\r\n", at), text.size());
        if (lineEnd - at > capacity.LineLength) {
            return false;
        }
        if (lineEnd == text.size()) {
            return lines <= capacity.Lines;
        }
        if (++lines > capacity.Lines) {
            return false;
        }
        const bool crLf =
            text[lineEnd] == '\r' && lineEnd + 1 < text.size() && text[lineEnd + 1] == '\n';
        at = lineEnd + (crLf ? 2 : 1);
    }
}

std::optional<std::string> EncodeWindows1252(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());
    std::size_t at = 0;
    while (at < utf8.size()) {
        if (static_cast<unsigned char>(utf8[at]) < 0x80) {
            bytes += utf8[at++];
            continue;
        }
        const auto code = DecodeUtf8(utf8, at);
        const auto byte = code ? CodePointToWindows1252(*code) : std::nullopt;
        if (!byte) {
            return std::nullopt;
        }
        bytes += static_cast<char>(*byte);
    }
    return bytes;
}

std::string EncodeNotesFile(std::string_view utf8, TNotesEncoding& encoding) {
    if (encoding == TNotesEncoding::Windows1252) {
        if (auto bytes = EncodeWindows1252(utf8)) {
            return std::move(*bytes);
        }
        encoding = TNotesEncoding::Utf8;
    }
    return std::string(utf8);
}

std::string CollectedText(std::string_view notes, std::string_view line) {
    const bool endsWithBreak = !notes.empty() && (notes.back() == '\n' || notes.back() == '\r');
    if (notes.empty() || endsWithBreak) {
        return std::string(line) + "\r\n";
    }
    return "\r\n" + std::string(line);
}

} // namespace tv
