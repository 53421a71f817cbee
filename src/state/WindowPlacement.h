#pragma once
// Where the window goes on the screen, free of any widget: the bounds the
// settings file holds, brought into the window system's range and into the
// available area of a screen, so that the caption and its buttons are always
// on the screen whatever the file says.

#include "state/WindowState.h"

#include <cstdint>

namespace tv {

// The window system's own coordinate range (X11 has 16 bits).
inline constexpr std::int32_t kMostPixels = 32767;

// `bounds` with its corner inside [-32768, 32767] and its size inside
// [0, 32767], so that no edge ever overflows.
//
//     {Top -2147483648, Left 10, Width 2147483647, Height -5}
//         -> {Top -32768, Left 10, Width 32767, Height 0}
TWindowBounds WithinPixelRange(const TWindowBounds& bounds);

// `bounds` made no larger than `area` and moved, as little as it takes, to
// lie inside it. Both are taken within the pixel range first.
//
//     bounds {Top 115, Left 193, 1085 x 713}, area {0, 0, 1280 x 800}
//         -> {Top 87, Left 193, 1085 x 713}
//     bounds {Top -50, Left 2000, 900 x 600}, area {0, 0, 1280 x 800}
//         -> {Top 0, Left 380, 900 x 600}
TWindowBounds FitIntoArea(const TWindowBounds& bounds, const TWindowBounds& area);

} // namespace tv
