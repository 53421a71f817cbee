// The notes pad's files as bytes: line breaks, the two encodings and the
// round trip of every byte, and the collect rule.

#include "notes/NotesText.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace tv {
namespace {

using namespace std::string_literals;

TEST(NotesText, DecodingAFile) {
    struct TCase {
        std::string Bytes;
        TNotesFileText Expected;
    };
    const TCase cases[] = {
        {"", {"", TNotesEncoding::Utf8}},
        {"a\r\nb\r\n", {"a\r\nb\r\n", TNotesEncoding::Utf8}},
        {"a\nb\rc\n\rd", {"a\r\nb\r\nc\r\n\r\nd", TNotesEncoding::Utf8}},
        {"\r\r\n\n", {"\r\n\r\n\r\n", TNotesEncoding::Utf8}},
        {"last line", {"last line", TNotesEncoding::Utf8}},
        {"\xEF\xBB\xBF"
         "bom",
         {"\xEF\xBB\xBF"
          "bom",
          TNotesEncoding::Utf8}},
        {"caf\xC3\xA9", {"caf\xC3\xA9", TNotesEncoding::Utf8}},
        {"caf\xE9", {"caf\xC3\xA9", TNotesEncoding::Windows1252}},
        {"\x80 \x81 \x9F", {"\xE2\x82\xAC \xC2\x81 \xC5\xB8", TNotesEncoding::Windows1252}},
        {"cut at\0 the NUL"s, {"cut at", TNotesEncoding::Utf8, true}},
        {"\xE9\0 \xE9"s, {"\xC3\xA9", TNotesEncoding::Windows1252, true}},
        {"ends in a NUL\0"s, {"ends in a NUL", TNotesEncoding::Utf8, true}},
        {"\xC0\x80", {"\xC3\x80\xE2\x82\xAC", TNotesEncoding::Windows1252}}, // overlong
        {"\xED\xA0\x80",
         {"\xC3\xAD\xC2\xA0\xE2\x82\xAC", TNotesEncoding::Windows1252}}, // surrogate
        {"\xF4\x90\x80\x80",
         {"\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC", TNotesEncoding::Windows1252}},
        {"cut \xE2\x82", {"cut \xC3\xA2\xE2\x80\x9A", TNotesEncoding::Windows1252}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Bytes));
        EXPECT_EQ(DecodeNotesFile(c.Bytes), c.Expected);
    }
}

// Opening and saving a file that is not UTF-8 gives back every byte but the
// NUL (where the text ends) and the lone line breaks (which become CR LF).
TEST(NotesText, EveryWindows1252ByteRoundTrips) {
    std::string bytes;
    for (int byte = 1; byte < 256; ++byte) {
        if (byte != '\r' && byte != '\n') {
            bytes += static_cast<char>(byte);
        }
    }
    bytes += "\r\n";
    TNotesFileText text = DecodeNotesFile(bytes);
    ASSERT_EQ(text.Encoding, TNotesEncoding::Windows1252);
    ASSERT_TRUE(IsValidUtf8(text.Text));
    EXPECT_EQ(EncodeNotesFile(text.Text, text.Encoding), bytes);
    EXPECT_EQ(text.Encoding, TNotesEncoding::Windows1252);
}

TEST(NotesText, EncodingForSaving) {
    struct TCase {
        std::string Text;
        TNotesEncoding Encoding;
        std::string Expected;
        TNotesEncoding EncodingAfter;
    };
    const TCase cases[] = {
        {"caf\xC3\xA9\r\n", TNotesEncoding::Utf8, "caf\xC3\xA9\r\n", TNotesEncoding::Utf8},
        {"caf\xC3\xA9 \xE2\x82\xAC", TNotesEncoding::Windows1252, "caf\xE9 \x80",
         TNotesEncoding::Windows1252},
        // A character Windows-1252 has no place for: the file becomes UTF-8.
        {"caf\xC3\xA9 \xE2\x86\x92", TNotesEncoding::Windows1252, "caf\xC3\xA9 \xE2\x86\x92",
         TNotesEncoding::Utf8},
        {"", TNotesEncoding::Windows1252, "", TNotesEncoding::Windows1252},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Text));
        TNotesEncoding encoding = c.Encoding;
        EXPECT_EQ(EncodeNotesFile(c.Text, encoding), c.Expected);
        EXPECT_EQ(encoding, c.EncodingAfter);
    }
}

// The bytes, the lines (line breaks as a reading of the file finds them)
// and the longest line, each at its bound and one beyond.
TEST(NotesText, CapacityBoundsBytesLinesAndTheLongestLine) {
    struct TCase {
        std::string Text;
        std::size_t SavedBytes;
        bool Fits;
    };
    const TNotesCapacity capacity{16, 3, 4};
    const TCase cases[] = {
        {"", 0, true},
        {"abcd", 16, true},
        {"abcd", 17, false},
        {"abcde", 5, false},
        {"ab\r\nabcd\r\nabcd", 14, true},
        {"ab\r\nabcd\r\nabcde", 15, false},
        {"abcde\r\nab", 9, false},
        {"\r\n\r\n", 4, true},
        {"\r\n\r\n\r\n", 6, false},
        {"a\rb\nc", 5, true},
        {"a\rb\nc\r", 6, false},
        {"\n\r\n", 3, true}, // LF, then CR LF: two breaks
        {"abcd\r\n", 6, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Text));
        EXPECT_EQ(FitsNotesCapacity(c.Text, c.SavedBytes, capacity), c.Fits);
    }
}

// Decoding against a capacity gives what decoding and then checking the text
// gives: the text when it fits, nothing when it does not, whichever limit it
// crosses and wherever (the pass tests eight bytes at a time).
TEST(NotesText, DecodingAgainstACapacity) {
    const std::string longLine = "a line of words\twith \xC3\xA9, longer than eight bytes";
    const std::string files[] = {
        "",
        "abcd",
        "ab\ncd\r\nef\rgh",
        "\n\n\n",
        "\r\n\r\n\r\n\r",
        longLine,
        longLine + "\n" + longLine,
        longLine + "\r\n" + longLine + "\r\n",
        "caf\xE9\ncaf\xE9\xE9\xE9\xE9",   // Windows-1252: 2 bytes a character
        "caf\xC3\xA9\ncaf\xC3\xA9\x80",   // UTF-8 until its last byte
        "\x80\x80\x80\x80 \x80",          // Windows-1252: 3 bytes a character
        "cut\0" + std::string(100, '\n'), // what follows a NUL counts for nothing
        longLine + std::string("\0", 1) + longLine,
    };
    const TNotesCapacity capacities[] = {
        {0, 0, 0},   {0, 1, 0},   {4, 1, 4},    {16, 4, 8},
        {16, 2, 64}, {64, 3, 16}, {200, 3, 64}, {200, 9, 80},
    };
    for (const std::string& bytes : files) {
        for (const TNotesCapacity& capacity : capacities) {
            SCOPED_TRACE(testing::PrintToString(bytes) + " in " + std::to_string(capacity.Bytes) +
                         ", " + std::to_string(capacity.Lines) + ", " +
                         std::to_string(capacity.LineLength));
            TNotesFileText whole = DecodeNotesFile(bytes);
            TNotesEncoding encoding = whole.Encoding;
            const std::size_t saved = EncodeNotesFile(whole.Text, encoding).size();
            const bool fits = FitsNotesCapacity(whole.Text, saved, capacity);
            EXPECT_EQ(DecodeNotesFile(bytes, capacity), fits ? std::optional(whole) : std::nullopt);
            // The scan agrees, and a UTF-8 file's text is its bytes up to the NUL.
            const auto scan = ScanNotesFile(bytes, capacity);
            ASSERT_EQ(scan.has_value(), fits);
            if (scan) {
                EXPECT_EQ(*scan, (TNotesFileScan{whole.Encoding, whole.CutAtNul,
                                                 std::min(bytes.find('\0'), bytes.size())}));
            }
            if (scan && scan->Encoding == TNotesEncoding::Utf8) {
                EXPECT_EQ(NormaliseLineBreaks(bytes.substr(0, scan->TextEnd)), whole.Text);
            }
        }
    }
}

TEST(NotesText, CollectingALine) {
    struct TCase {
        const char* Notes;
        const char* Appended;
    };
    const TCase cases[] = {
        {"", "1 Meters\r\n"},
        {"0.5 Feet\r\n", "1 Meters\r\n"},
        {"word", "\r\n1 Meters"},
        {"\r\n", "1 Meters\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.Notes)));
        EXPECT_EQ(CollectedText(c.Notes, "1 Meters"), c.Appended);
    }
}

} // namespace
} // namespace tv
