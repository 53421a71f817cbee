// Lines cut at CR LF, CR and LF, as every reader of the program cuts them.

#include "base/Lines.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(Lines, EachBreakEndsOneLine) {
    struct TCase {
        std::string_view Text;
        std::vector<std::string> Lines;
        bool LastHasBreak;
    };
    const TCase cases[] = {
        {"", {}, false},
        {"a", {"a"}, false},
        {"a\n", {"a"}, true},
        {"a\r\nb\rc\n\nd", {"a", "b", "c", "", "d"}, false},
        {"a\r\r\n", {"a", ""}, true}, // CR, then the pair CR LF
        {"a\n\r", {"a", ""}, true},   // LF CR is two breaks
        {"\r\n\r\n", {"", ""}, true},
        {"\n", {""}, true},
        {std::string_view("a\0b\r", 4), {std::string("a\0b", 3)}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.Text)));
        EXPECT_EQ(SplitLines(c.Text), c.Lines);
        const auto spans = SplitLineSpans(c.Text);
        ASSERT_EQ(spans.size(), c.Lines.size());
        std::size_t at = 0;
        for (std::size_t i = 0; i < spans.size(); ++i) {
            EXPECT_EQ(spans[i].Start, at);
            EXPECT_EQ(c.Text.substr(spans[i].Start, spans[i].Length), c.Lines[i]);
            EXPECT_EQ(spans[i].HasBreak(), i + 1 < spans.size() || c.LastHasBreak);
            at = spans[i].End;
        }
        EXPECT_EQ(at, c.Text.size());
    }
}

TEST(Lines, LineAtStartsAnywhere) {
    const std::string_view text = "ab\r\ncd";
    const TLineSpan fromMiddle = LineAt(text, 1);
    EXPECT_EQ(fromMiddle.Start, 1u);
    EXPECT_EQ(fromMiddle.Length, 1u);
    EXPECT_EQ(fromMiddle.End, 4u);
    const TLineSpan fromBreak = LineAt(text, 3); // the LF of the pair alone
    EXPECT_EQ(fromBreak.Length, 0u);
    EXPECT_EQ(fromBreak.End, 4u);
}

// The search tests eight bytes at a time: a break at every place in and
// across those words, behind tabs, NULs and bytes above ASCII, which stop the
// word test but are no break.
TEST(Lines, FindLineBreakAtEveryOffset) {
    const std::string filler = std::string("x\t\xC3\xA9\0yz", 7) + std::string(20, 'w');
    for (const char breakByte : {'\n', '\r'}) {
        for (std::size_t place = 0; place < filler.size(); ++place) {
            std::string text = filler;
            text[place] = breakByte;
            SCOPED_TRACE(testing::PrintToString(text));
            EXPECT_EQ(FindLineBreak(text, 0), place);
            EXPECT_EQ(FindLineBreak(text, place + 1), text.size());
        }
    }
    EXPECT_EQ(FindLineBreak(filler, 0), filler.size());
    EXPECT_EQ(FindLineBreak("", 0), 0u);
}

} // namespace
} // namespace tv
