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
    // Builds one family of three factor types and lists them as Kilometers, Meters, Tiny, so row i
    // of every result list is units[i]. Selecting index 1 makes Meters the base. For example,
    // 1234.5 Meters gives 1234.5 / 1000 = 1.2345 Kilometers and 1234.5 / 1e-300 = 1.2345E303 Tiny.
    ResultLinesTest() {
        const ConvFamilyId length = registry.AddFamily("Length");
        const ConvTypeId meters = registry.AddFactorType(length, "Meters", 1);
        const ConvTypeId kilometers = registry.AddFactorType(length, "Kilometers", 1000);
        const ConvTypeId tiny = registry.AddFactorType(length, "Tiny", 1e-300);
        // The lines follow the order of these entries, not the order in which AddFactorType was
        // called.
        units = {{"Kilometers", kilometers}, {"Meters", meters}, {"Tiny", tiny}};
        inputs.Units = units;
        inputs.SelectedIndex = 1;
    }

    TConvRegistry registry;
    std::vector<TUnitEntry> units;
    // Each test starts from this template; the table test copies it for each case so that cases do
    // not leak into one another.
    TResultInputs inputs;
};

TEST_F(ResultLinesTest, LinesForInputs) {
    struct TCase {
        const char* Name;
        std::function<void(TResultInputs&)> Set;
        TLines Expected;
    };
    // Text that does not read as a whole number gives a zero line for each unit instead of an
    // error. This differs from 1e400 below, which reads but falls outside the double range and so
    // yields only "Cannot parse value".
    const TLines zero = {"0 Kilometers", "0 Meters", "0 Tiny"};
    const TCase cases[] = {
        {"general",
         [](auto& in) { in.ValueText = "1234.5"; },
         {"1.2345 Kilometers", "1234.5 Meters", "1.2345E303 Tiny"}},
        {"options without the flag change nothing",
         [](auto& in) {
             in.ValueText = "1234.5";
             // Only the grouping, the separator and the decimals change here, not the style, and
             // the lines stay as in the general case.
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
             // Values are read with the system separator only, so once that is a comma, "1.5" no
             // longer reads and every line is zero.
             in.ValueText = "1.5";
             in.Format.SystemDecimalSeparator = ',';
         },
         zero},
        {"exponent stops at 500", [](auto& in) { in.ValueText = "1e5000"; }, zero},
        {"system comma",
         [](auto& in) {
             // With a system comma the value reads as 1.5, and the lines are written with the
             // comma too: 1.5 / 1000 gives "0,0015".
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
             // The picture has two decimals, space grouping and a comma, so 1234567.891 / 1000 =
             // 1234.567891 rounds to "1 234,57". The Tiny line keeps its exponent form and all its
             // digits, and takes only the comma from the picture.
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
             // Negative zero prints without a minus sign and is padded to the two decimals.
             in.ValueText = "-0";
             in.Format = TResultFormat::Picture(2);
         },
         {"0.00 Kilometers", "0.00 Meters", "0.00 Tiny"}},
        {"no decimals chosen",
         [](auto& in) {
             in.ValueText = "1234.5";
             // kNoDecimals drops both the fixed decimals and the grouping, giving "1234,5" rather
             // than "1 234,5", yet it keeps the picture's comma.
             in.Format = TResultFormat::Picture(kNoDecimals, TGrouping::Space, ',');
         },
         {"1,2345 Kilometers", "1234,5 Meters", "1,2345E303 Tiny"}},
        {"one decimal",
         [](auto& in) {
             in.ValueText = "1234567.891";
             // kMinDecimals gives one decimal, so 1234.567891 rounds to 1234.6.
             in.Format = TResultFormat::Picture(kMinDecimals);
         },
         {"1234.6 Kilometers", "1234567.9 Meters", "1.234567891E306 Tiny"}},
        {"more decimals than the pictures have",
         [](auto& in) {
             in.ValueText = "1234.5";
             // A count past kMaxDecimals is treated the same as kNoDecimals.
             in.Format = TResultFormat::Picture(kMaxDecimals + 1, TGrouping::Space, ',');
         },
         {"1,2345 Kilometers", "1234,5 Meters", "1,2345E303 Tiny"}},
        {"most decimals",
         [](auto& in) {
             in.ValueText = "0.25";
             // kMaxDecimals writes 21 decimals here. That is enough to show that 0.25 / 1000 is
             // not exactly 0.00025 as a double, since its 21st decimal rounds to 5.
             in.Format = TResultFormat::Picture(kMaxDecimals);
         },
         {"0.000250000000000000005 Kilometers", "0.250000000000000000000 Meters", "2.5E299 Tiny"}},
        {"nothing selected", [](auto& in) { in.SelectedIndex = -1; }, {"No base type"}},
        {"selection past the list", [](auto& in) { in.SelectedIndex = 3; }, {"No base type"}},
        {"empty list", [](auto& in) { in.Units = {}; }, {"No base type"}},
        {"overflow before the selection is looked at",
         [](auto& in) {
             in.ValueText = "1e400";
             // The value is read, and its overflow reported, before the selection is checked, so
             // "Cannot parse value" wins over "No base type".
             in.SelectedIndex = -1;
         },
         {"Cannot parse value"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TResultInputs in = inputs;
        // Each case starts with the value 1, so cases that only change the selection or the list
        // still have a readable value.
        in.ValueText = "1";
        c.Set(in);
        EXPECT_EQ(ComputeResultLines(registry, in), c.Expected);
        // The same lines written into one buffer, after what it holds.
        std::string joined = "kept\n";
        // Builds each expected line followed by a newline, after the prefix that AppendResultLines
        // must leave in place.
        for (const auto& line : c.Expected) {
            joined += line + "\n";
        }
        std::string out = "kept\n";
        // AppendResultLines returns false only when the list ends in "Cannot parse value". That
        // happens with 1e400, or when 1e10 Meters overflows Tiny (1e10 / 1e-300 = 1e310, past the
        // largest double) after two good lines. "No base type" still returns true.
        EXPECT_EQ(AppendResultLines(out, registry, in), c.Expected.back() != kCannotParseValue);
        EXPECT_EQ(out, joined);
        // And as rows over that buffer, whatever the list held before.
        TResultList list{"old\n", {TResultRow{}}};
        // The stale text and row must be replaced, not kept: afterwards Text holds only this
        // list's lines, which is why "kept\n" is put in front before comparing.
        ComputeResultList(list, registry, in);
        EXPECT_EQ("kept\n" + list.Text, joined);
        // There is one row per line, in the same order.
        ASSERT_EQ(list.Rows.size(), c.Expected.size());
        for (std::size_t i = 0; i < c.Expected.size(); ++i) {
            EXPECT_EQ(list.Line(list.Rows[i]), c.Expected[i]);
            // A row's End is the index of the newline that closes its line, so Line gives the text
            // without that newline.
            EXPECT_EQ(list.Text[list.Rows[i].End], '\n');
        }
    }
}

// Each row knows its unit, its value and where its number and unit name are;
// lines that are no unit's say what they are and hold no number.
TEST_F(ResultLinesTest, RowsAreTheLinesAsData) {
    struct TCase {
        const char* Value;
        int Selected;
        TResultFormat Format;
        std::vector<TRowKind> Kinds;
        const char* MetersNumber; // of the Meters row, when there is one
        // MetersValue is checked only when MetersNumber is set.
        double MetersValue;
    };
    // Two decimals, space groups and a comma, which write the Meters number as "1 234 567,89".
    const auto grouped = TResultFormat::Picture(2, TGrouping::Space, ',');
    const TCase cases[] = {
        {"1234.5",
         1,
         TResultFormat::General(),
         {TRowKind::Unit, TRowKind::Unit, TRowKind::Unit},
         "1234.5",
         1234.5},
        {"1234567.891",
         1,
         grouped,
         {TRowKind::Unit, TRowKind::Unit, TRowKind::Unit},
         "1 234 567,89",
         1234567.891},
        {"1",
         0,
         TResultFormat::General(),
         {TRowKind::Unit, TRowKind::Unit, TRowKind::Unit},
         "1000",
         1000},
        // Tiny overflows: its row says so, and the list ends there.
        {"1e9",
         1,
         TResultFormat::General(),
         {TRowKind::Unit, TRowKind::Unit, TRowKind::CannotParse},
         "1000000000",
         1e9},
        {"1e400", 1, TResultFormat::General(), {TRowKind::CannotParse}, nullptr, 0},
        {"1", -1, TResultFormat::General(), {TRowKind::NoBaseType}, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        // The fixture's inputs are changed in place. Each case sets all three fields used, so
        // nothing carries over from one case to the next.
        inputs.ValueText = c.Value;
        inputs.SelectedIndex = c.Selected;
        inputs.Format = c.Format;
        TResultList list;
        ComputeResultList(list, registry, inputs);
        std::vector<TRowKind> kinds;
        for (std::size_t i = 0; i < list.Rows.size(); ++i) {
            const TResultRow& row = list.Rows[i];
            kinds.push_back(row.Kind);
            if (row.IsUnitLine()) {
                // Rows start at unit 0 and unit rows come before any other kind, so here row i
                // always belongs to units[i].
                EXPECT_EQ(row.TypeId, units[i].TypeId);
                EXPECT_EQ(list.UnitName(row), units[i].Description);
                // A unit line is its number, one space, then the unit's description.
                EXPECT_EQ(list.Line(row),
                          std::string(list.Number(row)) + " " + units[i].Description);
            } else {
                // A line that belongs to no unit has TypeId 0, empty number and name spans, and no
                // UnitRow at its index.
                EXPECT_EQ(row.TypeId, 0);
                EXPECT_EQ(list.Number(row), "");
                EXPECT_EQ(list.UnitName(row), "");
                EXPECT_EQ(list.UnitRow(static_cast<int>(i)), nullptr);
            }
        }
        EXPECT_EQ(kinds, c.Kinds);
        // UnitRow(1) is the Meters row. It is null when the list holds no unit rows, as with 1e400
        // or no selection. With 1e9 the Meters row is still there, because only Tiny overflows
        // (1e9 / 1e-300 = 1e309).
        const TResultRow* meters = list.UnitRow(1);
        ASSERT_EQ(meters != nullptr, c.MetersNumber != nullptr);
        if (meters) {
            EXPECT_EQ(list.Number(*meters), c.MetersNumber);
            EXPECT_EQ(meters->Value, c.MetersValue);
        }
        // Indexes outside the three units give null.
        EXPECT_EQ(list.UnitRow(-1), nullptr);
        EXPECT_EQ(list.UnitRow(3), nullptr);
    }
}

// Copy Number and --number-only: the row's number without digit grouping,
// with the decimal separator the line was written with.
TEST(AppendUngroupedNumber, EveryFormatOfTheResultList) {
    // AppendUngroupedNumber removes only the grouping spaces and appends the result after what the
    // buffer already holds. Exponent forms and ungrouped numbers pass through unchanged, and the
    // decimal separator stays the one in the text.
    struct TCase {
        const char* Number;
        TResultFormat Format;
        const char* Expected;
    };
    const TCase cases[] = {
        {"1 234 567,89", TResultFormat::Picture(2, TGrouping::Space, ','), "1234567,89"},
        {"-1 000.0", TResultFormat::Picture(1, TGrouping::Space), "-1000.0"},
        {"100 000 000 000 000 000.0", TResultFormat::Picture(1, TGrouping::Space),
         "100000000000000000.0"},
        {"1E20", TResultFormat::Picture(9, TGrouping::Space, ','), "1E20"},
        {"1234567,89", TResultFormat::Picture(2, TGrouping::None, ','), "1234567,89"},
        {"-2,5E-7", TResultFormat::General(','), "-2,5E-7"},
        {"0", TResultFormat::General(), "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Number);
        std::string out = "kept ";
        AppendUngroupedNumber(out, c.Number, c.Format);
        EXPECT_EQ(out, std::string("kept ") + c.Expected);
    }
}

// With Picture(1) and no grouping chosen, a twelve-digit integer part gets no separator character
// of any kind, not even a NUL.
TEST_F(ResultLinesTest, ThousandsNoneWritesNoCharacterAtAll) {
    inputs.ValueText = "123456789012";
    inputs.Format = TResultFormat::Picture(1);
    const TLines lines = ComputeResultLines(registry, inputs);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "123456789012.0 Meters");
    EXPECT_EQ(lines[1].find('\0'), std::string::npos);
}

// The system's decimal point as the window and the command line take it.
TEST(DecimalSeparatorOf, OnePrintablePunctuationCharacterElsePoint) {
    // DecimalSeparatorOf takes the text only when it is a single printable punctuation character,
    // and falls back to '.' otherwise. IsDecimalSeparatorText is true exactly when the text is
    // that one character, so "" and ",," give false.
    struct TCase {
        const char* Point;
        char Separator;
    };
    const TCase cases[] = {
        {".", '.'}, {",", ','}, {"'", '\''}, {"", '.'},     {",,", '.'},
        {"a", '.'}, {"7", '.'}, {" ", '.'},  {"\x7F", '.'}, {"\xD9\xAB", '.'}, // U+066B
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Point);
        EXPECT_EQ(DecimalSeparatorOf(c.Point), c.Separator);
        EXPECT_EQ(IsDecimalSeparatorText(c.Point),
                  std::string_view(c.Point) == std::string(1, c.Separator));
    }
}

// The catalogue's families come back sorted by description, in the order the expected list gives.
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
        // There is no break, so if the name appeared twice the last match would be selected.
        if (currency[i].Description == "EUEuro") {
            inputs.SelectedIndex = static_cast<int>(i);
        }
    }
    const TLines lines = ComputeResultLines(registry, inputs);
    // There is one line for each currency unit, 16 in all; the first and last lines are checked.
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[0], "13.76 AustrianSchillings");
    EXPECT_EQ(lines[15], "1.13 USDollars");

    // Units within a family are sorted too, so Bits comes before Bytes.
    const auto bits = SortedUnits(registry, familyIds.at("Bits and Bytes"));
    EXPECT_EQ(bits[0].Description, "Bits");
    EXPECT_EQ(bits[1].Description, "Bytes");
}

} // namespace
} // namespace tv
