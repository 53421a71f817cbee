#pragma once
// The fonts the layout names: "Arial" and "MS Sans Serif" at character heights
// in pixels. Where a named font is missing (Linux), the metric-compatible
// Liberation Sans of the fonts-liberation package stands in, so texts keep the
// widths the layout was made for; without it Qt falls back to the desktop's
// sans-serif font. Pixel heights are logical pixels: high-resolution screens
// scale them like the rest of the window.

#include <QFont>

namespace tv {

// Registers the stand-ins with Qt. The application object calls it once.
void InstallFontSubstitutions();

// Arial with a character height of `pixelHeight` pixels.
QFont ArialFont(int pixelHeight, bool bold);

// MS Sans Serif with a character height of `pixelHeight` pixels: the window's
// own font, used by its tool bar, status bar and about box.
QFont SansSerifFont(int pixelHeight);

} // namespace tv
