// TForm1: the keyboard's ways into every part of the window and what
// assistive technology reads there, beyond what the layout gives.
//
//  - The result list stays out of the Tab cycle. Alt+R (the shortcut of the
//    label "&Results" above it) and Edit > Go to Results move the focus into
//    it, its current line selected when none is. There the arrows, Page Up,
//    Page Down, Home and End move through the lines, Ctrl+C copies the
//    selected line, Enter collects it into the notes pad as a double-click
//    does, the context-menu key (or Shift+F10) opens its menu, and Escape
//    returns to the value box. A right-click selects the line under the
//    pointer before the menu opens.
//  - F10 opens the menu bar at its first menu. An Alt+letter that is no
//    shortcut types nothing into the value box.
//  - The parts that Qt leaves unnamed get names: the value box's edit field,
//    the scroll bars, the size grip, the tool bar's extension button and the
//    panes of the two lists.

#include "window/controls/ListBox.h"
#include "window/controls/TabbedPage.h"
#include "window/main/Form1.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSizeGrip>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace tv {

namespace {

// Drops the text of an Alt+letter that no shortcut took: the edit control
// would type the letter (and the value would turn into 0 for every line).
// AltGr, which types characters on many keyboards, is no Alt here.
class TNoAltLetters : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const auto modifiers = key->modifiers();
            if (modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier) &&
                !key->text().isEmpty()) {
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

void NameScrollBars(QAbstractScrollArea* area, const QString& owner) {
    area->verticalScrollBar()->setAccessibleName(owner + " vertical scroll bar");
    area->horizontalScrollBar()->setAccessibleName(owner + " horizontal scroll bar");
}

} // namespace

void TForm1::BuildAccess() {
    Edit1->addSeparator();
    GoToResults1 = Edit1->addAction("Go to &Results");
    GoToResults1->setObjectName("GoToResults1");
    // The label's Alt+R does the work; the item shows the key and answers it
    // only while the menu is open, so the two never compete for it.
    GoToResults1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_R));
    GoToResults1->setShortcutContext(Qt::WidgetShortcut);

    auto* menuBarKey = new QAction(this);
    menuBarKey->setObjectName("MenuBarKey");
    menuBarKey->setShortcut(QKeySequence(Qt::Key_F10));
    addAction(menuBarKey);
    connect(menuBarKey, &QAction::triggered, this,
            [this] { MainMenu1->setActiveAction(File1->menuAction()); });

    ConvValue->lineEdit()->installEventFilter(new TNoAltLetters(ConvValue));
    ConvResults->SetRightClickSelects(true);

    ConvValue->lineEdit()->setAccessibleName("Value");
    NameScrollBars(Memo1, "Notes");
    NameScrollBars(ConvTypes, "Units");
    NameScrollBars(ConvResults, "Results");
    if (auto* grip = StatusBar1->findChild<QSizeGrip*>()) {
        grip->setAccessibleName("Size grip");
    }
    // Shown only when the window is too narrow for all the buttons.
    if (auto* more = ToolBar->findChild<QToolButton*>("qt_toolbar_ext_button")) {
        more->setAccessibleName("More tool bar buttons");
    }
    for (QMenu* menu : {File1, Edit1, Help1}) {
        menu->setAccessibleName(QString(menu->title()).remove('&'));
    }
    PopupMenu1->setAccessibleName("Result line");
    if (auto* openMenu = ToolBar->findChild<QMenu*>("tbOpenMenu")) {
        openMenu->setAccessibleName("Open menu");
    }
    ConvFamilies->Page()->setAccessibleName("Converter page");
    UnitsLabel->parentWidget()->setAccessibleName("Units pane");
    ResultsLabel->parentWidget()->setAccessibleName("Results pane");
}

void TForm1::ConnectAccessEvents() {
    Wire(GoToResults1, &QAction::triggered, &TForm1::GoToResults1Click);
    Wire(ConvResults, &TListBox::EnterPressed, &TForm1::ConvResultsDblClick);
    for (TListBox* list : {ConvTypes, ConvResults}) {
        connect(list, &TListBox::EscapePressed, this,
                [this] { ConvValue->setFocus(Qt::ShortcutFocusReason); });
    }
}

void TForm1::GoToResults1Click(QObject*) {
    ConvResults->setFocus(Qt::ShortcutFocusReason);
}

} // namespace tv
