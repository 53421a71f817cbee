// What the window shows for a state: the computation's inputs, the lines they
// give, and which commands on the result list can act.

#include "state/WindowView.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tv {
namespace {

using TLines = std::vector<std::string>;

// Acres, Ares and Hectares, listed in that order.
class WindowViewTest : public testing::Test {
protected:
    WindowViewTest() {
        const ConvFamilyId area = registry.AddFamily("Area");
        // The rows come out in the order of `units`, as the expected lines rely on; the factors
        // share one base, e.g. 2.5 Hectares is 2.5 × 10000 = 25000, which is 250 Ares (÷ 100) and
        // 6.17763453667913 Acres (÷ 4046.8564224).
        units = {{"Acres", registry.AddFactorType(area, "Acres", 4046.8564224)},
                 {"Ares", registry.AddFactorType(area, "Ares", 100)},
                 {"Hectares", registry.AddFactorType(area, "Hectares", 10000)}};
    }

    // Runs the whole path a window takes: the state and the unit list become the inputs, with
    // `system` as the separator the value text is read with; the registry computes the result
    // list; and each row is turned into its displayed text.
    TLines Lines(const TWindowState& state, char system = '.') {
        TResultList results;
        ComputeResultList(results, registry, ResultInputsOf(state, units, system));
        TLines lines;
        for (const TResultRow& row : results.Rows) {
            lines.emplace_back(results.Line(row));
        }
        return lines;
    }

    TConvRegistry registry;
    std::vector<TUnitEntry> units;
};

TEST_F(WindowViewTest, TheStateGivesTheLines) {
    struct TCase {
        const char* Name;
        TWindowState State;
        char System;
        TLines Expected;
    };
    const auto state = [](std::string value, std::string unit, TFormatChoices format = {}) {
        TWindowState s;
        s.ValueText = std::move(value);
        s.Unit = std::move(unit);
        s.Format = format;
        return s;
    };
    // The last four cases each give one line and no unit rows: an empty unit, an unknown one, one
    // differing only in letter case, and 1e400, which lies beyond the range of a double.
    const TCase cases[] = {
        {"general",
         state("2.5", "Hectares"),
         '.',
         {"6.17763453667913 Acres", "250 Ares", "2.5 Hectares"}},
        {"format ticked, two decimals, comma",
         state("2.5", "Hectares", {true, 1, 1, 1}),
         '.',
         {"6,18 Acres", "250,00 Ares", "2,50 Hectares"}},
        {"the system's separator reads the value",
         state("2,5", "Ares", {}),
         ',',
         {"0,0617763453667913 Acres", "2,5 Ares", "0,025 Hectares"}},
        {"no unit chosen", state("2.5", ""), '.', {"No base type"}},
        {"a unit the list does not have", state("2.5", "Liters"), '.', {"No base type"}},
        {"unit names match exactly", state("2.5", "ares"), '.', {"No base type"}},
        {"a value beyond the doubles", state("1e400", "Ares"), '.', {"Cannot parse value"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Lines(c.State, c.System), c.Expected);
    }
}

TEST_F(WindowViewTest, CommandsActOnlyWhereTheyHaveALine) {
    struct TCase {
        const char* Name;
        const char* Value;
        const char* Unit;
        int Selected;
        TResultCommands Expected;
    };
    // With three units the rows are 0 to 2, so 3 is past the end. The first two flags follow
    // whether the selected row is a unit's line. The third is set in every case with a computed
    // list, error lines included.
    const TCase cases[] = {
        {"a unit's line", "1", "Acres", 1, {true, true, true}},
        {"the first line", "1", "Acres", 0, {true, true, true}},
        {"no line selected", "1", "Acres", -1, {false, false, true}},
        {"past the end", "1", "Acres", 3, {false, false, true}},
        {"\"Cannot parse value\"", "1e400", "Acres", 0, {false, false, true}},
        {"\"No base type\"", "1", "", 0, {false, false, true}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TWindowState state;
        state.ValueText = c.Value;
        state.Unit = c.Unit;
        TResultList results;
        ComputeResultList(results, registry, ResultInputsOf(state, units, '.'));
        EXPECT_EQ(ResultCommandsOf(results, c.Selected), c.Expected);
    }
    // An empty list with no selection gives the default-constructed commands.
    EXPECT_EQ(ResultCommandsOf(TResultList{}, -1), TResultCommands{});
}

} // namespace
} // namespace tv
