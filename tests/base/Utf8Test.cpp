// UTF-8 sequences: every malformed kind refused, every length written.

#include "base/Utf8.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

// Each case decodes from offset 0. Length 0 means the sequence is refused and the offset must stay
// at 0. A positive Length is the number of bytes taken; for "\xC3\xA9z" that is 2, so decoding
// stops before the 'z'.
TEST(Utf8, DecodeAcceptsWellFormedSequencesOnly) {
    struct TCase {
        std::string_view Bytes;
        std::optional<char32_t> Code;
        std::size_t Length; // bytes taken when decoded
    };
    // The accepted rows hit the first and last code point of each length (0x80 and 0x7FF, 0x800
    // and 0xFFFF, 0x10000 and 0x10FFFF) and both edges of the surrogate gap (0xD7FF, 0xE000). The
    // refused rows give at least one case for each malformed kind named in their trailing
    // comments.
    const TCase cases[] = {
        {"A", U'A', 1},
        {std::string_view("\0", 1), U'\0', 1},
        {"\x7F", 0x7F, 1},
        {"\xC2\x80", 0x80, 2},
        {"\xC3\xA9z", 0xE9, 2},
        {"\xDF\xBF", 0x7FF, 2},
        {"\xE0\xA0\x80", 0x800, 3},
        {"\xE2\x82\xAC", 0x20AC, 3},
        {"\xED\x9F\xBF", 0xD7FF, 3},
        {"\xEE\x80\x80", 0xE000, 3},
        {"\xEF\xBF\xBF", 0xFFFF, 3},
        {"\xF0\x90\x80\x80", 0x10000, 4},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
        {"\x80", std::nullopt, 0}, // a stray continuation byte
        {"\xBF", std::nullopt, 0},
        {"\xC3", std::nullopt, 0}, // cut
        {"\xE2\x82", std::nullopt, 0},
        {"\xF0\x90\x80", std::nullopt, 0},
        {"\xC3z", std::nullopt, 0}, // no continuation
        {"\xE2\x82z", std::nullopt, 0},
        {"\xC0\xAF", std::nullopt, 0}, // overlong
        {"\xC1\xBF", std::nullopt, 0},
        {"\xE0\x9F\xBF", std::nullopt, 0},
        {"\xF0\x8F\xBF\xBF", std::nullopt, 0},
        {"\xED\xA0\x80", std::nullopt, 0}, // surrogates
        {"\xED\xBF\xBF", std::nullopt, 0},
        {"\xF4\x90\x80\x80", std::nullopt, 0}, // above U+10FFFF
        {"\xF5\x80\x80\x80", std::nullopt, 0},
        {"\xF8\x88\x80\x80\x80", std::nullopt, 0},
        {"\xFF", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        // Printing the bytes as a std::string makes a failing case's trace show its escaped input.
        SCOPED_TRACE(testing::PrintToString(std::string(c.Bytes)));
        std::size_t at = 0;
        EXPECT_EQ(DecodeUtf8(c.Bytes, at), c.Code);
        EXPECT_EQ(at, c.Length);
    }
}

// Offset 1 skips the 'a'. The second call meets a lead byte with nothing after it and must leave
// the offset where the first call put it.
TEST(Utf8, DecodeStartsAtTheGivenOffset) {
    const std::string_view bytes = "a\xC3\xA9\xC3";
    std::size_t at = 1;
    EXPECT_EQ(DecodeUtf8(bytes, at), char32_t{0xE9});
    EXPECT_EQ(at, 3u);
    EXPECT_EQ(DecodeUtf8(bytes, at), std::nullopt); // cut at the end
    EXPECT_EQ(at, 3u);
}

TEST(Utf8, AppendWritesEveryLengthAndLoneSurrogates) {
    const std::pair<char32_t, std::string_view> cases[] = {
        {0x41, "A"},
        {0x7F, "\x7F"},
        {0x80, "\xC2\x80"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0x20AC, "\xE2\x82\xAC"},
        {0xDC80, "\xED\xB2\x80"}, // a lone surrogate, in its 3-byte form
        {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto& [code, bytes] : cases) {
        SCOPED_TRACE(static_cast<unsigned>(code));
        // Starting from "x" checks that AppendUtf8 appends and does not overwrite.
        std::string out = "x";
        AppendUtf8(out, code);
        EXPECT_EQ(out, "x" + std::string(bytes));
        // Surrogates skip the round trip because DecodeUtf8 refuses them (see the "\xED\xA0\x80"
        // rows), even though AppendUtf8 writes them.
        if (code < 0xD800 || code > 0xDFFF) {
            // Decoding starts at 1 to step over the "x". The offset must end at out.size(), so the
            // appended bytes form exactly one sequence.
            std::size_t at = 1;
            EXPECT_EQ(DecodeUtf8(out, at), code);
            EXPECT_EQ(at, out.size());
        }
    }
}

} // namespace
} // namespace tv
