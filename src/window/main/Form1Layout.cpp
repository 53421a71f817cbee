// TForm1: the controls of the window, their places, fonts, captions, presets
// and item lists, the keyboard order and the accessible names.

#include "results/ResultFormat.h"
#include "window/controls/ListBox.h"
#include "window/controls/MultiRowTabBar.h"
#include "window/controls/TabbedPage.h"
#include "window/controls/UpDown.h"
#include "window/glue/Fonts.h"
#include "window/main/Form1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <array>

namespace tv {

namespace {

// One of the three formatting choices under the value box: its label, its
// drop-down list, and where both stand in the layout.
struct TOptionPlace {
    QLabel* Label;
    QComboBox* List;
    int LabelLeft;
    int ListLeft;
};

constexpr int kOptionListTop = 64;
constexpr int kOptionLabelTop = 68;
constexpr int kOptionListWidth = 81;
constexpr int kOptionRowHeight = 32;
constexpr int kPanelHeight = 100;
constexpr int kPanelLeft = 8;
// The labels above the two lists: one line of the lists' height.
constexpr int kListLabelHeight = 18;

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->adjustSize();
    return label;
}

QComboBox* MakeChoiceList(QWidget* parent, const char* name, const QStringList& entries,
                          int selected) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->addItems(entries);
    list->setCurrentIndex(selected);
    list->resize(kOptionListWidth, list->sizeHint().height());
    return list;
}

// A list under a label that names it and gives its shortcut: the label's
// mnemonic moves the focus into the list.
QWidget* LabelledPane(QLabel*& label, const char* name, const QString& caption, QWidget* list) {
    auto* pane = new QWidget;
    pane->setObjectName(QString(name) + "Pane");
    label = new QLabel(caption, pane);
    label->setObjectName(name);
    label->setBuddy(list);
    label->setContentsMargins(2, 0, 0, 0);
    label->setFixedHeight(kListLabelHeight);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(label);
    column->addWidget(list, 1);
    return pane;
}

QStringList DigitsEntries() {
    QStringList entries;
    for (int digits = kMinDecimals; digits <= kListedDecimals; ++digits) {
        entries.append(QString::number(digits));
    }
    return entries;
}

} // namespace

void TForm1::BuildLayout() {
    setObjectName("Form1");
    setWindowTitle("Tallyvane"); // FormCreate gives it the product's full name
    setFont(SansSerifFont(11));
    move(193, 115);
    resize(1085, 713);
    // Below this the tool bar and the lists have no room left; the tabs and
    // the formatting choices wrap onto further rows long before.
    setMinimumSize(400, 480);
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();

    ConvFamilies = new TTabbedPage(this);
    ConvFamilies->setObjectName("ConvFamilies");
    ConvFamilies->TabBar()->setObjectName("ConvFamiliesTabs");
    ConvFamilies->setFont(ArialFont(15, true));
    setCentralWidget(ConvFamilies);
    BuildPanel();
    BuildBands();
    auto* page = new QVBoxLayout(ConvFamilies->Page());
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(Panel1);
    page->addWidget(Splitter1, 1);

    BuildPopupMenu();
    BuildAccess();
    SetTabOrder();
    SetAccessibleNames();
    BuildFindAndCopy();
    ConvValue->setFocus();
}

void TForm1::BuildPanel() {
    Panel1 = new QWidget(ConvFamilies->Page());
    Panel1->setObjectName("Panel1");
    Panel1->setFixedHeight(kPanelHeight);

    ConvValue = new QComboBox(Panel1);
    ConvValue->setObjectName("ConvValue");
    ConvValue->setEditable(true);
    ConvValue->setInsertPolicy(QComboBox::NoInsert); // Enter adds no entry
    ConvValue->setCompleter(nullptr);                // and typing completes nothing
    ConvValue->addItems({"1", "10", "100", "1000", "10000", "100000", "1000000"});
    ConvValue->setEditText("1");
    ConvValue->setGeometry(0, 0, 889, 26);

    ConvValueIncDec = new TUpDown(Panel1);
    ConvValueIncDec->setObjectName("ConvValueIncDec");
    ConvValueIncDec->setGeometry(889, 0, 15, 26);
    ConvValueIncDec->SetRange(-32000, 32000);
    ConvValueIncDec->SetPosition(1);
    ConvValueIncDec->SetBuddy(ConvValue);

    CheckBox1 = new QCheckBox("Format result", Panel1);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setGeometry(0, 40, 137, 17);

    // The three formatting choices stand on a plain widget of their own that
    // gives them their font: a combo box given a font of its own builds its
    // drop-down list there and then, one that inherits its font when it is
    // made builds it when it first drops down.
    auto* options = new QWidget(Panel1);
    options->setObjectName("Panel1Options");
    options->setFont(ArialFont(12, true));
    Label1 = MakeLabel(options, "Label1", "Thousand Separator");
    ComboBox1 = MakeChoiceList(options, "ComboBox1", {"none", "space"}, 0);
    Label2 = MakeLabel(options, "Label2", "Decimal Separator");
    ComboBox2 = MakeChoiceList(options, "ComboBox2", {".", ","}, 0);
    Label4 = MakeLabel(options, "Label4", "Digits after decimal point");
    ComboBox3 = MakeChoiceList(options, "ComboBox3", DigitsEntries(), 9);
    ComboBox3->setMaxVisibleItems(20);
    Label1->setBuddy(ComboBox1);
    Label2->setBuddy(ComboBox2);
    Label4->setBuddy(ComboBox3);
    PlaceOptions();
    Panel1->installEventFilter(this); // places the choices again on every resize
}

void TForm1::PlaceOptions() {
    // The three choices stand in one row at the places of the layout. When
    // the window is too narrow for the row, the choices that do not fit move
    // to a further row and the panel grows by that row, instead of being cut
    // off at the window's edge.
    const std::array<TOptionPlace, 3> places{{
        {Label1, ComboBox1, 8, 144},
        {Label2, ComboBox2, 248, 368},
        {Label4, ComboBox3, 472, 632},
    }};
    int row = 0;
    int shift = 0;
    for (const auto& place : places) {
        const int right = place.ListLeft + kOptionListWidth - shift;
        if (right > Panel1->width() && place.LabelLeft - shift > kPanelLeft) {
            ++row;
            shift = place.LabelLeft - kPanelLeft;
        }
        // Places on the panel, less the top of the choices' own widget.
        const int rowOffset = row * kOptionRowHeight - kOptionListTop;
        place.Label->move(place.LabelLeft - shift, kOptionLabelTop + rowOffset);
        place.List->move(place.ListLeft - shift, kOptionListTop + rowOffset);
    }
    const int height = kPanelHeight + row * kOptionRowHeight;
    Panel1->setFixedHeight(height);
    Label1->parentWidget()->setGeometry(0, kOptionListTop, Panel1->width(),
                                        height - kOptionListTop);
}

void TForm1::BuildBands() {
    Splitter1 = new QSplitter(Qt::Vertical, ConvFamilies->Page());
    Splitter1->setObjectName("Splitter1");
    Splitter2 = new QSplitter(Qt::Horizontal);
    Splitter2->setObjectName("Splitter2");
    for (QSplitter* splitter : {Splitter1, Splitter2}) {
        splitter->setHandleWidth(5);
        splitter->setChildrenCollapsible(false);
    }

    const QFont listFont = ArialFont(16, false);
    ConvTypes = new TListBox(18);
    ConvTypes->setObjectName("ConvTypes");
    ConvTypes->setFont(listFont);
    ConvResults = new TListBox(18);
    ConvResults->setObjectName("ConvResults");
    ConvResults->setFont(listFont);
    ConvResults->setFocusPolicy(Qt::ClickFocus); // skipped by the Tab key
    Splitter2->addWidget(LabelledPane(UnitsLabel, "UnitsLabel", "&Units", ConvTypes));
    Splitter2->addWidget(LabelledPane(ResultsLabel, "ResultsLabel", "&Results", ConvResults));
    Splitter2->setStretchFactor(0, 0);
    Splitter2->setStretchFactor(1, 1);
    Splitter2->setSizes({241, 800});

    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName("Memo1");
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setTabChangesFocus(true);
    Splitter1->addWidget(Splitter2);
    Splitter1->addWidget(Memo1);
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    Splitter1->setSizes({300, 192});
}

void TForm1::SetTabOrder() {
    const std::array<QWidget*, 8> order{ConvFamilies->TabBar(),
                                        ConvTypes,
                                        CheckBox1,
                                        ConvValue,
                                        ComboBox1,
                                        ComboBox2,
                                        ComboBox3,
                                        Memo1};
    for (std::size_t i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

void TForm1::SetAccessibleNames() {
    ConvFamilies->setAccessibleName("Converter");
    ConvFamilies->TabBar()->setAccessibleName("Families");
    Panel1->setAccessibleName("Value and format");
    ConvValue->setAccessibleName("Value");
    ConvValueIncDec->setAccessibleName("Step value");
    ConvValueIncDec->setAccessibleDescription("Adds or subtracts one; the Up and Down keys in the "
                                              "value box do the same");
    CheckBox1->setAccessibleName(CheckBox1->text());
    ComboBox1->setAccessibleName(Label1->text());
    ComboBox2->setAccessibleName(Label2->text());
    ComboBox3->setAccessibleName(Label4->text());
    ConvTypes->setAccessibleName("Units");
    ConvResults->setAccessibleName("Results");
    Memo1->setAccessibleName("Notes");
    Splitter1->setAccessibleName("Results and notes");
    Splitter1->handle(1)->setAccessibleName("Notes splitter");
    Splitter2->setAccessibleName("Units and results");
    Splitter2->handle(1)->setAccessibleName("Units splitter");
    MainMenu1->setAccessibleName("Menu bar");
    ToolBar->setAccessibleName("Tool bar");
    StatusBar1->setAccessibleName("Status bar");
}

} // namespace tv
