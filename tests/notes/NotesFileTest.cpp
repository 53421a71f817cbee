// The notes pad's file as a document: what Open makes of a file's bytes and
// what it refuses, which step Save takes, and the encoding Save keeps.

#include "notes/NotesFile.h"

#include <gtest/gtest.h>
#include <string>

namespace tv {
namespace {

using namespace std::string_literals;

// Small limits, so that every edge is a few bytes away: 16 bytes, 3 lines,
// lines of 6 bytes.
constexpr TNotesCapacity kLimits{16, 3, 6};

TEST(NotesFile, OpenTurnsTheBytesIntoThePadsText) {
    struct TCase {
        const char* Name;
        std::string Bytes;
        std::string Text;
        TNotesEncoding Encoding;
        bool Cut;
    };
    const TCase cases[] = {
        {"UTF-8 keeps its breaks as they stand", "a\nb\rc", "a\nb\rc", TNotesEncoding::Utf8, false},
        {"Windows-1252 is decoded with CR LF", "caf\xE9\nx", "caf\xC3\xA9\r\nx",
         TNotesEncoding::Windows1252, false},
        {"the text stops at a NUL", "ab\0cd"s, "ab", TNotesEncoding::Utf8, true},
        {"an empty file", "", "", TNotesEncoding::Utf8, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TNotesFile file(kLimits);
        std::string bytes = c.Bytes;
        file.Open("a.txt", bytes);
        EXPECT_EQ(bytes, c.Text);
        EXPECT_EQ(file.Name(), "a.txt");
        EXPECT_EQ(file.Encoding(), c.Encoding);
        EXPECT_EQ(file.CutAtNul(), c.Cut);
    }
}

// A file beyond the limits is refused; the pad's file, its encoding and the
// bytes stay as they were, so Save goes on writing to the file loaded before.
TEST(NotesFile, ARefusedOpenChangesNothing) {
    const std::string refused[] = {
        std::string(17, 'x'),   // 17 bytes
        "a\r\nb\r\nc\r\nd",     // 4 lines
        "1234567",              // a line of 7
        "xxxxxx\nxxxxxx\nx",    // 15 bytes that save as 17, with CR LF
        std::string(4, '\xE9'), // Windows-1252: a line of 8 bytes of UTF-8
    };
    for (const std::string& bytes : refused) {
        SCOPED_TRACE(bytes);
        TNotesFile file(kLimits);
        std::string before = "caf\xE9";
        file.Open("before.txt", before);
        std::string tried = bytes;
        EXPECT_THROW(file.Open("tried.txt", tried), ENotesCapacityError);
        EXPECT_EQ(tried, bytes);
        EXPECT_EQ(file.Name(), "before.txt");
        EXPECT_EQ(file.Encoding(), TNotesEncoding::Windows1252);
    }
    EXPECT_STREQ(ENotesCapacityError().what(), "Text exceeds memo capacity");
    EXPECT_FALSE(TNotesFile(kLimits).TooLargeToRead(16));
    EXPECT_TRUE(TNotesFile(kLimits).TooLargeToRead(17));
}

TEST(NotesFile, SaveAsksForANameFirstAndBeforeWritingOverACutFile) {
    TNotesFile file(kLimits);
    EXPECT_EQ(file.SaveStep(), TSaveStep::AskName);
    std::string cut = "ab\0cd"s;
    file.Open("cut.txt", cut);
    EXPECT_EQ(file.SaveStep(), TSaveStep::ConfirmOverCut);
    file.Saved(file.PrepareSave("ab"));
    EXPECT_EQ(file.SaveStep(), TSaveStep::Write); // written whole now
    file.Open("cut.txt", cut = "ab\0cd"s);
    file.SaveAs("other.txt");
    EXPECT_EQ(file.SaveStep(), TSaveStep::Write);
    EXPECT_EQ(file.Name(), "other.txt");
    file.New();
    EXPECT_EQ(file.SaveStep(), TSaveStep::AskName);
    EXPECT_EQ(file.Name(), "");
}

// A Windows-1252 file is saved back in Windows-1252 until the pad holds a
// character that code page cannot; from then on the file is UTF-8.
TEST(NotesFile, SaveKeepsTheFilesEncodingWhileItCanHoldTheText) {
    TNotesFile file({64, 4, 32});
    std::string bytes = "caf\xE9";
    file.Open("a.txt", bytes);
    TNotesSave save = file.PrepareSave("caf\xC3\xA9 \xE2\x82\xAC"); // café €
    EXPECT_EQ(save.Bytes, "caf\xE9 \x80");
    EXPECT_EQ(save.Encoding, TNotesEncoding::Windows1252);
    save = file.PrepareSave("caf\xC3\xA9 \xE2\x86\x92"); // café →
    EXPECT_EQ(save.Bytes, "caf\xC3\xA9 \xE2\x86\x92");
    EXPECT_EQ(save.Encoding, TNotesEncoding::Utf8);
    EXPECT_EQ(file.Encoding(), TNotesEncoding::Windows1252); // until written
    file.Saved(save);
    EXPECT_EQ(file.PrepareSave("caf\xC3\xA9").Bytes, "caf\xC3\xA9");
}

// What Save would write must open again: the saved bytes, the lines and the
// longest line are held to the limits.
TEST(NotesFile, SaveRefusesTextThatWouldNotOpenAgain) {
    TNotesFile file(kLimits);
    file.SaveAs("a.txt");
    EXPECT_EQ(file.PrepareSave(std::string(6, 'x') + "\r\n" + std::string(6, 'y')).Bytes.size(),
              14u);
    for (const std::string& text : {std::string(17, 'x'), "a\r\nb\r\nc\r\nd"s, "1234567"s}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(file.PrepareSave(text), ENotesCapacityError);
    }
    // Windows-1252 counts as saved: the 17 bytes of UTF-8 here save as 14.
    std::string bytes = "\xE9";
    file.Open("b.txt", bytes);
    EXPECT_EQ(file.PrepareSave("x\r\n\xC3\xA9\xC3\xA9\xC3\xA9\r\nxxxxxx").Bytes.size(), 14u);
}

} // namespace
} // namespace tv
