// TForm1: the main menu, the tool bar, the status bar and the result list's
// popup menu. The commands of the notes pad (New, Open, Save, Save as, Cut,
// Copy, Paste) are attached by the notes pad module; Exit and About by
// ConnectEvents.

#include "window/controls/ListBox.h"
#include "window/glue/Images.h"
#include "window/main/Form1.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace tv {

namespace {

constexpr int kNoImage = -1;

QAction* AddItem(QMenu* menu, const char* name, const QString& caption, int image,
                 const QKeySequence& shortcut = {}) {
    QAction* item = menu->addAction(ImageList3(image), caption);
    item->setObjectName(name);
    item->setShortcut(shortcut);
    return item;
}

QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    return menu;
}

// A flat button with its caption under its image; as wide as its caption
// needs, 44 pixels high.
QToolButton* AddButton(QToolBar* bar, const char* name, const QString& caption, int image) {
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(caption);
    button->setIcon(ImageList3(image));
    button->setIconSize(bar->iconSize());
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedHeight(44);
    button->setMinimumWidth(44);
    bar->addWidget(button);
    return button;
}

} // namespace

void TForm1::BuildMenus() {
    MainMenu1 = menuBar();
    MainMenu1->setObjectName("MainMenu1");

    // Captions carry mnemonics: Alt+F, Alt+E and Alt+H open the menus.
    File1 = AddMenu(MainMenu1, "File1", "&File");
    New1 = AddItem(File1, "New1", "&New", 0, QKeySequence(Qt::CTRL | Qt::Key_N));
    File1->addSeparator();
    Open1 = AddItem(File1, "Open1", "&Open", 15, QKeySequence(Qt::CTRL | Qt::Key_O));
    File1->addSeparator();
    Save1 = AddItem(File1, "Save1", "&Save", 1, QKeySequence(Qt::CTRL | Qt::Key_S));
    Saveas1 = AddItem(File1, "Saveas1", "Save &as", kNoImage);
    File1->addSeparator();
    Exit1 = AddItem(File1, "Exit1", "E&xit", kNoImage, QKeySequence(Qt::CTRL | Qt::Key_Q));

    Edit1 = AddMenu(MainMenu1, "Edit1", "&Edit");
    Cut1 = AddItem(Edit1, "Cut1", "Cu&t", 2, QKeySequence::Cut);
    Copy1 = AddItem(Edit1, "Copy1", "&Copy", 3, QKeySequence::Copy);
    Paste1 = AddItem(Edit1, "Paste1", "&Paste", 4, QKeySequence::Paste);
    // The menu shows the keys, but they stay with the focused control (the
    // value box's and the notes pad's own, the result list's Ctrl+C): these
    // items answer them only while their menu is open.
    for (QAction* item : {Cut1, Copy1, Paste1}) {
        item->setShortcutContext(Qt::WidgetShortcut);
    }

    // Off by default: the window starts with the eight families.
    View1 = AddMenu(MainMenu1, "View1", "&View");
    MoreFamilies1 = AddItem(View1, "MoreFamilies1", "&More Families", kNoImage);
    MoreFamilies1->setCheckable(true);
    MoreFamilies1->setStatusTip("Speed, Pressure, Energy and further families beside the eight");

    Help1 = AddMenu(MainMenu1, "Help1", "&Help");
    About1 = AddItem(Help1, "About1", "&About", kNoImage, QKeySequence(Qt::Key_F1));
}

void TForm1::BuildToolBar() {
    ToolBar = new QToolBar(this);
    ToolBar->setObjectName("ToolBar");
    ToolBar->setMovable(false);
    ToolBar->setFloatable(false);
    ToolBar->setIconSize(QSize(24, 24));
    addToolBar(Qt::TopToolBarArea, ToolBar);

    tbNew = AddButton(ToolBar, "tbNew", "New", 0);
    tbOpen = AddButton(ToolBar, "tbOpen", "Open", 15);
    // The drop-down arrow of Open offers the File menu's Open once more.
    auto* openMenu = new QMenu(tbOpen);
    openMenu->setObjectName("tbOpenMenu");
    openMenu->addAction(Open1);
    tbOpen->setMenu(openMenu);
    tbOpen->setPopupMode(QToolButton::MenuButtonPopup);
    tbSave = AddButton(ToolBar, "tbSave", "Save", 1);
    ToolBar->addSeparator();
    tbCut = AddButton(ToolBar, "tbCut", "Cut", 2);
    tbCopy = AddButton(ToolBar, "tbCopy", "Copy", 3);
    tbPaste = AddButton(ToolBar, "tbPaste", "Paste", 4);
}

void TForm1::BuildStatusBar() {
    StatusBar1 = statusBar();
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(true);
    auto* panel = new QLabel(StatusBar1);
    panel->setObjectName("StatusBar1Panel");
    panel->setAccessibleName("Status");
    panel->setFixedWidth(50);
    StatusBar1->addWidget(panel);
}

void TForm1::BuildPopupMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    mniCopy = PopupMenu1->addAction("&Copy");
    mniCopy->setObjectName("mniCopy");
    mniCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    mniCopy->setShortcutContext(Qt::WidgetShortcut); // only while the result list has the focus
    ConvResults->addAction(mniCopy);
    ConvResults->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ConvResults, &QWidget::customContextMenuRequested, this, [this](const QPoint& place) {
        PopupMenu1->popup(ConvResults->viewport()->mapToGlobal(place));
    });
}

} // namespace tv
