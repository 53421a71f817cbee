// Integers in settings files: the reading rules of ParseProfileInteger.

#include "platform/Profile.h"

#include <gtest/gtest.h>

namespace tv::platform {
namespace {

TEST(ParseProfileInteger, ReadsDecimalAndHexadecimalOrGivesTheDefault) {
    // 777 matches none of the parsed results below, so a case that falls back to the default
    // cannot pass by chance.
    constexpr std::int32_t kDefault = 777;
    // INT_MIN is spelled -2147483647 - 1 because 2147483648 is not an int literal. Hexadecimal
    // reads a 32-bit pattern and then applies the sign: "$FFFFFFFF" is -1, so "-$FFFFFFFF" is 1,
    // and "-$80000000" wraps back to INT_MIN. Leading zeros never count against the range
    // ("$000000000010" is 16), but a ninth significant hex digit, or a decimal past int32, gives
    // the default. A prefix counts only right after the sign, and leading blanks are skipped but
    // trailing ones are not.
    const std::pair<const char*, std::int32_t> cases[] = {
        // decimal
        {"0", 0},
        {"115", 115},
        {"-800", -800},
        {"+5", 5},
        {"  5", 5},
        {"\t5", 5},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"0000000000002147483647", 2147483647},
        // hexadecimal: every prefix, both letter cases, 32-bit patterns
        {"$10", 16},
        {"x10", 16},
        {"X10", 16},
        {"0x10", 16},
        {"0X1f", 31},
        {"$aBc", 0xABC},
        {"-$10", -16},
        {"+x10", 16},
        {"$FFFFFFFF", -1},
        {"$7FFFFFFF", 2147483647},
        {"$80000000", -2147483647 - 1},
        {"-$80000000", -2147483647 - 1},
        {"-$FFFFFFFF", 1},
        {"$000000000010", 16},
        // everything else: the default
        {"", kDefault},
        {"   ", kDefault},
        {"-", kDefault},
        {"+", kDefault},
        {"$", kDefault},
        {"0x", kDefault},
        {"-x", kDefault},
        {"1e3", kDefault},
        {"12px", kDefault},
        {"5 ", kDefault},
        {"- 5", kDefault},
        {"--5", kDefault},
        {"true", kDefault},
        {"2147483648", kDefault},
        {"-2147483649", kDefault},
        {"99999999999999999999", kDefault},
        {"$100000000", kDefault},
        {"$FG", kDefault},
        {"00x10", kDefault},
        {"1.5", kDefault},
        {"1,000", kDefault},
    };
    // The text is quoted in the trace so that empty and blank inputs are visible in a failure.
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        EXPECT_EQ(ParseProfileInteger(text, kDefault), expected);
    }
}

} // namespace
} // namespace tv::platform
