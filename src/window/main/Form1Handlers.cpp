// TForm1: the event wiring and the handlers of the tabs, the unit list, the
// result list's inputs, Exit and About.

#include "results/UnitOrder.h"
#include "state/WindowView.h"
#include "window/controls/ListBox.h"
#include "window/controls/MultiRowTabBar.h"
#include "window/controls/TabbedPage.h"
#include "window/main/AboutB.h"
#include "window/main/Form1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>

namespace tv {

void TForm1::BindState() {
    // Connected before the handlers, so that the record is up to date when
    // they run; changes by code (the settings applied) count as the user's.
    const auto bind = [this](auto* sender, auto signal, auto update) {
        connect(sender, signal, this,
                [this, update](auto value) { RunHandler([&] { update(state_, value); }); });
    };
    bind(ConvValue, &QComboBox::editTextChanged,
         [](TWindowState& state, const QString& text) { state.ValueText = text.toStdString(); });
    bind(CheckBox1, &QCheckBox::toggled,
         [](TWindowState& state, bool on) { state.Format.UseFormat = on; });
    bind(ComboBox1, &QComboBox::currentIndexChanged,
         [](TWindowState& state, int index) { state.Format.Thousands = index; });
    bind(ComboBox2, &QComboBox::currentIndexChanged,
         [](TWindowState& state, int index) { state.Format.Separator = index; });
    bind(ComboBox3, &QComboBox::currentIndexChanged,
         [](TWindowState& state, int index) { state.Format.Digits = index; });
    // From the start as the layout made them.
    state_.ValueText = ConvValue->currentText().toStdString();
    state_.Format = {CheckBox1->isChecked(), ComboBox1->currentIndex(), ComboBox2->currentIndex(),
                     ComboBox3->currentIndex()};
}

void TForm1::ConnectEvents() {
    BindState();
    // TForm1 create, show and resize run from the constructor, showEvent and
    // resizeEvent. Each signal below comes from the user's own action only,
    // or (CheckBox1) from any change of the tick, as the settings file makes.
    Wire(ConvFamilies, &TTabbedPage::Change, &TForm1::ConvFamiliesChange);
    Wire(ConvTypes, &QListWidget::itemSelectionChanged, &TForm1::ConvTypesClick);
    Wire(ConvValue, &QComboBox::editTextChanged, &TForm1::ConvValueChange);
    Wire(CheckBox1, &QCheckBox::toggled, &TForm1::ConvValueChange);
    Wire(ComboBox1, &QComboBox::activated, &TForm1::ComboBox1Change);
    Wire(ComboBox2, &QComboBox::activated, &TForm1::ComboBox2Change);
    Wire(ComboBox3, &QComboBox::activated, &TForm1::ComboBox3Change);
    Wire(Exit1, &QAction::triggered, &TForm1::Exit1Click);
    Wire(About1, &QAction::triggered, &TForm1::About1Click);
    Wire(MoreFamilies1, &QAction::triggered, &TForm1::MoreFamilies1Click);
    ConnectNotesEvents();
    ConnectFindAndCopyEvents();
    ConnectAccessEvents();
}

void TForm1::FormShow(QObject*) {
    FillFamilyTabs();
    // Filling the tabs raises no change event: the unit list is filled here.
    ConvFamiliesChange(ConvFamilies);
    RestoreFamilyAndUnit();
}

void TForm1::ConvFamiliesChange(QObject*) {
    const TMultiRowTabBar* tabs = ConvFamilies->TabBar();
    state_.Family = tabs->TabText(tabs->TabIndex()).toStdString();
    {
        const QSignalBlocker quiet(ConvTypes);
        ConvTypes->clear();
        if (tabs->TabIndex() >= 0) {
            // Tabs carry family ids, which are 16-bit.
            const auto family = static_cast<ConvFamilyId>(tabs->TabData(tabs->TabIndex()));
            unitEntries_ = SortedUnits(registry_, family);
            for (const auto& unit : unitEntries_) {
                auto* entry = new QListWidgetItem(QString::fromStdString(unit.Description));
                entry->setData(Qt::UserRole, unit.TypeId);
                ConvTypes->addItem(entry);
            }
        } else {
            unitEntries_.clear();
        }
        if (ConvTypes->count() > 0) {
            ConvTypes->setCurrentRow(0);
        }
    }
    ConvTypesClick(ConvTypes);
}

void TForm1::ConvTypesClick(QObject*) {
    const int row = ConvTypes->SelectedRow();
    state_.Unit = row < 0 ? std::string() : ConvTypes->item(row)->text().toStdString();
    Render();
}

// The lists' choices are in the record already (BindState).
void TForm1::ComboBox1Change(QObject*) {
    Render();
}

void TForm1::ComboBox2Change(QObject*) {
    Render();
}

void TForm1::ComboBox3Change(QObject*) {
    Render();
}

// The entries of ConvTypes, as ConvFamiliesChange keeps them beside the list;
// read from the list again only if it has been changed behind its back.
const std::vector<TUnitEntry>& TForm1::UnitEntries() {
    if (unitEntries_.size() != static_cast<std::size_t>(ConvTypes->count())) {
        unitEntries_ = ListedUnitEntries();
    }
    return unitEntries_;
}

std::vector<TUnitEntry> TForm1::ListedUnitEntries() const {
    std::vector<TUnitEntry> entries;
    entries.reserve(static_cast<std::size_t>(ConvTypes->count()));
    for (int row = 0; row < ConvTypes->count(); ++row) {
        const QListWidgetItem* entry = ConvTypes->item(row);
        // The list holds the 16-bit unit ids that ConvFamiliesChange put there.
        const auto typeId = static_cast<ConvTypeId>(entry->data(Qt::UserRole).toUInt());
        entries.push_back({entry->text().toStdString(), typeId});
    }
    return entries;
}

// The value text and "Format result" are in the record already (BindState).
void TForm1::ConvValueChange(QObject*) {
    Render();
}

void TForm1::Render() {
    const TResultInputs inputs = ResultInputsOf(state_, UnitEntries(), systemDecimalSeparator_);
    ComputeResultList(results_, registry_, inputs);
    resultsFormat_ = inputs.Format;
    ShowResultLines(inputs.SelectedIndex);
    UpdateCopyCommands();
    emit ResultsChanged();
}

void TForm1::ShowResultLines(int unitRow) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(results_.Rows.size()));
    for (const TResultRow& row : results_.Rows) {
        const std::string_view line = results_.Line(row);
        texts.append(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    }
    // The lines follow the unit list, so the selected unit's own line has
    // its row; it becomes the current line, which screen readers read.
    ConvResults->ReplaceLines(texts, unitRow);
}

void TForm1::Exit1Click(QObject*) {
    close();
}

void TForm1::About1Click(QObject*) {
    if (aboutBox_) {
        aboutBox_->exec();
    }
}

} // namespace tv
