// TForm1: SettingsDir and the settings file tallyvane.ini, which keeps the
// window's outer bounds (section "Form": Top, Left, Width, Height) and the
// formatting options (section "Settings": UseFormat, cb1, cb2, cb3), then the
// family tab and the unit last chosen, by description ("Family", "Unit").
//
// Every value is read or written by itself, straight from or to the file, so
// two running copies never hold it open: the copy closed last decides what the
// next start finds. A value that is missing or no integer leaves its control
// as it is.

#include "base/Version.h"
#include "platform/Dialogs.h"
#include "platform/Profile.h"
#include "upkeep/AppFunctions.h"
#include "window/Form1.h"
#include "window/ListBox.h"
#include "window/MultiRowTabBar.h"
#include "window/TabbedPage.h"

#include <QCheckBox>
#include <QComboBox>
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

// Selects entry `index` of `list`, or nothing when there is no such entry.
void SelectIndex(QComboBox* list, int index) {
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

} // namespace

void TForm1::FormCreate(QObject*) {
    const std::string appData = ShellFolderPath("AppData");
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

std::string TForm1::SettingsFileName() const {
    return SettingsDir + kSettingsFile;
}

void TForm1::ReadSettings() {
    if (SettingsDir.empty()) {
        return;
    }
    const std::string file = SettingsFileName();
    using platform::ReadProfileInteger;
    // Each value is applied as soon as it is read, top edge first.
    move(x(), Coordinate(ReadProfileInteger(file, "Form", "Top", y())));
    move(Coordinate(ReadProfileInteger(file, "Form", "Left", x())), y());
    const QRect outer = frameGeometry();
    ApplyOuterSize(Extent(ReadProfileInteger(file, "Form", "Width", outer.width())),
                   outer.height());
    ApplyOuterSize(frameGeometry().width(),
                   Extent(ReadProfileInteger(file, "Form", "Height", outer.height())));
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
