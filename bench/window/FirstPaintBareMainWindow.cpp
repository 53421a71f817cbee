// A second floor for the program's start: a bare QMainWindow with the same
// widgets as the main window, built from Qt's own classes with their default
// fonts and no pictures: menu bar with the same menus and shortcuts, tool bar
// with six text buttons, status bar, an 8-tab bar, the value combo box, the
// check box, three labelled drop-down lists, two lists in a splitter above a
// plain-text edit. It ends after its first paint. What the program adds to
// it is its own: catalogue, fonts, images, the multi-row tab bar, the up-down
// control, the about box and the first result list.

#include "FirstPaint.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

void AddMenus(QMenuBar* bar) {
    QMenu* file = bar->addMenu("File");
    file->addAction("New")->setShortcut(QKeySequence("Ctrl+N"));
    file->addSeparator();
    file->addAction("Open")->setShortcut(QKeySequence("Ctrl+O"));
    file->addSeparator();
    file->addAction("Save")->setShortcut(QKeySequence("Ctrl+S"));
    file->addAction("Save as");
    file->addSeparator();
    file->addAction("Exit")->setShortcut(QKeySequence("Ctrl+Q"));
    QMenu* edit = bar->addMenu("Edit");
    for (const char* item : {"Cut", "Copy", "Paste"}) {
        edit->addAction(item);
    }
    bar->addMenu("Help")->addAction("About")->setShortcut(QKeySequence("F1"));
}

QWidget* MakePanel() {
    auto* panel = new QWidget;
    auto* rows = new QVBoxLayout(panel);
    auto* value = new QComboBox;
    value->setEditable(true);
    value->addItems({"1", "10", "100", "1000", "10000", "100000", "1000000"});
    rows->addWidget(value);
    rows->addWidget(new QCheckBox("Format result"));
    auto* options = new QHBoxLayout;
    const std::pair<const char*, QStringList> choices[] = {
        {"Thousand Separator", {"none", "space"}},
        {"Decimal Separator", {".", ","}},
        {"Digits after decimal point",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16",
          "17"}}};
    for (const auto& [caption, entries] : choices) {
        options->addWidget(new QLabel(caption));
        auto* list = new QComboBox;
        list->addItems(entries);
        options->addWidget(list);
    }
    options->addStretch();
    rows->addLayout(options);
    return panel;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    AddMenus(window.menuBar());
    QToolBar* tools = window.addToolBar("Tool bar");
    tools->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    for (const char* caption : {"New", "Open", "Save", "Cut", "Copy", "Paste"}) {
        tools->addAction(caption);
    }
    window.statusBar()->addWidget(new QLabel);

    auto* central = new QWidget;
    auto* column = new QVBoxLayout(central);
    auto* tabs = new QTabBar;
    for (const char* caption : {"Area", "Bits and Bytes", "Currency", "Distance", "Mass",
                                "Temperature", "Time", "Volume"}) {
        tabs->addTab(caption);
    }
    column->addWidget(tabs);
    column->addWidget(MakePanel());
    auto* bands = new QSplitter(Qt::Vertical);
    auto* lists = new QSplitter(Qt::Horizontal);
    for (const char* stem : {"Unit", "1 Unit"}) {
        auto* list = new QListWidget;
        for (int row = 0; row < 16; ++row) {
            list->addItem(QString("%1 %2").arg(stem).arg(row));
        }
        lists->addWidget(list);
    }
    bands->addWidget(lists);
    bands->addWidget(new QPlainTextEdit);
    column->addWidget(bands, 1);
    window.setCentralWidget(central);
    window.resize(1085, 713);
    TQuitAfterFirstPaint quit(&window);
    window.show();
    return QApplication::exec();
}
