// TForm1: creation and the window's own events (show, resize, move, close,
// locale change).

#include "window/main/Form1.h"

#include "catalogue/Catalogue.h"
#include "window/controls/UpDown.h"
#include "window/glue/SystemSeparator.h"
#include "window/main/AboutB.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QShowEvent>
#include <algorithm>
#include <string>

namespace tv {

TForm1::TForm1(const TConvRegistry& registry, QWidget* parent)
    : TForm1(registry, nullptr, parent) {}

TForm1::TForm1(TCatalogue& catalogue, QWidget* parent)
    : TForm1(catalogue.Registry(), &catalogue, parent) {}

TForm1::TForm1(const TConvRegistry& registry, TCatalogue* catalogue, QWidget* parent)
    : QMainWindow(parent), registry_(registry), catalogue_(catalogue),
      systemDecimalSeparator_(SystemDecimalSeparator()) {
    BuildLayout();
    ConnectEvents();
    RunHandler([this] { FormCreate(this); });
}

TForm1::~TForm1() = default;

void TForm1::AttachAboutBox(TAboutBox1& aboutBox) {
    aboutBox_ = &aboutBox;
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // A window restored from the task bar is shown by the system: that is no
    // new showing, and the tabs keep their state.
    if (!event->spontaneous()) {
        RunHandler([this] { FormShow(this); });
    }
    SettleOuterSize();
}

void TForm1::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // The window manager moves the window into the frame it has drawn.
    SettleOuterSize();
}

void TForm1::closeEvent(QCloseEvent* event) {
    // When the settings cannot be written, the user decides whether the
    // window closes without them or stays.
    if (RunHandler([this] { FormClose(this); }) || CloseWithoutSettings()) {
        QMainWindow::closeEvent(event);
    } else {
        event->ignore();
    }
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    RunHandler([this] { FormResize(this); });
}

void TForm1::FormResize(QObject*) {
    // The outer width includes the frame that the window manager draws, once
    // there is one; before that (and without a window manager) it is the width.
    const int width = std::max(0, frameGeometry().width() - 40);
    ConvValue->resize(width, ConvValue->height());
    // The up-down control stays at the right end of the value box.
    ConvValueIncDec->move(ConvValue->x() + width, ConvValue->y());
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        systemDecimalSeparator_ = SystemDecimalSeparator();
    }
    QMainWindow::changeEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel1 && event->type() == QEvent::Resize) {
        PlaceOptions();
    }
    return QMainWindow::eventFilter(watched, event);
}

QMenu* TForm1::createPopupMenu() {
    // The menu bar and the tool bar are fixed parts of the window: no menu
    // offers to hide them.
    return nullptr;
}

} // namespace tv
