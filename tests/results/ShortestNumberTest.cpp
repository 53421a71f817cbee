// A result's value carried into the value box at full precision, as Convert
// From This Unit does.

#include "results/ShortestNumber.h"

#include "catalogue/Catalogue.h"
#include "results/NumberText.h"
#include "results/ResultLines.h"
#include "results/UnitOrder.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <limits>

namespace tv {
namespace {

// Prints 17 significant digits, which is enough to tell any two doubles apart, so a failing case
// is named by its exact value.
std::string Shown(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// ShortestNumberText gives the fewest digits that read back to the same double. It writes plain
// digits up to 1e20 and exponent form with a capital E from 1e21 on. It writes "0" for negative
// zero and uses the given separator. For example, 123456789012345678 keeps 17 significant digits
// and is padded with a zero.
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
        // Every text must read back through ReadNumber, with the same separator, to the very same
        // double.
        EXPECT_EQ(NarrowToDouble(ReadNumber(text, c.Separator).value()), c.Value) << text;
    }
}

// Converting from a line and back: the new list's line for the first unit
// reads back to the first value.
TEST(ConvertFrom, ConvertingFromALineComesBackToTheValue) {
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
        // Searches every family for both units by description; the comma expression also records
        // the From unit's family, whose sorted list is used below.
        ConvTypeId from = 0;
        ConvTypeId to = 0;
        ConvFamilyId family = 0;
        for (const ConvFamilyId f : registry.ListFamilies()) {
            for (const ConvTypeId unit : registry.ListTypes(f)) {
                from = registry.TypeDescription(unit) == c.From ? (family = f, unit) : from;
                to = registry.TypeDescription(unit) == c.To ? unit : to;
            }
        }
        ASSERT_NE(from, 0);
        ASSERT_NE(to, 0);
        // Row indexes come from the sorted list, matched by TypeId.
        const auto units = SortedUnits(registry, family);
        int fromRow = -1;
        int toRow = -1;
        for (std::size_t i = 0; i < units.size(); ++i) {
            fromRow = units[i].TypeId == from ? static_cast<int>(i) : fromRow;
            toRow = units[i].TypeId == to ? static_cast<int>(i) : toRow;
        }
        TResultInputs inputs;
        inputs.Units = units;
        inputs.ValueText = c.Value;
        inputs.SelectedIndex = fromRow;
        TResultList list;
        ComputeResultList(list, registry, inputs);
        const TResultRow* row = list.UnitRow(toRow);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->TypeId, to);
        // An Expected of 0 skips the closeness check, for cases whose value is not pinned down
        // here.
        if (c.Expected != 0) {
            EXPECT_NEAR(row->Value, c.Expected, 1e-6 * c.Expected);
        }
        // The value box's new text, and the list from the new unit.
        const std::string text = ShortestNumberText(row->Value, '.');
        EXPECT_EQ(ReadValue(text, '.'), row->Value) << text;
        inputs.ValueText = text;
        inputs.SelectedIndex = toRow;
        ComputeResultList(list, registry, inputs);
        // After converting back from the To unit, the From row must read the same as the first
        // value text did, and this holds for "abc" too.
        row = list.UnitRow(fromRow);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(ReadValue(list.Number(*row), '.'), ReadValue(c.Value, '.')) << list.Line(*row);
    }
}

} // namespace
} // namespace tv
