// The result list for given inputs, as whole lists of lines.

#include "results/ResultLines.h"

#include "catalogue/Catalogue.h"
#include "results/UnitOrder.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace tv {
namespace {

using TLines = std::vector<std::string>;

// Kilometers (1000), Meters (1) and Tiny (1e-300), listed in that order: Tiny
// overflows the double range for values from about 1.8e8 Meters.
class ResultLinesTest : public testing::Test {
protected:
    ResultLinesTest() {
        const ConvFamilyId length = registry.AddFamily("Length");
        const ConvTypeId meters = registry.AddFactorType(length, "Meters", 1);
        const ConvTypeId kilometers = registry.AddFactorType(length, "Kilometers", 1000);
        const ConvTypeId tiny = registry.AddFactorType(length, "Tiny", 1e-300);
        units = {{"Kilometers", kilometers}, {"Meters", meters}, {"Tiny", tiny}};
        inputs.Units = units;
        inputs.SelectedIndex = 1;
    }

    TConvRegistry registry;
    std::vector<TUnitEntry> units;
    TResultInputs inputs;
};

TEST_F(ResultLinesTest, LinesForInputs) {
    struct TCase {
        const char* Name;
        std::function<void(TResultInputs&)> Set;
        TLines Expected;
    };
    const TLines zero = {"0 Kilometers", "0 Meters", "0 Tiny"};
    const TCase cases[] = {
        {"general",
         [](auto& in) { in.ValueText = "1234.5"; },
         {"1.2345 Kilometers", "1234.5 Meters", "1.2345E303 Tiny"}},
        {"options without the flag change nothing",
         [](auto& in) {
             in.ValueText = "1234.5";
             in.Format.Grouping = TGrouping::Space;
             in.Format.DecimalSeparator = ',';
             in.Format.Decimals = 4;
         },
         {"1.2345 Kilometers", "1234.5 Meters", "1.2345E303 Tiny"}},
        {"empty text", [](auto& in) { in.ValueText = ""; }, zero},
        {"letters", [](auto& in) { in.ValueText = "abc"; }, zero},
        {"trailing letters", [](auto& in) { in.ValueText = "12abc"; }, zero},
        {"grouped digits", [](auto& in) { in.ValueText = "1 000"; }, zero},
        {"sign alone", [](auto& in) { in.ValueText = "-"; }, zero},
        {"comma with system point", [](auto& in) { in.ValueText = "1,5"; }, zero},
        {"point with system comma",
         [](auto& in) {
             in.ValueText = "1.5";
             in.Format.SystemDecimalSeparator = ',';
         },
         zero},
        {"exponent stops at 500", [](auto& in) { in.ValueText = "1e5000"; }, zero},
        {"system comma",
         [](auto& in) {
             in.ValueText = "1,5";
             in.Format.SystemDecimalSeparator = ',';
             in.Format.DecimalSeparator = '.'; // the chosen separator never reads values
         },
         {"0,0015 Kilometers", "1,5 Meters", "1,5E300 Tiny"}},
        {"value beyond doubles", [](auto& in) { in.ValueText = "1e400"; }, {"Cannot parse value"}},
        {"overflow ends the list",
         [](auto& in) { in.ValueText = "1e10"; },
         {"10000000 Kilometers", "10000000000 Meters", "Cannot parse value"}},
        {"picture with space and comma",
         [](auto& in) {
             in.ValueText = "1234567.891";
             in.Format = TResultFormat::Picture(2, TGrouping::Space, ',');
         },
         {"1 234,57 Kilometers", "1 234 567,89 Meters", "1,234567891E306 Tiny"}},
        {"picture without grouping",
         [](auto& in) {
             in.ValueText = "1234567.891";
             in.Format = TResultFormat::Picture(2);
         },
         {"1234.57 Kilometers", "1234567.89 Meters", "1.234567891E306 Tiny"}},
        {"negative zero",
         [](auto& in) {
             in.ValueText = "-0";
             in.Format = TResultFormat::Picture(2);
         },
         {"0.00 Kilometers", "0.00 Meters", "0.00 Tiny"}},
        {"no decimals chosen",
         [](auto& in) {
             in.ValueText = "1234.5";
             in.Format = TResultFormat::Picture(kNoDecimals, TGrouping::Space, ',');
         },
         {"1,2345 Kilometers", "1234,5 Meters", "1,2345E303 Tiny"}},
        {"one decimal",
         [](auto& in) {
             in.ValueText = "1234567.891";
             in.Format = TResultFormat::Picture(kMinDecimals);
         },
         {"1234.6 Kilometers", "1234567.9 Meters", "1.234567891E306 Tiny"}},
        {"more decimals than the pictures have",
         [](auto& in) {
             in.ValueText = "1234.5";
             in.Format = TResultFormat::Picture(kMaxDecimals + 1, TGrouping::Space, ',');
         },
         {"1,2345 Kilometers", "1234,5 Meters", "1,2345E303 Tiny"}},
        {"most decimals",
         [](auto& in) {
             in.ValueText = "0.25";
             in.Format = TResultFormat::Picture(kMaxDecimals);
         },
         {"0.000250000000000000005 Kilometers", "0.250000000000000000000 Meters", "2.5E299 Tiny"}},
        {"nothing selected", [](auto& in) { in.SelectedIndex = -1; }, {"No base type"}},
        {"selection past the list", [](auto& in) { in.SelectedIndex = 3; }, {"No base type"}},
        {"empty list", [](auto& in) { in.Units = {}; }, {"No base type"}},
        {"overflow before the selection is looked at",
         [](auto& in) {
             in.ValueText = "1e400";
             in.SelectedIndex = -1;
         },
         {"Cannot parse value"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TResultInputs in = inputs;
        in.ValueText = "1";
        c.Set(in);
        EXPECT_EQ(ComputeResultLines(registry, in), c.Expected);
        // The same lines written into one buffer, after what it holds.
        std::string joined = "kept\n";
        for (const auto& line : c.Expected) {
            joined += line + "\n";
        }
        std::string out = "kept\n";
        EXPECT_EQ(AppendResultLines(out, registry, in), c.Expected.back() != kCannotParseValue);
        EXPECT_EQ(out, joined);
    }
}

TEST_F(ResultLinesTest, ThousandsNoneWritesNoCharacterAtAll) {
    inputs.ValueText = "123456789012";
    inputs.Format = TResultFormat::Picture(1);
    const TLines lines = ComputeResultLines(registry, inputs);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "123456789012.0 Meters");
    EXPECT_EQ(lines[1].find('\0'), std::string::npos);
}

TEST(ResultLinesCatalogue, WindowOrderAndFamilies) {
    const TCatalogue catalogue;
    const TConvRegistry& registry = catalogue.Registry();
    std::vector<std::string> tabs;
    std::map<std::string, ConvFamilyId> familyIds;
    for (const auto& family : SortedFamilies(registry)) {
        tabs.push_back(family.Description);
        familyIds[family.Description] = family.FamilyId;
    }
    EXPECT_EQ(tabs, (TLines{"Area", "Bits and Bytes", "Currency", "Distance", "Mass", "Temperature",
                            "Time", "Volume"}));

    const auto currency = SortedUnits(registry, familyIds.at("Currency"));
    EXPECT_EQ(currency.front().Description, "AustrianSchillings");
    TResultInputs inputs;
    inputs.ValueText = "1";
    inputs.Units = currency;
    for (std::size_t i = 0; i < currency.size(); ++i) {
        if (currency[i].Description == "EUEuro") {
            inputs.SelectedIndex = static_cast<int>(i);
        }
    }
    const TLines lines = ComputeResultLines(registry, inputs);
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[0], "13.76 AustrianSchillings");
    EXPECT_EQ(lines[15], "1.13 USDollars");

    const auto bits = SortedUnits(registry, familyIds.at("Bits and Bytes"));
    EXPECT_EQ(bits[0].Description, "Bits");
    EXPECT_EQ(bits[1].Description, "Bytes");
}

} // namespace
} // namespace tv
