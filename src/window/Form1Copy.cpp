// TForm1: Copy Number, Copy All Lines and Convert From This Unit, in the Edit
// menu and in the result list's menu.
//
// Result line i is the line of unit i of the unit list: ComputeResultLines
// writes one line per unit in the list's order, and a failure line ends the
// list. A selected line that is no unit's line ("Cannot parse value", "No
// base type") gives nothing to copy or convert from.

#include "results/LineNumber.h"
#include "window/Clipboard.h"
#include "window/Form1.h"
#include "window/ListBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>

namespace tv {

std::optional<char> TForm1::LineGrouping() const {
    return GroupingCharacter(ChosenFormat());
}

std::optional<int> TForm1::SelectedUnitLine() const {
    const int row = ConvResults->SelectedRow();
    if (row < 0 || row >= ConvTypes->count()) {
        return std::nullopt;
    }
    const std::string line = ConvResults->item(row)->text().toStdString();
    const std::string unit = ConvTypes->item(row)->text().toStdString();
    if (!NumberOnly(line, unit, LineGrouping())) {
        return std::nullopt;
    }
    return row;
}

void TForm1::CopyNumber1Click(QObject*) {
    const auto row = SelectedUnitLine();
    if (!row) {
        return;
    }
    const auto number = NumberOnly(ConvResults->item(*row)->text().toStdString(),
                                   ConvTypes->item(*row)->text().toStdString(), LineGrouping());
    PutTextOnClipboard(QString::fromStdString(*number));
}

void TForm1::CopyAllLines1Click(QObject*) {
    if (ConvResults->count() == 0) {
        return;
    }
    QStringList lines;
    for (int row = 0; row < ConvResults->count(); ++row) {
        lines.append(ConvResults->item(row)->text());
    }
    PutTextOnClipboard(lines.join("\r\n"));
}

void TForm1::ConvertFrom1Click(QObject*) {
    const auto row = SelectedUnitLine();
    const int source = ConvTypes->SelectedRow();
    if (!row || source < 0) {
        return;
    }
    const auto sourceId =
        static_cast<ConvTypeId>(ConvTypes->item(source)->data(Qt::UserRole).toUInt());
    const auto targetId =
        static_cast<ConvTypeId>(ConvTypes->item(*row)->data(Qt::UserRole).toUInt());
    const auto value = LineValue(registry_, ConvValue->currentText().toStdString(),
                                 systemDecimalSeparator_, sourceId, targetId);
    if (!value) {
        return;
    }
    {
        // One computation for both changes.
        const QSignalBlocker quietValue(ConvValue);
        const QSignalBlocker quietUnits(ConvTypes);
        ConvValue->setEditText(
            QString::fromStdString(ShortestNumberText(*value, systemDecimalSeparator_)));
        ConvTypes->setCurrentRow(*row);
    }
    ConvTypes->scrollToItem(ConvTypes->item(*row));
    ConvValueChange(ConvValue);
    // The same unit's line, now the selected unit's, stays selected.
    ConvResults->setCurrentRow(*row);
}

} // namespace tv
