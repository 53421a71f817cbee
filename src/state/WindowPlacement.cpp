/*
 * Clamps stored window bounds into the window system's pixel range, then shrinks and moves them to
 * fit a screen area. FitIntoArea clamps both rectangles first so that its sums stay small.
 */
#include "state/WindowPlacement.h"

#include <algorithm>

namespace tv {

namespace {

std::int32_t Coordinate(std::int32_t value) {
    // The lower limit is one below -kMostPixels, so corners span [-32768, 32767].
    return std::clamp<std::int32_t>(value, -kMostPixels - 1, kMostPixels);
}

std::int32_t Extent(std::int32_t value) {
    return std::clamp<std::int32_t>(value, 0, kMostPixels);
}

} // namespace

TWindowBounds WithinPixelRange(const TWindowBounds& bounds) {
    return {Coordinate(bounds.Top), Coordinate(bounds.Left), Extent(bounds.Width),
            Extent(bounds.Height)};
}

TWindowBounds FitIntoArea(const TWindowBounds& bounds, const TWindowBounds& area) {
    const TWindowBounds place = WithinPixelRange(bounds);
    const TWindowBounds room = WithinPixelRange(area);
    // Shrinking first makes width at most room.Width, so each clamp below has an upper bound no
    // lower than its lower bound, as std::clamp requires.
    const std::int32_t width = std::min(place.Width, room.Width);
    const std::int32_t height = std::min(place.Height, room.Height);
    // Within the pixel range a corner plus a size cannot overflow.
    const std::int32_t left = std::clamp(place.Left, room.Left, room.Left + room.Width - width);
    const std::int32_t top = std::clamp(place.Top, room.Top, room.Top + room.Height - height);
    return {top, left, width, height};
}

} // namespace tv
