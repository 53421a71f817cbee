// Finding units by typed text and symbols, over the program's catalogue.

#include "catalogue/UnitSearch.h"

#include "catalogue/Catalogue.h"
#include "catalogue/UnitSymbols.h"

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

TEST_F(UnitSearchTest, EverySymbolNamesExactlyOneUnitAndNoSymbolRepeats) {
    const TConvRegistry& registry = catalogue.Registry();
    std::set<std::string_view> seen;
    for (const TUnitSymbol& symbol : UnitSymbols()) {
        SCOPED_TRACE(std::string(symbol.Symbol) + " -> " + std::string(symbol.Unit));
        EXPECT_TRUE(seen.insert(symbol.Symbol).second) << "the symbol repeats";
        int units = 0;
        for (const ConvFamilyId family : registry.ListFamilies()) {
            for (const ConvTypeId unit : registry.ListTypes(family)) {
                units += registry.TypeDescription(unit) == symbol.Unit ? 1 : 0;
            }
        }
        EXPECT_EQ(units, 1);
        // And the symbol finds that unit first.
        const auto matches = index.Search(symbol.Symbol);
        ASSERT_FALSE(matches.empty());
        EXPECT_EQ(matches[0].Description, symbol.Unit);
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

TEST_F(UnitSearchTest, NamesOnACommandLine) {
    const TConvRegistry& registry = catalogue.Registry();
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
        {"MM", "Millimeters"},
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
