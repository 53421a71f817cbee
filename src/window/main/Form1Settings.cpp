// TForm1: SettingsDir and the settings file tallyvane.ini, which keeps the
// window's state (state/WindowSettings.h has the keys): the outer bounds, the
// formatting options, the family tab and the unit last chosen, and whether
// View > More Families is on. Reading and writing gather the controls into a
// TWindowState and apply one to them; the file's rules live with the record.
//
// The window is shown inside the screen's available area whatever the file
// says; the file keeps its values until a close writes the bounds the window
// then has.

#include "base/Version.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Registry.h"
#include "state/WindowPlacement.h"
#include "state/WindowSettings.h"
#include "window/main/Form1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace tv {

namespace {

constexpr const char* kSettingsFile = "tallyvane.ini";

// Selects entry `index` of `list`, or nothing when there is no such entry.
void SelectIndex(QComboBox* list, int index) {
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

} // namespace

void TForm1::FormCreate(QObject*) {
    std::string appData;
    try {
        appData = platform::ShellFolderPath("AppData");
    } catch (...) {
        // The layout's bounds still go inside the screen.
        PlaceOnScreen(x(), y(), frameGeometry().width(), frameGeometry().height());
        throw;
    }
    const std::string title(kProductTitle);
    // Without an application-data folder there is no place of the user's for
    // the settings (the folder would land at the root of the file system).
    if (!appData.empty()) {
        const char separator = platform::PathSeparator();
        SettingsDir = appData + separator + title + separator;
    }
    setWindowTitle(QString::fromStdString(title));
    platform::SetApplicationTitle(title);
    if (!SettingsDir.empty()) {
        platform::MakeFolders(SettingsDir); // a failure shows at the first close
    }
    ReadSettings();
}

void TForm1::FormClose(QObject*) {
    WriteSettings();
}

bool TForm1::CloseWithoutSettings() {
    bool close = false;
    RunHandler([&] {
        close = platform::Dialogs().ConfirmYesNo(
            "The settings could not be saved.\nClose the window without saving them? (No keeps "
            "the window open: make the settings file writable, then close again.)");
    });
    return close;
}

std::string TForm1::SettingsFileName() const {
    return SettingsDir + kSettingsFile;
}

TWindowState TForm1::GatheredState() const {
    TWindowState state = state_;
    // A maximised window gives its maximised rectangle; the state itself is
    // not kept.
    const QRect outer = frameGeometry();
    state.Bounds = {outer.top(), outer.left(), outer.width(), outer.height()};
    return state;
}

void TForm1::ReadSettings() {
    if (SettingsDir.empty()) {
        const QRect outer = frameGeometry();
        PlaceOnScreen(outer.left(), outer.top(), outer.width(), outer.height());
        return;
    }
    // Before the first showing no family or unit is chosen yet.
    TWindowState current = GatheredState();
    current.Family.clear();
    current.Unit.clear();
    ApplyState(ReadWindowState(SettingsFileName(), current));
}

void TForm1::ApplyState(const TWindowState& state) {
    // The file keeps the bounds as they are; the window takes them only as
    // far as the screen allows.
    const TWindowBounds& bounds = state.Bounds;
    PlaceOnScreen(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    state_.Format = state.Format;
    // A change of the tick raises its event, as any change does.
    CheckBox1->setChecked(state.Format.UseFormat);
    // Selecting by code raises no change event.
    SelectIndex(ComboBox1, state.Format.Thousands);
    SelectIndex(ComboBox2, state.Format.Separator);
    SelectIndex(ComboBox3, state.Format.Digits);
    // Chosen once the tabs are filled, at the first showing.
    restoredPlace_.emplace(state.Family, state.Unit);
    if (catalogue_ && state.MoreFamilies) {
        SetMoreFamilies(*state.MoreFamilies);
    }
}

void TForm1::PlaceOnScreen(std::int32_t left, std::int32_t top, std::int32_t width,
                           std::int32_t height) {
    TWindowBounds place = WithinPixelRange({top, left, width, height});
    // The screen where the caption starts, else where the middle is, else the
    // primary screen.
    const QRect rect(place.Left, place.Top, place.Width, place.Height);
    const QScreen* screen = QGuiApplication::screenAt(rect.topLeft());
    if (screen == nullptr) {
        screen = QGuiApplication::screenAt(rect.center());
    }
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen != nullptr) {
        const QRect area = screen->availableGeometry();
        place = FitIntoArea(place, {area.top(), area.left(), area.width(), area.height()});
    }
    move(place.Left, place.Top);
    ApplyOuterSize(place.Width, place.Height);
}

void TForm1::WriteSettings() {
    if (!SettingsDir.empty()) {
        WriteWindowState(SettingsFileName(), GatheredState());
    }
}

void TForm1::ApplyOuterSize(int width, int height) {
    // The frame is what the outer size holds beyond the window's own size.
    // Before the window manager has framed the window there is none yet: the
    // size is then applied as it is and corrected once the frame is known.
    const QSize frame = frameGeometry().size() - size();
    resize(std::max(0, width - frame.width()), std::max(0, height - frame.height()));
    pendingOuterSize_ = isVisible() ? std::nullopt : std::optional(QSize(width, height));
}

void TForm1::SettleOuterSize() {
    if (!pendingOuterSize_ || !isVisible()) {
        return;
    }
    const QSize frame = frameGeometry().size() - size();
    if (frame.width() > 0 || frame.height() > 0) {
        const QSize outer = *pendingOuterSize_;
        pendingOuterSize_.reset();
        resize(outer - frame);
    }
}

} // namespace tv
