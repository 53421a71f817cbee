#include "window/glue/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace tv {

namespace {

// The first of `names` that is installed, else the first name, for which Qt
// then finds a fallback. Asking for an installed family by its own name spares
// Qt a search through the system's font aliases for every size and weight.
QString InstalledFamily(const QStringList& names) {
    const QStringList installed = QFontDatabase::families();
    for (const QString& name : names) {
        if (installed.contains(name, Qt::CaseInsensitive)) {
            return name;
        }
    }
    return names.front();
}

const QString& ArialFamily() {
    static const QString family = InstalledFamily({"Arial", "Liberation Sans", "Arimo"});
    return family;
}

const QString& SansSerifFamily() {
    static const QString family = InstalledFamily(
        {"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arimo", "Arial"});
    return family;
}

QFont PixelFont(const QString& family, int pixelHeight, bool bold) {
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    // Unhinted outlines look the same at these sizes and spare the font
    // engine a hinting pass for every size and weight the window uses, which
    // is a good part of the program's start.
    font.setHintingPreference(QFont::PreferNoHinting);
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
    return PixelFont(ArialFamily(), pixelHeight, bold);
}

QFont SansSerifFont(int pixelHeight) {
    return PixelFont(SansSerifFamily(), pixelHeight, false);
}

} // namespace tv
