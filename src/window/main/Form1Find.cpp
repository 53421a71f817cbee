// TForm1: Find unit, View > More Families, and the family tab and unit kept
// between runs.
//
// The search field stands in the tool bar; Ctrl+F (Edit > Find unit) puts the
// focus into it. Choosing a unit there switches to its family's tab and
// selects it, keeping the value box's text, and gives the value box the
// focus with its text selected, ready for a new number. The field finds the
// units of the further families too (the catalogue registers them when the
// field is first used); choosing one turns More Families on.

#include "base/AsciiText.h"
#include "catalogue/Catalogue.h"
#include "results/UnitOrder.h"
#include "window/controls/FindUnitBox.h"
#include "window/controls/ListBox.h"
#include "window/controls/MultiRowTabBar.h"
#include "window/controls/TabbedPage.h"
#include "window/main/Form1.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QToolBar>

namespace tv {

void TForm1::BuildFindAndCopy() {
    Edit1->addSeparator();
    FindUnit1 = Edit1->addAction("&Find unit");
    FindUnit1->setObjectName("FindUnit1");
    FindUnit1->setShortcut(QKeySequence::Find);

    ToolBar->addSeparator();
    FindUnitBox = new TFindUnitBox(registry_, ToolBar);
    FindUnitBox->BeforeFirstSearch([this] {
        if (catalogue_) {
            catalogue_->AddMoreFamilies();
        }
    });
    FindUnitBox->setMinimumWidth(220);
    FindUnitBox->setMaximumWidth(320);
    FindUnitBox->setFont(font()); // its drop-down, built later, takes the same
    ToolBar->addWidget(FindUnitBox);
    // Reached by Ctrl+F or a click: the Tab key keeps to the tab area.
    FindUnitBox->setFocusPolicy(Qt::ClickFocus);

    // One action each, in the Edit menu and the result list's menu alike.
    CopyNumber1 = new QAction("Copy &Number", this);
    CopyNumber1->setObjectName("CopyNumber1");
    CopyNumber1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    CopyAllLines1 = new QAction("Copy &All Lines", this);
    CopyAllLines1->setObjectName("CopyAllLines1");
    CopyAllLines1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    ConvertFrom1 = new QAction("C&onvert From This Unit", this);
    ConvertFrom1->setObjectName("ConvertFrom1");
    // Ctrl+Enter acts on the selected line while the result list has the focus.
    ConvertFrom1->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    ConvertFrom1->setShortcutContext(Qt::WidgetShortcut);
    ConvResults->addAction(ConvertFrom1);
    Edit1->addSeparator();
    PopupMenu1->addSeparator();
    for (QAction* action : {CopyNumber1, CopyAllLines1, ConvertFrom1}) {
        action->setEnabled(false); // until there are lines to act on
        Edit1->addAction(action);
        PopupMenu1->addAction(action);
    }
}

void TForm1::ConnectFindAndCopyEvents() {
    Wire(FindUnit1, &QAction::triggered, &TForm1::FindUnit1Click);
    Wire(CopyNumber1, &QAction::triggered, &TForm1::CopyNumber1Click);
    Wire(CopyAllLines1, &QAction::triggered, &TForm1::CopyAllLines1Click);
    Wire(ConvertFrom1, &QAction::triggered, &TForm1::ConvertFrom1Click);
    connect(ConvResults, &QListWidget::itemSelectionChanged, this,
            [this] { RunHandler([&] { UpdateCopyCommands(); }); });
    connect(FindUnitBox, &TFindUnitBox::UnitChosen, this, [this](ConvTypeId unit) {
        RunHandler([&] {
            SelectUnit(unit);
            ConvValue->setFocus(Qt::OtherFocusReason);
            ConvValue->lineEdit()->selectAll();
        });
    });
}

void TForm1::FindUnit1Click(QObject*) {
    FindUnitBox->Enter();
}

bool TForm1::ShowsFamily(ConvFamilyId family) const {
    return !catalogue_ || MoreFamilies1->isChecked() || !catalogue_->IsMoreFamily(family);
}

void TForm1::FillFamilyTabs() {
    std::vector<std::pair<QString, int>> tabs;
    for (const auto& family : SortedFamilies(registry_)) {
        if (ShowsFamily(family.FamilyId)) {
            tabs.emplace_back(QString::fromStdString(family.Description), family.FamilyId);
        }
    }
    ConvFamilies->TabBar()->SetTabs(tabs, 0);
}

void TForm1::MoreFamilies1Click(QObject*) {
    SetMoreFamilies(MoreFamilies1->isChecked());
}

void TForm1::SetMoreFamilies(bool on) {
    if (!catalogue_) {
        return;
    }
    state_.MoreFamilies = on;
    {
        const QSignalBlocker quiet(MoreFamilies1);
        MoreFamilies1->setChecked(on);
    }
    if (on) {
        catalogue_->AddMoreFamilies();
    }
    // Before the first showing the tabs are still empty: FormShow fills them.
    if (ConvFamilies->TabBar()->Count() == 0) {
        return;
    }
    const int row = ConvTypes->SelectedRow();
    const auto unit =
        row < 0 ? ConvTypeId(0)
                : static_cast<ConvTypeId>(ConvTypes->item(row)->data(Qt::UserRole).toUInt());
    FillFamilyTabs();
    ConvFamiliesChange(ConvFamilies);
    // The unit chosen stays chosen while its tab is there.
    const TConvTypeInfo* info = registry_.TypeInfo(unit);
    if (info && ShowsFamily(info->FamilyId)) {
        SelectUnit(unit);
    }
}

void TForm1::SelectUnit(ConvTypeId unit) {
    const TConvTypeInfo* info = registry_.TypeInfo(unit);
    if (!info) {
        return;
    }
    if (!ShowsFamily(info->FamilyId)) {
        SetMoreFamilies(true);
    }
    TMultiRowTabBar* tabs = ConvFamilies->TabBar();
    for (int tab = 0; tab < tabs->Count(); ++tab) {
        if (tabs->TabData(tab) == info->FamilyId && tab != tabs->TabIndex()) {
            tabs->SetTabIndex(tab);
            ConvFamiliesChange(ConvFamilies);
            break;
        }
    }
    for (int row = 0; row < ConvTypes->count(); ++row) {
        if (ConvTypes->item(row)->data(Qt::UserRole).toUInt() == unit) {
            if (row != ConvTypes->SelectedRow()) {
                {
                    const QSignalBlocker quiet(ConvTypes);
                    ConvTypes->setCurrentRow(row);
                }
                ConvTypesClick(ConvTypes);
            }
            ConvTypes->scrollToItem(ConvTypes->item(row));
            return;
        }
    }
}

void TForm1::RestoreFamilyAndUnit() {
    if (!restoredPlace_) {
        return;
    }
    const auto [family, unit] = *restoredPlace_;
    restoredPlace_.reset();
    TMultiRowTabBar* tabs = ConvFamilies->TabBar();
    for (int tab = 0; tab < tabs->Count(); ++tab) {
        if (!family.empty() && SameText(tabs->TabText(tab).toStdString(), family)) {
            if (tab != tabs->TabIndex()) {
                tabs->SetTabIndex(tab);
                ConvFamiliesChange(ConvFamilies);
            }
            for (int row = 0; row < ConvTypes->count(); ++row) {
                if (!unit.empty() && SameText(ConvTypes->item(row)->text().toStdString(), unit)) {
                    SelectUnit(
                        static_cast<ConvTypeId>(ConvTypes->item(row)->data(Qt::UserRole).toUInt()));
                    return;
                }
            }
            return;
        }
    }
}

} // namespace tv
