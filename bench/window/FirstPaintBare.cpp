// The floor for the program's start: a bare Qt 6 Widgets window of the same
// size holding the same kinds of widgets (an 8-tab bar, an editable combo
// box, two 48-row lists, a plain-text edit), ending after its first paint.

#include "FirstPaint.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* tabs = new QTabBar;
    for (const char* caption : {"Area", "Bits and Bytes", "Currency", "Distance", "Mass",
                                "Temperature", "Time", "Volume"}) {
        tabs->addTab(caption);
    }
    column->addWidget(tabs);
    auto* value = new QComboBox;
    value->setEditable(true);
    value->addItems({"1", "10", "100", "1000", "10000", "100000", "1000000"});
    column->addWidget(value);
    auto* lists = new QHBoxLayout;
    for (const char* stem : {"Unit", "1 Unit"}) {
        auto* list = new QListWidget;
        for (int row = 0; row < 48; ++row) {
            list->addItem(QString("%1 %2").arg(stem).arg(row));
        }
        lists->addWidget(list);
    }
    column->addLayout(lists, 1);
    column->addWidget(new QPlainTextEdit);
    window.resize(1085, 713);
    TQuitAfterFirstPaint quit(&window);
    window.show();
    return QApplication::exec();
}
