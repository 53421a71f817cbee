// Where the window goes for the bounds a settings file holds, extremes
// included.

#include "state/WindowPlacement.h"

#include <gtest/gtest.h>
#include <limits>

namespace tv {
namespace {

// These are the extremes that a 32-bit value in the settings file can hold.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// TWindowBounds is {Top, Left, Width, Height}.
TEST(FitIntoArea, TheWindowLiesInsideTheAreaAndKeepsWhatItCan) {
    struct TCase {
        const char* Name;
        TWindowBounds Bounds;
        TWindowBounds Area;
        TWindowBounds Expected;
    };
    const TWindowBounds screen{0, 0, 1280, 800};
    // A window is first cut down to the area's size, then moved inside it. A bottom of 115 + 713 =
    // 828 lies past 800, so the top becomes 800 - 713 = 87, and a left of 2000 becomes 1280 - 900
    // = 380. Negative sizes become 0, and areas at negative coordinates are handled the same way.
    const TCase cases[] = {
        {"inside stays", {50, 40, 900, 600}, screen, {50, 40, 900, 600}},
        {"first start on a small screen", {115, 193, 1085, 713}, screen, {87, 193, 1085, 713}},
        {"off to the right and above", {-50, 2000, 900, 600}, screen, {0, 380, 900, 600}},
        {"larger than the area", {10, 10, 5000, 4000}, screen, {0, 0, 1280, 800}},
        {"a second screen left of the first",
         {100, -500, 400, 300},
         {0, -1920, 1920, 1080},
         {100, -500, 400, 300}},
        {"an area with a panel on top", {0, 0, 400, 300}, {32, 0, 1280, 768}, {32, 0, 400, 300}},
        {"zero size", {10, 10, 0, 0}, screen, {10, 10, 0, 0}},
        {"negative size", {10, 10, -5, -7}, screen, {10, 10, 0, 0}},
        {"the most the file can hold", {kMax, kMax, kMax, kMax}, screen, {0, 0, 1280, 800}},
        {"the least the file can hold", {kMin, kMin, kMin, kMin}, screen, {0, 0, 0, 0}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(FitIntoArea(c.Bounds, c.Area), c.Expected);
    }
}

// Corners are clamped to -32768..32767 and sizes to 0..32767.
TEST(WithinPixelRange, CornersAndSizesStayInTheWindowSystemsRange) {
    EXPECT_EQ(WithinPixelRange({kMin, 10, kMax, -5}), (TWindowBounds{-32768, 10, 32767, 0}));
    EXPECT_EQ(WithinPixelRange({kMax, kMin, 0, 32767}), (TWindowBounds{32767, -32768, 0, 32767}));
    EXPECT_EQ(WithinPixelRange({115, 193, 1085, 713}), (TWindowBounds{115, 193, 1085, 713}));
}

} // namespace
} // namespace tv
