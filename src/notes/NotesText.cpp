#include "notes/NotesText.h"

#include "base/Lines.h"
#include "base/Utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>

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

constexpr std::uint64_t kEveryByte = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

// The first byte from `at` on that is below 14 (the line breaks, NUL, tab) or
// above ASCII; `end` when there is none. Eight bytes are tested at a time: a
// byte below 14 borrows into its high bit when 14 is taken from it.
const char* FindSpecialByte(const char* at, const char* end) {
    for (std::uint64_t word; end - at >= 8; at += 8) {
        std::memcpy(&word, at, 8);
        if ((((word - 14 * kEveryByte) | word) & kHighBits) != 0) {
            break;
        }
    }
    for (; at != end; ++at) {
        const auto byte = static_cast<unsigned char>(*at);
        if (byte < 14 || byte >= 0x80) {
            return at;
        }
    }
    return end;
}

enum class TDecodeEnd { Whole, CutAtNul, TooLarge, NotUtf8 };

// The bytes of `code` in UTF-8.
std::size_t Utf8Length(char32_t code) {
    return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

// One pass over a notes file's bytes: the line breaks found, the lines, the
// saved size and the length of the line being read checked against the
// capacity as they grow, the characters above ASCII decoded; and, when asked,
// the text written, a run of plain bytes at a time, every line break as CR LF.
class TNotesDecoder {
public:
    TNotesDecoder(std::string_view bytes, const TNotesCapacity& capacity)
        : bytes_(bytes), capacity_(capacity) {}

    TDecodeEnd Run(TNotesEncoding encoding, bool write) {
        encoding_ = encoding;
        write_ = write;
        text_.clear();
        if (write_) {
            // A file of lone LF line breaks grows, one of CR LF does not.
            text_.reserve(std::min(bytes_.size(), capacity_.Bytes) + bytes_.size() / 16);
        }
        savedBytes_ = 0;
        lines_ = 1;
        lineLength_ = 0;
        const char* const end = bytes_.data() + bytes_.size();
        for (const char* at = bytes_.data();;) {
            const char* const stop = FindSpecialByte(at, end);
            Take(at, stop);
            if (lineLength_ > capacity_.LineLength || lines_ > capacity_.Lines ||
                savedBytes_ > capacity_.Bytes) {
                return TDecodeEnd::TooLarge;
            }
            if (stop == end || *stop == '\0') {
                textEnd_ = static_cast<std::size_t>(stop - bytes_.data());
                return stop == end ? TDecodeEnd::Whole : TDecodeEnd::CutAtNul;
            }
            at = stop;
            if (!TakeSpecialByte(at, end)) {
                return TDecodeEnd::NotUtf8;
            }
        }
    }

    TNotesEncoding Encoding() const { return encoding_; }
    std::size_t TextEnd() const { return textEnd_; }
    std::string TakeText() { return std::move(text_); }

private:
    // Takes the bytes [from, to) as they stand.
    void Take(const char* from, const char* to) {
        const auto count = static_cast<std::size_t>(to - from);
        if (write_) {
            text_.append(from, to);
        }
        savedBytes_ += count;
        lineLength_ += count;
    }

    // Takes the line break, control character or character above ASCII at
    // `at` and moves past it; false at a byte that is not UTF-8 when the file
    // is read as UTF-8. A character of Windows-1252 saves as one byte.
    bool TakeSpecialByte(const char*& at, const char* end) {
        const auto byte = static_cast<unsigned char>(*at);
        if (byte == '\n' || byte == '\r') {
            ++lines_;
            if (write_) {
                text_ += "\r\n";
            }
            savedBytes_ += 2;
            lineLength_ = 0;
            at += byte == '\r' && at + 1 != end && at[1] == '\n' ? 2 : 1;
        } else if (byte < 0x80) {
            Take(at, at + 1);
            ++at;
        } else if (encoding_ == TNotesEncoding::Windows1252) {
            const char32_t code = Windows1252ToCodePoint(byte);
            if (write_) {
                AppendUtf8(text_, code);
            }
            ++savedBytes_;
            lineLength_ += Utf8Length(code);
            ++at;
        } else {
            std::size_t next = static_cast<std::size_t>(at - bytes_.data());
            if (!DecodeUtf8(bytes_, next)) {
                return false;
            }
            const char* const after = bytes_.data() + next;
            Take(at, after);
            at = after;
        }
        return true;
    }

    std::string_view bytes_;
    const TNotesCapacity& capacity_;
    TNotesEncoding encoding_ = TNotesEncoding::Utf8;
    bool write_ = true;
    std::string text_;
    std::size_t savedBytes_ = 0;
    std::size_t lines_ = 1;
    std::size_t lineLength_ = 0; // in UTF-8
    std::size_t textEnd_ = 0;
};

// Runs `decoder` as UTF-8, and again as Windows-1252 when the bytes are not.
TDecodeEnd RunDecoder(TNotesDecoder& decoder, bool write) {
    const TDecodeEnd end = decoder.Run(TNotesEncoding::Utf8, write);
    return end == TDecodeEnd::NotUtf8 ? decoder.Run(TNotesEncoding::Windows1252, write) : end;
}

// Every byte before the NUL is at least one byte of the saved file.
bool BeyondTheBytes(std::string_view bytes, const TNotesCapacity& capacity) {
    return bytes.size() > capacity.Bytes &&
           std::memchr(bytes.data(), '\0', capacity.Bytes + 1) == nullptr;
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
    constexpr auto kNoLimit = std::numeric_limits<std::size_t>::max();
    return *DecodeNotesFile(bytes, {kNoLimit, kNoLimit, kNoLimit});
}

std::optional<TNotesFileText> DecodeNotesFile(std::string_view bytes,
                                              const TNotesCapacity& capacity) {
    if (BeyondTheBytes(bytes, capacity)) {
        return std::nullopt;
    }
    TNotesDecoder decoder(bytes, capacity);
    const TDecodeEnd end = RunDecoder(decoder, true);
    if (end == TDecodeEnd::TooLarge) {
        return std::nullopt;
    }
    return TNotesFileText{decoder.TakeText(), decoder.Encoding(), end == TDecodeEnd::CutAtNul};
}

std::optional<TNotesFileScan> ScanNotesFile(std::string_view bytes,
                                            const TNotesCapacity& capacity) {
    if (BeyondTheBytes(bytes, capacity)) {
        return std::nullopt;
    }
    TNotesDecoder decoder(bytes, capacity);
    const TDecodeEnd end = RunDecoder(decoder, false);
    if (end == TDecodeEnd::TooLarge) {
        return std::nullopt;
    }
    return TNotesFileScan{decoder.Encoding(), end == TDecodeEnd::CutAtNul, decoder.TextEnd()};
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
        const std::size_t lineEnd = FindLineBreak(text, at);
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
