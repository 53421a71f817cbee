#include "window/glue/Application.h"

#include "window/glue/Accessibility.h"
#include "window/glue/Fonts.h"
#include "window/glue/HandlerGuard.h"
#include "window/glue/Images.h"

#include <QStyle>

// The resource file lives in a static library: it has to be pulled in by name,
// from the global namespace.
static void InitWindowResources() {
    Q_INIT_RESOURCE(window);
}

namespace tv {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    InitWindowResources();
    // Before any control exists: Qt keeps the first description it makes.
    InstallAccessibleInterfaces();
    InstallFontSubstitutions();
    // The program's own font for everything it shows, the menus' pop-ups and
    // its message boxes included, as its window and about box have. Qt also
    // lays out every new text field once in the application font before it
    // takes the field's own: with the desktop's font there, that would load
    // two font engines (the family and its fallback) that nothing draws with.
    setFont(SansSerifFont(11));
    // The style Qt chose (the desktop's, or the one given by -style).
    setStyle(StyleWithLazyIcons(style()->name()));
    setWindowIcon(ProgramIcon());
    // Ties the windows to the desktop entry com.kelbrook.TallyvanePro.desktop
    // that the Debian package installs (name and icon in task bars).
    setDesktopFileName("com.kelbrook.TallyvanePro");
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentErrorBox();
        return false;
    }
}

} // namespace tv
