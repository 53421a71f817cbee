// ASCII folding, comparison, trimming and hex digits: only A to Z fold, only
// space and tab are blanks, whatever the locale.

#include "base/AsciiText.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(AsciiText, SameTextAndCompareTextFoldOnlyAToZ) {
    struct TCase {
        std::string_view A;
        std::string_view B;
        int Order; // sign of CompareText(A, B)
    };
    const TCase cases[] = {
        {"Meters", "METERS", 0},
        {"", "", 0},
        {"a", "B", -1},
        {"b", "B1", -1},             // a prefix sorts first
        {"Z", "[", 1},               // 'Z' folds to 'z', above '['
        {"@", "`", -1},              // neighbours of the letters do not fold
        {"\xC3\xA9", "\xC3\x89", 1}, // é and É differ: no folding beyond ASCII
        {"\xC3", "z", 1},            // bytes compare unsigned
        {std::string_view("a\0b", 3), std::string_view("A\0B", 3), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.A << "\" vs \"" << c.B << '"');
        EXPECT_EQ(SameText(c.A, c.B), c.Order == 0);
        const int order = CompareText(c.A, c.B);
        EXPECT_EQ((order > 0) - (order < 0), c.Order);
        const int reverse = CompareText(c.B, c.A);
        EXPECT_EQ((reverse > 0) - (reverse < 0), -c.Order);
    }
}

TEST(AsciiText, LowerAsciiKeepsEveryOtherByte) {
    EXPECT_EQ(LowerAscii("/UNINSTALL"), "/uninstall");
    EXPECT_EQ(LowerAscii("AZaz@[`{09"), "azaz@[`{09");
    EXPECT_EQ(LowerAscii("\xC3\x89T\xC3\x89"), "\xC3\x89t\xC3\x89");
    EXPECT_EQ(LowerAscii(std::string_view("A\0B", 3)), std::string("a\0b", 3));
    EXPECT_EQ(LowerAscii(""), "");
}

TEST(AsciiText, TrimmingTakesOnlyTheGivenCharacters) {
    struct TCase {
        std::string_view Text;
        std::string_view Blanks; // TrimBlanks
        std::string_view Left;   // TrimLeft with " \t\r"
        std::string_view Right;  // TrimRight with " \t\r"
    };
    const TCase cases[] = {
        {" a b\t", "a b", "a b\t", " a b"},
        {"\t \t", "", "", ""},
        {"", "", "", ""},
        {"a \r", "a \r", "a \r", "a"}, // CR is no blank
        {"\na\n", "\na\n", "\na\n", "\na\n"},
        {"\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0", "\xA0x\xA0"}, // nor a no-break space
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.Text << '"');
        EXPECT_EQ(TrimBlanks(c.Text), c.Blanks);
        EXPECT_EQ(TrimLeft(c.Text, " \t\r"), c.Left);
        EXPECT_EQ(TrimRight(c.Text, " \t\r"), c.Right);
    }
}

TEST(AsciiText, HexDigitValueOfEitherCase) {
    const std::pair<char, int> cases[] = {
        {'0', 0},  {'9', 9},  {'a', 10}, {'A', 10}, {'f', 15}, {'F', 15}, {'g', -1},
        {'G', -1}, {'/', -1}, {':', -1}, {'@', -1}, {'`', -1}, {' ', -1}, {'\xC1', -1},
    };
    for (const auto& [c, value] : cases) {
        SCOPED_TRACE(c);
        EXPECT_EQ(HexDigitValue(c), value);
    }
}

} // namespace
} // namespace tv
