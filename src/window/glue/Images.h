#pragma once
// The program's pictures, compiled in from window.qrc; nothing is looked up in
// an icon theme or fetched at run time. images/DrawImages.cpp draws them into
// PNG files and, beside them, their bare pixels (.rgba), both committed; the
// program holds and reads the bare pixels, which need no decoding.

#include <QIcon>

class QStyle;

namespace tv {

// The tool bar and menu image list ImageList3: 24x24 images (with 48x48 ones
// for screens of twice the density) at index 0 New, 1 Save, 2 Cut, 3 Copy,
// 4 Paste, 15 Open. Any other index gives a null icon.
QIcon ImageList3(int index);

// The program icon at 16, 24, 32 and 48 pixels.
QIcon ProgramIcon();

// A new style drawing as the style named `baseStyle` (QStyleFactory's key),
// but with the hidden extension buttons of tool bars and menu bars and the
// clear buttons of line edits given their pictures only when they are first
// drawn. The application object takes it.
QStyle* StyleWithLazyIcons(const QString& baseStyle);

} // namespace tv
