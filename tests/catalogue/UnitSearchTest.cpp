// Finding units by typed text and symbols, over the program's catalogue.

#include "catalogue/UnitSearch.h"

#include "catalogue/Catalogue.h"
#include "catalogue/UnitRows.h"

#include <gtest/gtest.h>
#include <set>

namespace tv {
namespace {

class UnitSearchTest : public testing::Test {
protected:
    std::vector<std::string> Found(std::string_view text, std::size_t count = 100) const {
        std::vector<std::string> found;
        for (const TUnitMatch& match : index.Search(text)) {
            if (found.size() < count) {
                found.push_back(MatchText(match));
            }
        }
        return found;
    }

    TCatalogue catalogue;
    TUnitIndex index{catalogue.Registry()};
};

// Every symbol and name of every row, with all families registered: no
// symbol is written twice, and each names its own unit, which Search lists
// first (the CLI's test checks that --find and a conversion agree).
TEST(UnitSearch, EverySymbolAndNameFindsItsOwnUnitFirst) {
    const TCatalogue catalogue(true);
    const TUnitIndex index(catalogue.Registry());
    std::set<std::string_view> seen;
    for (const TFamilyRows& family : CatalogueFamilies()) {
        for (const TUnitRow& row : family.Units) {
            std::vector<std::string> texts;
            ForEachListed(row.Symbols, [&](std::string_view symbol) {
                EXPECT_TRUE(seen.insert(symbol).second) << "the symbol " << symbol << " repeats";
                texts.emplace_back(symbol);
            });
            for (const std::string& name : UnitNames(row.Description, row.Names)) {
                texts.push_back(name);
            }
            for (const std::string& text : texts) {
                SCOPED_TRACE(text + " -> " + std::string(row.Description));
                const auto matches = index.Search(text);
                ASSERT_FALSE(matches.empty());
                const auto unit = index.FindByName(text);
                ASSERT_TRUE(unit.has_value());
                EXPECT_EQ(matches[0].TypeId, *unit);
                // A name may be shared (Seconds of time and of nothing else
                // today): the unit found has that name, in some family.
                if (matches[0].FamilyDescription == family.Description) {
                    EXPECT_EQ(matches[0].Description, row.Description);
                }
            }
        }
    }
}

TEST_F(UnitSearchTest, TextsFindTheirUnitsBestFirst) {
    struct TCase {
        const char* Text;
        std::vector<std::string> First; // the first matches, in order
    };
    const TCase cases[] = {
        // Descriptions, ignoring case and blanks.
        {"SquareFeet", {"SquareFeet — Area"}},
        {"square feet", {"SquareFeet — Area"}},
        {"sq ft", {"SquareFeet — Area"}},
        {"SQFT", {"SquareFeet — Area"}},
        {"  kilo meters ", {"Kilometers — Distance"}},
        // Symbols: exact case first, then other cases.
        {"mi", {"Miles — Distance", "Micromicrons — Distance", "Microns — Distance"}},
        {"km", {"Kilometers — Distance", "SquareKilometers — Area", "CubicKilometers — Volume"}},
        {"mm", {"Millimeters — Distance", "Megameters — Distance"}},
        {"Mm", {"Megameters — Distance", "Millimeters — Distance"}},
        {"\xC2\xB0"
         "F",
         {"Fahrenheit — Temperature"}},
        {"\xC2\xB0",
         {"Celsius — Temperature", "Fahrenheit — Temperature", "Rankine — Temperature",
          "Reaumur — Temperature"}},
        {"l", {"Liters — Volume"}},
        {"L", {"Liters — Volume"}},
        {"KiB", {"KiloBytes — Bits and Bytes"}},
        {"eur", {"EUEuro — Currency"}},
        {"DEM", {"GermanMarks — Currency"}},
        {"lb", {"Pounds — Mass"}},
        // A description equal to the text comes before one that starts with it.
        {"meters", {"Meters — Distance"}},
        {"Seconds", {"Seconds — Time", "MilliSeconds — Time"}},
        // Nothing found.
        {"furlongs per fortnight", {}},
        {"", {}},
        {"   ", {}},
        {"xyz", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(Found(c.Text, c.First.size()), c.First);
        if (c.First.empty()) {
            EXPECT_TRUE(index.Search(c.Text).empty());
        }
    }
}

TEST_F(UnitSearchTest, EachUnitIsListedOnceInTheWindowOrderWithinARank) {
    // "meter" starts Meters and stands inside every other metric length, area
    // and volume unit: each once, families in tab order.
    const auto found = Found("meter");
    EXPECT_EQ(std::set<std::string>(found.begin(), found.end()).size(), found.size());
    ASSERT_GE(found.size(), 3u);
    EXPECT_EQ(found[0], "Meters — Distance"); // starts with it
    EXPECT_EQ(found[1], "SquareCentimeters — Area");
    EXPECT_EQ(found.back(), "CubicMillimeters — Volume");
}

// The one lookup, over every family as the command line has them.
TEST(UnitSearch, TheLookupTakesSymbolsWithTheirCaseThenWithoutThenNames) {
    const TCatalogue catalogue(true);
    const TConvRegistry& registry = catalogue.Registry();
    const TUnitIndex index(registry);
    struct TCase {
        const char* Name;
        const char* Unit; // nullptr: none
    };
    const TCase cases[] = {
        {"kilometers", "Kilometers"},
        {"KILOMETERS", "Kilometers"},
        {"km", "Kilometers"},
        {"KM", "Kilometers"},
        {"mm", "Millimeters"},
        {"Mm", "Megameters"},
        {"MM", "Megameters"}, // Mm keeps the capital M in place, mm nothing
        {"KG", "Kilograms"},
        {"kB", "KiloBytes"},
        {"KB", "KiloBytes"},
        {"KiB", "KiloBytes"},
        {"Mb", "MegaBits"},
        {"mb", "MegaBits"}, // Mb keeps the b, MB nothing
        {"MB", "MegaBytes"},
        {"kilometre", "Kilometers"},
        {"Kilometres", "Kilometers"},
        {"metre", "Meters"},
        {"metres", "Meters"},
        {"litre", "Liters"},
        {"millilitres", "MilliLiters"},
        {"tonne", "MetricTons"},
        {"tonnes", "MetricTons"},
        {"foot", "Feet"},
        {"feet", "Feet"},
        {"inch", "Inches"},
        {"inches", "Inches"},
        {"square metre", "SquareMeters"},
        {"century", "Centuries"},
        {"celsius", "Celsius"},
        {"c", "Celsius"},
        {"GAL", "FluidGallons"},
        {"km/h", "KilometersPerHour"},
        {"kilometre per hour", "KilometersPerHour"},
        {"mpg", "MilesPerGallon"},
        {"kB/s", "KilobytesPerSecond"},
        {"KiB/s", "KibibytesPerSecond"},
        {"kbit/s", "KilobitsPerSecond"},
        {"kN", "Kilonewtons"},
        {"kn", "Knots"},
        {"KN", "Kilonewtons"}, // kN keeps the capital N, kn nothing
        {"mW", "Milliwatts"},
        {"MW", "Megawatts"},
        {"\xCE\x94\xC2\xB0"
         "F",
         "DeltaFahrenheit"},
        {"sq ft", "SquareFeet"},
        {"sqft", "SquareFeet"},
        {"mi", "Miles"},
        {"\xC2\xB0"
         "C",
         "Celsius"},
        {"kilo", nullptr},
        {"", nullptr},
        {"Square Feet", "SquareFeet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto unit = index.FindByName(c.Name);
        if (c.Unit) {
            ASSERT_TRUE(unit.has_value());
            EXPECT_EQ(registry.TypeDescription(*unit), c.Unit);
        } else {
            EXPECT_FALSE(unit.has_value());
        }
    }
}

} // namespace
} // namespace tv
