// TForm1: Copy Number, Copy All Lines and Convert From This Unit, in the Edit
// menu and in the result list's menu.
//
// Result line i is the line of unit i of the unit list: ComputeResultList
// writes one row per unit in the list's order, and a failure line ends the
// list. A selected line that is no unit's line ("Cannot parse value", "No
// base type") gives nothing to copy or convert from, and the commands that
// need one are disabled while it is selected.

#include "results/ShortestNumber.h"
#include "state/WindowView.h"
#include "window/controls/ListBox.h"
#include "window/glue/Clipboard.h"
#include "window/main/Form1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>

namespace tv {

const TResultRow* TForm1::SelectedUnitLine() const {
    return results_.UnitRow(ConvResults->SelectedRow());
}

void TForm1::UpdateCopyCommands() {
    const TResultCommands commands = ResultCommandsOf(results_, ConvResults->SelectedRow());
    CopyNumber1->setEnabled(commands.CopyNumber);
    ConvertFrom1->setEnabled(commands.ConvertFrom);
    CopyAllLines1->setEnabled(commands.CopyAllLines);
}

void TForm1::CopyNumber1Click(QObject*) {
    const TResultRow* row = SelectedUnitLine();
    if (!row) {
        return;
    }
    std::string number;
    AppendUngroupedNumber(number, results_.Number(*row), resultsFormat_);
    PutTextOnClipboard(QString::fromStdString(number));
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
    const TResultRow* row = SelectedUnitLine();
    if (!row) {
        return;
    }
    // The line's own value, at full precision: the value box takes the
    // shortest text that reads back to it.
    const int unitRow = static_cast<int>(row - results_.Rows.data());
    state_.ValueText = ShortestNumberText(row->Value, systemDecimalSeparator_);
    state_.Unit = ConvTypes->item(unitRow)->text().toStdString();
    {
        // The controls show the record; one computation for both changes.
        const QSignalBlocker quietValue(ConvValue);
        const QSignalBlocker quietUnits(ConvTypes);
        ConvValue->setEditText(QString::fromStdString(state_.ValueText));
        ConvTypes->setCurrentRow(unitRow);
    }
    ConvTypes->scrollToItem(ConvTypes->item(unitRow));
    Render();
    // The same unit's line, now the selected unit's, stays selected.
    ConvResults->setCurrentRow(unitRow);
}

} // namespace tv
