#include "window/glue/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tv {

void PutTextOnClipboard(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        throw EClipboardError();
    }
    clipboard->setText(text);
    // Qt reports no failure of its own: a clipboard that did not take the
    // text still holds something else.
    if (clipboard->text() != text) {
        throw EClipboardError();
    }
}

} // namespace tv
