// Reading typed values and writing numbers, as tables of text and value.

#include "results/NumberText.h"

#include "catalogue/Errors.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <iomanip>
#include <numbers>
#include <optional>

namespace tv {
namespace {

// Blanks around the number are accepted but a tab is not, a lone separator reads as 0 and a
// trailing e with no digits is ignored; grouping blanks, the other separator, doubled signs and a
// missing mantissa are refused.
TEST(ReadNumber, AcceptedAndRefusedTexts) {
    struct TCase {
        const char* Text;
        char Separator;
        std::optional<long double> Expected; // nullopt: unreadable
    };
    const TCase cases[] = {
        {"10", '.', 10},
        {" 2.5e3 ", '.', 2500},
        {"1e", '.', 1},
        {"1E+2", '.', 100},
        {"+.5", '.', 0.5L},
        {".", '.', 0},
        {"5.", '.', 5},
        {"-0", '.', -0.0L},
        {"0.1", '.', 0.1L},
        {"1,5", ',', 1.5L},
        {"123456789.123456789", '.', 123456789.123456789L},
        {"0.000000000000000000000000001", '.', 1e-27L},
        {"1e-4960", '.', 0},
        {"1e0027", '.', 1e27L},
        {"", '.', std::nullopt},
        {"-", '.', std::nullopt},
        {"abc", '.', std::nullopt},
        {"12abc", '.', std::nullopt},
        {"1 000", '.', std::nullopt},
        {"1,5", '.', std::nullopt},
        {"1.5", ',', std::nullopt},
        {"\t1", '.', std::nullopt},
        {"e5", '.', std::nullopt},
        {"1e5000", '.', std::nullopt}, // a digit is left over at exponent 500
        {"1e4999", '.', std::nullopt}, // beyond the extended range
        {"--1", '.', std::nullopt},
        {"1e+-2", '.', std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.Text << "\" with '" << c.Separator << "'");
        const auto value = ReadNumber(c.Text, c.Separator);
        ASSERT_EQ(value.has_value(), c.Expected.has_value());
        if (value) {
            EXPECT_EQ(*value, *c.Expected);
            // Checked apart from the value because -0 and 0 compare equal, and "-0" must keep its
            // sign.
            EXPECT_EQ(std::signbit(*value), std::signbit(*c.Expected));
        }
    }
}

TEST(ReadNumber, ManyDigitsAndNarrowing) {
    // 25 significant digits: the accumulator rounds past 64 bits; the double is
    // still the nearest one.
    EXPECT_EQ(static_cast<double>(*ReadNumber("3.141592653589793238462643", '.')),
              std::numbers::pi);
    // Leading zeros add nothing to the accumulator, so 4000 of them still read as 7.
    EXPECT_EQ(*ReadNumber(std::string(4000, '0') + "7", '.'), 7);
    EXPECT_EQ(static_cast<double>(*ReadNumber("1" + std::string(300, '0'), '.')), 1e300);
    EXPECT_EQ(NarrowToDouble(*ReadNumber("1e308", '.')), 1e308);
    // Narrowing throws EOverflow above the double range but gives zero below it; 4.9e-324 still
    // reaches the smallest subnormal.
    EXPECT_THROW(NarrowToDouble(*ReadNumber("1e400", '.')), EOverflow);
    EXPECT_EQ(NarrowToDouble(*ReadNumber("1e-400", '.')), 0);
    EXPECT_EQ(NarrowToDouble(*ReadNumber("4.9e-324", '.')), 4.9e-324);
}

// FormatGeneral rounds to 15 significant digits, drops trailing zeros and uses an E exponent when
// the rounded exponent is 15 or more or below -4: 0.0001 stays fixed while 0.00001 becomes 1E-5,
// and 9999999999999999 rounds up to 1E16.
TEST(FormatGeneral, FifteenDigitsFixedOrScientific) {
    struct TCase {
        double Value;
        char Separator;
        const char* Expected;
    };
    const TCase cases[] = {
        {0, '.', "0"},
        {-0.0, '.', "0"},
        {1234.5, '.', "1234.5"},
        {1234.5, ',', "1234,5"},
        {1.0 / 3, '.', "0.333333333333333"},
        {2.0 / 3, '.', "0.666666666666667"},
        {0.0001, '.', "0.0001"},
        {0.00001, '.', "1E-5"},
        {999999999999999, '.', "999999999999999"},
        {9999999999999999.0, '.', "1E16"},
        {1e15, '.', "1E15"},
        {123456789012345678.0, '.', "1.23456789012346E17"},
        {-2.5e-7, '.', "-2.5E-7"},
        {1.609344, '.', "1.609344"},
        {671.67000000000007, '.', "671.67"},
        {1.1300000000000001, '.', "1.13"},
        {0.1 + 0.2, '.', "0.3"},
        {1e100, '.', "1E100"},
        {5e-324, '.', "4.94065645841247E-324"},
        {DBL_MAX, '.', "1.79769313486232E308"},
        {0.000123456, '.', "0.000123456"},
        {-12, '.', "-12"},
        {100, '.', "100"},
    };
    for (const auto& c : cases) {
        // 17 significant digits show the exact double in the trace.
        SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.Value);
        EXPECT_EQ(FormatGeneral(c.Value, c.Separator), c.Expected);
    }
}

// An exact half such as 0.125 rounds up to 0.13 while 1.005, stored just below its half, gives
// 1.00; a negative value that rounds to zero loses its minus sign, and values from 1e18 up fall
// back to the E form.
TEST(FormatPicture, FixedDecimalsGroupingAndRounding) {
    struct TCase {
        double Value;
        int Decimals; // -1: empty picture
        std::optional<char> Thousands;
        char Decimal;
        const char* Expected;
    };
    const TCase cases[] = {
        {1234567.891, 2, ' ', '.', "1 234 567.89"},
        {1234567.891, 2, std::nullopt, '.', "1234567.89"},
        {1234567.891, 2, ' ', ',', "1 234 567,89"},
        {999.999, 2, ' ', '.', "1 000.00"},
        {0.125, 2, ' ', '.', "0.13"},
        {1.005, 2, ' ', '.', "1.00"},
        {-0.004, 2, ' ', '.', "0.00"},
        {-0.006, 2, ' ', '.', "-0.01"},
        {-0.0004, 2, ' ', '.', "0.00"},
        {-0.0, 2, ' ', '.', "0.00"},
        {1.0 / 3, 20, ' ', '.', "0.33333333333333331500"},
        {1e17, 1, ' ', '.', "100 000 000 000 000 000.0"},
        {1e20, 5, ' ', '.', "1E20"},
        {1e18, 2, ' ', ',', "1E18"},
        {123, 1, ' ', '.', "123.0"},
        {1234, 1, ' ', '.', "1 234.0"},
        {-1234.56, 1, ' ', '.', "-1 234.6"},
        {9.5, 1, ' ', '.', "9.5"},
        {0.96, 1, ' ', '.', "1.0"},
        {12.5, -1, ' ', ',', "12,5"},
        {1e-300, 21, ' ', '.', "0.000000000000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::setprecision(17) << c.Value << " with " << c.Decimals << " decimals");
        // The picture is "#,##0." followed by Decimals zeros, and an empty one gives the general
        // form, as 12.5 with ',' shows; Thousands is passed on its own, so nullopt drops the
        // grouping that "#," asks for.
        const std::string picture =
            c.Decimals < 0 ? "" : "#,##0." + std::string(static_cast<std::size_t>(c.Decimals), '0');
        EXPECT_EQ(FormatPicture(c.Value, picture, c.Thousands, c.Decimal), c.Expected);
    }
}

} // namespace
} // namespace tv
