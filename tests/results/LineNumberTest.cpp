// The number of a result line: copied without grouping and unit, and carried
// into the value box at full precision.

#include "results/LineNumber.h"

#include "catalogue/Catalogue.h"
#include "results/NumberText.h"
#include "results/ResultLines.h"
#include "results/UnitOrder.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <limits>

namespace tv {
namespace {

// Writes a double with 17 significant digits, enough to tell any two doubles apart, so a failing
// case's trace shows its exact value; the 40-byte buffer holds the longest such text, such as
// -1.7976931348623157e+308.
std::string Shown(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Each case is a result line, the grouping character its format used (nullopt for none) and the
// expected bare number: grouping blanks are removed, the decimal separator and any exponent stay
// as written, and nullopt comes back for a wrong unit, a unit not preceded by a blank, an empty
// number or a message line.
TEST(NumberOnly, LinesOfEveryFormatGiveTheirBareNumber) {
    struct TCase {
        const char* Line;
        std::optional<char> Grouping;
        std::optional<std::string> Number;
    };
    const TCase cases[] = {
        // Picture format: grouping by blanks, either decimal separator.
        {"1 234 567.89 Meters", ' ', "1234567.89"},
        {"1 234 567,89 Meters", ' ', "1234567,89"},
        {"1234567.89 Meters", std::nullopt, "1234567.89"},
        {"-1 000.00 Meters", ' ', "-1000.00"},
        {"100 000 000 000 000 000.0 Meters", ' ', "100000000000000000.0"},
        {"1E20 Meters", ' ', "1E20"}, // the general form that large values take
        // General format, system separator either way.
        {"0.333333333333333 Meters", std::nullopt, "0.333333333333333"},
        {"-2,5E-7 Meters", std::nullopt, "-2,5E-7"},
        {"0 Meters", std::nullopt, "0"},
        // Lines without a number of this unit: nothing.
        {"Cannot parse value", ' ', std::nullopt},
        {"No base type", std::nullopt, std::nullopt},
        {"12 Feet", std::nullopt, std::nullopt},
        {"12Meters", std::nullopt, std::nullopt},
        {" Meters", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        // The optionals compare equal only when both are empty or both hold the same string, so a
        // number pulled out of a message line fails as well.
        EXPECT_EQ(NumberOnly(c.Line, "Meters", c.Grouping), c.Number);
    }
}

// Builds real lines with ComputeResultLines over the Distance list for each combination of format
// switches, checks the Meters line's bare number, then reads every line with its own unit
// description.
TEST(NumberOnly, EveryFormatOptionOfTheResultList) {
    TCatalogue catalogue;
    const TConvRegistry& registry = catalogue.Registry();
    const auto units = SortedUnits(registry, 1); // Distance
    struct TCase {
        const char* Value;
        bool Format;
        const char* Thousands;
        // 0 chooses '.' and 1 chooses ',' as the picture's decimal separator.
        int Decimal;
        // One less than the picture's decimal places; -1 means the general format even when Format
        // is set.
        int Digits;
        const char* Meters; // the number of the Meters line
    };
    const TCase cases[] = {
        {"1234567.891", false, "space", 1, 1, "1234567.891"},
        {"1234567.891", true, "space", 0, 1, "1234567.89"},
        {"1234567.891", true, "space", 1, 1, "1234567,89"},
        {"1234567.891", true, "none", 1, 1, "1234567,89"},
        {"-1234567.891", true, "space", 0, 0, "-1234567.9"},
        {"1234567.891", true, "space", 0, -1, "1234567.891"}, // no picture
        {"1e20", true, "space", 1, 9, "1E20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        TResultInputs inputs;
        inputs.ValueText = c.Value;
        inputs.Units = units;
        // Selects the Meters row, so the Meters line carries the typed value itself in the chosen
        // format.
        for (std::size_t i = 0; i < units.size(); ++i) {
            if (units[i].Description == "Meters") {
                inputs.SelectedIndex = static_cast<int>(i);
            }
        }
        const TGrouping space =
            std::string_view(c.Thousands) == "space" ? TGrouping::Space : TGrouping::None;
        // Picture gets Digits + 1 decimals: Digits 1 gives two, so 1234567.891 becomes 1234567.89,
        // and Digits 0 gives one, so -1234567.891 becomes -1234567.9.
        inputs.Format =
            c.Format && c.Digits >= 0
                ? TResultFormat::Picture(c.Digits + 1, space, c.Decimal == 1 ? ',' : '.')
                : TResultFormat::General();
        const auto lines = ComputeResultLines(registry, inputs);
        ASSERT_EQ(lines.size(), units.size());
        // The grouping handed to NumberOnly follows the switches alone: in the Digits -1 case it
        // is still a blank, which does no harm because the general form writes no blanks.
        const std::optional<char> grouping = c.Format && std::string_view(c.Thousands) == "space"
                                                 ? std::optional(' ')
                                                 : std::nullopt;
        const auto& line = lines[static_cast<std::size_t>(inputs.SelectedIndex)];
        EXPECT_EQ(NumberOnly(line, "Meters", grouping), c.Meters) << line;
        // No line of the list keeps a blank in its number.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // lines and units have the same length (asserted above) and order, so each line is
            // read with its own unit's description, and every line must yield a number.
            const auto number = NumberOnly(lines[i], units[i].Description, grouping);
            ASSERT_TRUE(number.has_value()) << lines[i];
            EXPECT_EQ(number->find(' '), std::string::npos) << lines[i];
        }
    }
}

// ShortestNumberText must write the fewest digits that read back to the same double, in plain
// decimals up to 1e20 and with an E exponent from 1e21 on, and writes -0 as 0; 0.1 + 0.2 needs all
// 17 digits.
TEST(ShortestNumberText, ShortestTextThatReadsBack) {
    struct TCase {
        double Value;
        char Separator;
        const char* Text;
    };
    const TCase cases[] = {
        {16.09344, '.', "16.09344"},
        {0.1 + 0.2, '.', "0.30000000000000004"},
        {0.1 + 0.2, ',', "0,30000000000000004"},
        {1.0 / 3, '.', "0.3333333333333333"},
        {-2.5e-7, '.', "-2.5E-7"},
        {1e-6, '.', "0.000001"},
        {1e20, '.', "100000000000000000000"},
        {1e21, '.', "1E21"},
        {123456789012345678.0, '.', "123456789012345680"},
        {-0.0, '.', "0"},
        {0.0, '.', "0"},
        {1609.344, ',', "1609,344"},
        {std::numeric_limits<double>::max(), '.', "1.7976931348623157E308"},
        {std::numeric_limits<double>::denorm_min(), '.', "5E-324"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Shown(c.Value));
        const std::string text = ShortestNumberText(c.Value, c.Separator);
        EXPECT_EQ(text, c.Text);
        // Reading the text back and narrowing it must give exactly the starting value; for -0.0
        // the text "0" reads as +0, which == still counts as equal.
        EXPECT_EQ(NarrowToDouble(ReadNumber(text, c.Separator).value()), c.Value) << text;
    }
}

// Converting from a line and back: the new list's line for the first unit
// reads back to the first value.
TEST(LineValue, ConvertingFromALineComesBackToTheValue) {
    TCatalogue catalogue;
    const TConvRegistry& registry = catalogue.Registry();
    struct TCase {
        const char* Value;
        const char* From;
        const char* To;
        double Expected; // the value that the To line stands for
    };
    const TCase cases[] = {
        {"10", "Miles", "Kilometers", 16.09344},
        {"2.5", "Acres", "SquareMeters", 2.5 * 4046.8564224},
        {"100", "Celsius", "Fahrenheit", 212},
        {"-40", "Fahrenheit", "Kelvin", 233.15},
        {"1", "EUEuro", "GermanMarks", 1.96}, // rounded to the cent
        {"1", "GigaBytes", "KiloBits", 8388608},
        {"123.456", "Pounds", "Kilograms", 55.99869963072},
        {"7", "Weeks", "Hours", 1176},
        {"0.1", "Liters", "FluidOunces", 0},
        {"abc", "Meters", "Feet", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Value) + " " + c.From + " -> " + c.To);
        // The asserts below take 0 to mean that no unit of that description was found.
        ConvTypeId from = 0;
        ConvTypeId to = 0;
        ConvFamilyId family = 0;
        for (const ConvFamilyId f : registry.ListFamilies()) {
            for (const ConvTypeId unit : registry.ListTypes(f)) {
                // The comma expression records the From unit's family along with its id; if a
                // description occurs twice, the last match wins.
                from = registry.TypeDescription(unit) == c.From ? (family = f, unit) : from;
                to = registry.TypeDescription(unit) == c.To ? unit : to;
            }
        }
        ASSERT_NE(from, 0);
        ASSERT_NE(to, 0);
        // The value of the To line for the typed text in From units, with '.' as separator.
        const auto value = LineValue(registry, c.Value, '.', from, to);
        ASSERT_TRUE(value.has_value());
        // Cases with Expected 0 skip the closeness check; the others must lie within a relative
        // millionth of the expected value.
        if (c.Expected != 0) {
            EXPECT_NEAR(*value, c.Expected, 1e-6 * c.Expected);
        }
        // The value box's new text, and the list from the new unit.
        const std::string text = ShortestNumberText(*value, '.');
        EXPECT_EQ(ReadValue(text, '.'), *value) << text;
        const auto units = SortedUnits(registry, family);
        TResultInputs inputs;
        inputs.ValueText = text;
        inputs.Units = units;
        std::size_t fromRow = 0;
        for (std::size_t i = 0; i < units.size(); ++i) {
            // The To unit becomes the selected unit and fromRow locates the From unit in the same
            // family's list, so the new list converts the value back into the first unit.
            inputs.SelectedIndex =
                units[i].TypeId == to ? static_cast<int>(i) : inputs.SelectedIndex;
            fromRow = units[i].TypeId == from ? i : fromRow;
        }
        const auto lines = ComputeResultLines(registry, inputs);
        ASSERT_LT(fromRow, lines.size());
        const auto number = NumberOnly(lines[fromRow], c.From, std::nullopt);
        ASSERT_TRUE(number.has_value()) << lines[fromRow];
        // The From line's number and the original text must read to the same value; comparing
        // through ReadValue instead of as strings lets their spellings differ.
        EXPECT_EQ(ReadValue(*number, '.'), ReadValue(c.Value, '.')) << lines[fromRow];
    }
}

// LineValue gives nullopt when the text reads beyond the double range, as 1e400 does, and when the
// two units come from different families, here 1 and 6.
TEST(LineValue, AFailingConversionGivesNothing) {
    TCatalogue catalogue;
    const TConvRegistry& registry = catalogue.Registry();
    const auto distance = SortedUnits(registry, 1);
    const auto time = SortedUnits(registry, 6);
    EXPECT_FALSE(LineValue(registry, "1e400", '.', distance[0].TypeId, distance[1].TypeId));
    EXPECT_FALSE(LineValue(registry, "1", '.', distance[0].TypeId, time[0].TypeId));
}

} // namespace
} // namespace tv
