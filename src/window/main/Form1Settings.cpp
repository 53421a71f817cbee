// TForm1: SettingsDir and the settings file tallyvane.ini, which keeps the
// window's outer bounds (section "Form": Top, Left, Width, Height) and the
// formatting options (section "Settings": UseFormat, cb1, cb2, cb3), then the
// family tab and the unit last chosen, by description ("Family", "Unit"), and
// whether View > More Families is on ("MoreFamilies", 1 or 0; written only
// once it has been turned on or off, so that a file that never had it keeps
// the lines it had).
//
// Every value is read or written by itself, straight from or to the file, so
// two running copies never hold it open: the copy closed last decides what the
// next start finds. A value that is missing or no integer leaves its control
// as it is. The window is shown inside the screen's available area whatever
// the file says; the file keeps its values until a close writes the bounds the
// window then has.

#include "base/Version.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Profile.h"
#include "platform/Registry.h"
#include "window/controls/ListBox.h"
#include "window/controls/MultiRowTabBar.h"
#include "window/controls/TabbedPage.h"
#include "window/main/Form1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <array>

namespace tv {

namespace {

constexpr const char* kSettingsFile = "tallyvane.ini";

// The window system's own coordinate range (X11 has 16 bits): a position or
// size from the file is kept inside it, so that no edge ever overflows.
constexpr int kMostPixels = 32767;

int Coordinate(std::int32_t value) {
    return std::clamp<std::int32_t>(value, -kMostPixels - 1, kMostPixels);
}

int Extent(std::int32_t value) {
    return std::clamp<std::int32_t>(value, 0, kMostPixels);
}

// `place` made no larger than `area` and moved, as little as it takes, to lie
// inside it: the caption and its buttons are always on the screen.
QRect FitIntoArea(const QRect& place, const QRect& area) {
    const int width = std::min(place.width(), area.width());
    const int height = std::min(place.height(), area.height());
    const int left = std::clamp(place.left(), area.left(), area.left() + area.width() - width);
    const int top = std::clamp(place.top(), area.top(), area.top() + area.height() - height);
    return {left, top, width, height};
}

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

void TForm1::ReadSettings() {
    const QRect outer = frameGeometry();
    std::int32_t top = outer.top();
    std::int32_t left = outer.left();
    std::int32_t width = outer.width();
    std::int32_t height = outer.height();
    if (SettingsDir.empty()) {
        PlaceOnScreen(left, top, width, height);
        return;
    }
    const std::string file = SettingsFileName();
    using platform::ReadProfileInteger;
    // The file keeps the bounds as they are; the window takes them only as
    // far as the screen allows.
    top = ReadProfileInteger(file, "Form", "Top", top);
    left = ReadProfileInteger(file, "Form", "Left", left);
    width = ReadProfileInteger(file, "Form", "Width", width);
    height = ReadProfileInteger(file, "Form", "Height", height);
    PlaceOnScreen(left, top, width, height);
    // A change of the tick raises its event, as any change does.
    CheckBox1->setChecked(
        platform::ReadProfileBool(file, "Settings", "UseFormat", CheckBox1->isChecked()));
    // Selecting by code raises no change event.
    const std::array<std::pair<const char*, QComboBox*>, 3> lists{
        {{"cb1", ComboBox1}, {"cb2", ComboBox2}, {"cb3", ComboBox3}}};
    for (const auto& [key, list] : lists) {
        SelectIndex(list, ReadProfileInteger(file, "Settings", key, list->currentIndex()));
    }
    // Chosen once the tabs are filled, at the first showing.
    restoredPlace_.emplace(platform::ReadProfileValue(file, "Settings", "Family", ""),
                           platform::ReadProfileValue(file, "Settings", "Unit", ""));
    if (catalogue_ && !platform::ReadProfileValue(file, "Settings", "MoreFamilies", "").empty()) {
        SetMoreFamilies(platform::ReadProfileBool(file, "Settings", "MoreFamilies", false));
    }
}

void TForm1::PlaceOnScreen(std::int32_t left, std::int32_t top, std::int32_t width,
                           std::int32_t height) {
    QRect place(Coordinate(left), Coordinate(top), Extent(width), Extent(height));
    // The screen where the caption starts, else where the middle is, else the
    // primary screen.
    const QScreen* screen = QGuiApplication::screenAt(place.topLeft());
    if (screen == nullptr) {
        screen = QGuiApplication::screenAt(place.center());
    }
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen != nullptr) {
        place = FitIntoArea(place, screen->availableGeometry());
    }
    move(place.topLeft());
    ApplyOuterSize(place.width(), place.height());
}

void TForm1::WriteSettings() {
    if (SettingsDir.empty()) {
        return;
    }
    const std::string file = SettingsFileName();
    // A maximised window gives its maximised rectangle; the state itself is
    // not kept.
    const QRect outer = frameGeometry();
    using platform::WriteProfileInteger;
    WriteProfileInteger(file, "Form", "Top", outer.top());
    WriteProfileInteger(file, "Form", "Left", outer.left());
    WriteProfileInteger(file, "Form", "Width", outer.width());
    WriteProfileInteger(file, "Form", "Height", outer.height());
    WriteProfileInteger(file, "Settings", "UseFormat", CheckBox1->isChecked() ? 1 : 0);
    WriteProfileInteger(file, "Settings", "cb1", ComboBox1->currentIndex());
    WriteProfileInteger(file, "Settings", "cb2", ComboBox2->currentIndex());
    WriteProfileInteger(file, "Settings", "cb3", ComboBox3->currentIndex());
    // By description, so that a later catalogue cannot misplace them.
    const TMultiRowTabBar* tabs = ConvFamilies->TabBar();
    const int unit = ConvTypes->SelectedRow();
    platform::WriteProfileValue(file, "Settings", "Family",
                                tabs->TabText(tabs->TabIndex()).toStdString());
    platform::WriteProfileValue(file, "Settings", "Unit",
                                unit < 0 ? std::string()
                                         : ConvTypes->item(unit)->text().toStdString());
    if (moreFamiliesKept_) {
        WriteProfileInteger(file, "Settings", "MoreFamilies", MoreFamilies1->isChecked() ? 1 : 0);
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
