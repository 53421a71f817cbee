#include "Fonts.h"

#include <QStringList>

namespace tv {

namespace {

QFont PixelFont(const QString& family, int pixelHeight, bool bold) {
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace

void InstallFontSubstitutions() {
    // Liberation Sans and Arimo share Arial's metrics; Microsoft Sans Serif is
    // what Windows itself draws for the old MS Sans Serif.
    QFont::insertSubstitutions("Arial", {"Liberation Sans", "Arimo"});
    QFont::insertSubstitutions("MS Sans Serif",
                               {"Microsoft Sans Serif", "Liberation Sans", "Arimo", "Arial"});
}

QFont ArialFont(int pixelHeight, bool bold) {
    return PixelFont("Arial", pixelHeight, bold);
}

QFont SansSerifFont(int pixelHeight) {
    return PixelFont("MS Sans Serif", pixelHeight, false);
}

} // namespace tv
