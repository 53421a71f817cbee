// What the result list makes of the formatting options as the settings file
// and the window's lists hold them, indexes the lists do not offer included.

#include "state/WindowState.h"

#include <gtest/gtest.h>
#include <tuple>

namespace tv {
namespace {

auto Fields(const TResultFormat& format) {
    return std::tuple(format.Style, format.Grouping, format.DecimalSeparator, format.Decimals,
                      format.SystemDecimalSeparator);
}

TEST(ResultFormatOf, MapsTheListsEntriesAndCountsUnofferedOnesAsNone) {
    struct TCase {
        const char* Name;
        TFormatChoices Choices;
        char System;
        TResultFormat Expected;
    };
    const TCase cases[] = {
        {"first start", {}, '.', TResultFormat::General()},
        // The lists' choices are kept, though the general format does not use them.
        {"general keeps the system separator",
         {false, 1, 1, 2},
         ',',
         {TNumberStyle::General, TGrouping::Space, ',', 3, ','}},
        {"ticked, first entries", {true, 0, 0, 0}, '.', TResultFormat::Picture(1)},
        {"space and comma", {true, 1, 1, 1}, '.', TResultFormat::Picture(2, TGrouping::Space, ',')},
        {"last digits entry",
         {true, 0, 0, 16},
         ',',
         TResultFormat::Picture(17, TGrouping::None, '.', ',')},
        {"no digits selected",
         {true, 0, 1, -1},
         '.',
         TResultFormat::Picture(kNoDecimals, TGrouping::None, ',')},
        {"digits beyond the list", {true, 0, 0, 17}, '.', TResultFormat::Picture(kNoDecimals)},
        {"digits far beyond", {true, 0, 0, 2147483647}, '.', TResultFormat::Picture(kNoDecimals)},
        {"lists beyond their entries", {true, 2, 2, 3}, '.', TResultFormat::Picture(4)},
        {"lists with nothing selected", {true, -1, -1, 3}, '.', TResultFormat::Picture(4)},
        {"most negative",
         {true, -2147483647 - 1, -2147483647 - 1, -2147483647 - 1},
         '.',
         TResultFormat::Picture(kNoDecimals)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Fields(ResultFormatOf(c.Choices, c.System)), Fields(c.Expected));
    }
}

// A default record is the window's first start, and its format that of a
// default TResultFormat.
TEST(TWindowState, DefaultIsTheFirstStart) {
    const TWindowState state;
    EXPECT_EQ(state.Bounds, (TWindowBounds{115, 193, 1085, 713}));
    EXPECT_EQ(Fields(ResultFormatOf(state.Format, '.')), Fields(TResultFormat()));
    EXPECT_EQ(state.MoreFamilies, std::nullopt);
}

} // namespace
} // namespace tv
