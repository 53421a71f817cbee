// The main window as the user drives it: tabs, unit list, triggers of the
// result list, the value box's width, keyboard order, menus, accessibility.

#include "window/main/Form1.h"

#include "WindowTest.h"
#include "catalogue/Catalogue.h"
#include "results/UnitOrder.h"
#include "window/controls/ListBox.h"
#include "window/controls/MultiRowTabBar.h"
#include "window/controls/TabbedPage.h"
#include "window/controls/UpDown.h"
#include "window/main/AboutB.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

namespace tv {
namespace {

using test::Lines;
using test::ProgramRegistry;

// Clicks the centre of the tab's rectangle on the multi-row bar.
void ClickTab(TMultiRowTabBar* tabs, int index) {
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->TabRect(index).center());
}

// Scrolling first brings the row into view. A row outside the viewport would give a rectangle the
// click misses.
void ClickRow(QListWidget* list, int row) {
    list->scrollToItem(list->item(row));
    const QRect place = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
}

class TForm1Test : public test::TWindowTest {
protected:
    // The registry can be passed in so a derived fixture can supply its own. Form is declared
    // before Computed, so the window exists when the spy connects to it.
    explicit TForm1Test(const TConvRegistry& registry = ProgramRegistry()) : Form(registry) {}

    // Shows the window, makes it active and waits until the platform reports it active, so that
    // keyboard input reaches it.
    void Show() {
        Form.show();
        QApplication::setActiveWindow(&Form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
    }
    TMultiRowTabBar* Tabs() const { return Form.ConvFamilies->TabBar(); }
    // Resizing goes through the platform, which answers in its own time.
    bool WaitForWidth(int width) {
        return QTest::qWaitFor([&] { return Form.frameGeometry().width() == width; }, 2000);
    }

    TForm1 Form;
    // Counts ResultsChanged signals, one for each full computation.
    QSignalSpy Computed{&Form, &TForm1::ResultsChanged};
};

// The icons are read when first drawn, and the style's deferred ones come
// from the style it draws as: each shows the same pixels as the picture read
// at once.
TEST_F(TForm1Test, DeferredIconsShowTheirPictures) {
    // The application's style is a proxy. A separate instance of its base style is created so that
    // the proxy's deferred icons can be compared against what the base draws.
    const auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
    ASSERT_TRUE(style);
    const std::unique_ptr<QStyle> base(QStyleFactory::create(style->baseStyle()->name()));
    ASSERT_TRUE(base);
    const auto pixels = [](const QIcon& icon, int size) { return icon.pixmap(size).toImage(); };
    // The file image is converted to the format the pixmap's image uses, so the two images can
    // compare equal.
    const auto file = [](const char* path) {
        return QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    EXPECT_EQ(pixels(Form.tbNew->icon(), 24), file(":/drawings/images/new.png"));
    EXPECT_EQ(pixels(Form.Open1->icon(), 24), file(":/drawings/images/open.png"));
    EXPECT_EQ(pixels(QApplication::windowIcon(), 32), file(":/drawings/icons/tallyvane-32.png"));
    for (const auto which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
          QStyle::SP_LineEditClearButton}) {
        SCOPED_TRACE(which);
        EXPECT_EQ(pixels(QApplication::style()->standardIcon(which), 16),
                  pixels(base->standardIcon(which), 16));
    }
}

// The choices take their font from the widget they stand on; their drop-down
// lists, built when first shown, take it too.
TEST_F(TForm1Test, TheFormattingChoicesDropDownInTheirOwnFont) {
    // The drop-down view is only checked after showPopup, since it takes its font when first
    // shown. QFontInfo compares the pixel sizes actually used.
    Show();
    for (QComboBox* list : {Form.ComboBox1, Form.ComboBox3}) {
        SCOPED_TRACE(list->objectName().toStdString());
        EXPECT_EQ(list->font().pixelSize(), 12);
        EXPECT_TRUE(list->font().bold());
        list->showPopup();
        EXPECT_EQ(QFontInfo(list->view()->font()).pixelSize(), QFontInfo(list->font()).pixelSize());
        EXPECT_EQ(list->view()->font().bold(), true);
        list->hidePopup();
    }
}

// Eight tabs are sorted by caption, and each tab's data holds the family id matching its caption.
// Showing selects Area and Acres and fills 16 lines; one acre is 40.468564224 ares. Showing runs
// exactly one computation.
TEST_F(TForm1Test, ShowingFillsTheTabsSortedSelectsAreaAndItsFirstUnit) {
    Show();
    QStringList captions;
    for (int i = 0; i < Tabs()->Count(); ++i) {
        captions.append(Tabs()->TabText(i));
        EXPECT_EQ(
            ProgramRegistry().FamilyDescription(static_cast<ConvFamilyId>(Tabs()->TabData(i))),
            Tabs()->TabText(i).toStdString());
    }
    EXPECT_EQ(captions, QStringList({"Area", "Bits and Bytes", "Currency", "Distance", "Mass",
                                     "Temperature", "Time", "Volume"}));
    EXPECT_EQ(Tabs()->TabIndex(), 0);
    EXPECT_EQ(Form.ConvTypes->SelectedRow(), 0);
    EXPECT_EQ(Form.ConvTypes->item(0)->text(), "Acres");
    EXPECT_EQ(Form.ConvResults->count(), 16);
    EXPECT_EQ(Form.ConvResults->item(0)->text(), "1 Acres");
    EXPECT_EQ(Form.ConvResults->item(1)->text(), "40.468564224 Ares");
    EXPECT_EQ(Computed.count(), 1);
}

TEST_F(TForm1Test, EveryTabChangeSelectsTheAlphabeticallyFirstUnit) {
    Show();
    // The mixed order makes each switch come from a different tab. Clicking row 2 before each
    // switch proves that the switch resets the selection to row 0. This assumes every family has
    // at least three units.
    for (const int tab : {7, 3, 1, 6, 0, 5, 2, 4}) {
        SCOPED_TRACE(Tabs()->TabText(tab).toStdString());
        ClickRow(Form.ConvTypes, 2); // another unit first
        ASSERT_EQ(Form.ConvTypes->SelectedRow(), 2);
        Computed.clear();
        ClickTab(Tabs(), tab);
        const auto units =
            SortedUnits(ProgramRegistry(), static_cast<ConvFamilyId>(Tabs()->TabData(tab)));
        EXPECT_EQ(Tabs()->TabIndex(), tab);
        EXPECT_EQ(Form.ConvTypes->count(), static_cast<int>(units.size()));
        EXPECT_EQ(Form.ConvTypes->SelectedRow(), 0);
        EXPECT_EQ(Form.ConvTypes->item(0)->text().toStdString(), units.front().Description);
        EXPECT_EQ(Form.ConvResults->count(), static_cast<int>(units.size()));
        EXPECT_EQ(Computed.count(), 1);
    }
}

// The order shown must equal a stable case-insensitive sort of the same texts. Each row's UserRole
// carries the ConvTypeId whose description is the row's text.
TEST_F(TForm1Test, UnitListCarriesUnitIdsSortedIgnoringCase) {
    Show();
    ClickTab(Tabs(), 7); // Volume: 48 units
    QStringList texts;
    for (int row = 0; row < Form.ConvTypes->count(); ++row) {
        const QListWidgetItem* entry = Form.ConvTypes->item(row);
        texts.append(entry->text());
        const auto id = static_cast<ConvTypeId>(entry->data(Qt::UserRole).toUInt());
        EXPECT_EQ(ProgramRegistry().TypeDescription(id), entry->text().toStdString());
    }
    QStringList sorted = texts;
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(texts, sorted);
}

// Each user action runs the whole computation exactly once; a change made
// by code to a list (as the settings file makes) runs none, a tick does.
TEST_F(TForm1Test, EveryTriggerRecomputesOnce) {
    Show();
    struct TTrigger {
        const char* Name;
        std::function<void()> Act;
        int Runs;
        QString FirstLine; // empty: not looked at
    };
    auto* value = Form.ConvValue;
    // The steps share one window, so each expected line follows from the step before. "5" makes
    // 15, Backspace makes 1, the text is replaced by 2, the preset gives 10, the up-down gives 11
    // and the Up key 12. Ticking the box formats the value; the box set by code still recomputes,
    // but code changes to the choices or the tab do not, and neither does clicking the tab already
    // selected.
    const std::vector<TTrigger> triggers{
        {"key typed", [&] { QTest::keyClick(value, Qt::Key_5); }, 1, "15 Acres"},
        {"backspace", [&] { QTest::keyClick(value, Qt::Key_Backspace); }, 1, "1 Acres"},
        {"text replaced", [&] { value->setEditText("2"); }, 1, "2 Acres"},
        {"preset chosen",
         [&] {
             value->showPopup();
             QTest::keyClick(value->view(), Qt::Key_Down);
             QTest::keyClick(value->view(), Qt::Key_Return);
         },
         1, "10 Acres"},
        {"up-down clicked",
         [&] {
             QTest::mouseClick(Form.ConvValueIncDec, Qt::LeftButton, {},
                               Form.ConvValueIncDec->UpRect().center());
         },
         1, "11 Acres"},
        {"up key in value box", [&] { QTest::keyClick(value, Qt::Key_Up); }, 1, "12 Acres"},
        {"Format result clicked", [&] { QTest::mouseClick(Form.CheckBox1, Qt::LeftButton); }, 1,
         "12.0000000000 Acres"},
        {"Format result set by code", [&] { Form.CheckBox1->setChecked(false); }, 1, "12 Acres"},
        {"unit clicked", [&] { ClickRow(Form.ConvTypes, 1); }, 1, ""},
        {"unit chosen by key", [&] { QTest::keyClick(Form.ConvTypes, Qt::Key_Down); }, 1, ""},
        {"thousands chosen", [&] { QTest::keyClick(Form.ComboBox1, Qt::Key_Down); }, 1, ""},
        {"decimal chosen", [&] { QTest::keyClick(Form.ComboBox2, Qt::Key_Down); }, 1, ""},
        {"digits chosen", [&] { QTest::keyClick(Form.ComboBox3, Qt::Key_Up); }, 1, ""},
        {"tab clicked", [&] { ClickTab(Tabs(), 3); }, 1, ""},
        {"thousands set by code", [&] { Form.ComboBox1->setCurrentIndex(0); }, 0, ""},
        {"digits set by code", [&] { Form.ComboBox3->setCurrentIndex(2); }, 0, ""},
        {"tab set by code", [&] { Tabs()->SetTabIndex(4); }, 0, ""},
        {"selected tab clicked again", [&] { ClickTab(Tabs(), 4); }, 0, ""},
    };
    for (const auto& trigger : triggers) {
        SCOPED_TRACE(trigger.Name);
        Computed.clear();
        trigger.Act();
        EXPECT_EQ(Computed.count(), trigger.Runs);
        if (!trigger.FirstLine.isEmpty()) {
            EXPECT_EQ(Form.ConvResults->item(0)->text(), trigger.FirstLine);
        }
    }
}

TEST_F(TForm1Test, TheResultsFollowTheSelectedUnitAndTheOptions) {
    Show();
    ClickTab(Tabs(), 3); // Distance
    // 1234.5 Miles × 1.609344 = 1986.735168 Kilometers.
    const int miles =
        Form.ConvTypes->row(Form.ConvTypes->findItems("Miles", Qt::MatchExactly).front());
    ClickRow(Form.ConvTypes, miles);
    Form.ConvValue->setEditText("1234.5");
    EXPECT_TRUE(Lines(Form.ConvResults).contains("1986.735168 Kilometers"));
    QTest::mouseClick(Form.CheckBox1, Qt::LeftButton);
    QTest::keyClick(Form.ComboBox1, Qt::Key_Down); // space
    QTest::keyClick(Form.ComboBox2, Qt::Key_Down); // ","
    QTest::keyClick(Form.ComboBox3, Qt::Key_Home); // 1 digit
    // With a space for thousands, ',' for decimals and one digit, the same values read "1 986,7"
    // and "1 234,5".
    EXPECT_TRUE(Lines(Form.ConvResults).contains("1 986,7 Kilometers"));
    EXPECT_TRUE(Lines(Form.ConvResults).contains("1 234,5 Miles"));
}

// A registry of the test's own: a family without units beside one with two.
class TEmptyFamilyTest : public TForm1Test {
protected:
    // Built once and kept in a function-local static, so the window's registry outlives every
    // test. "Empty" sorts before "Length" and so becomes tab 0. 1 foot is 0.3048 Meters.
    struct TTwoFamilies {
        TConvRegistry Registry;
        TTwoFamilies() {
            Registry.AddFamily("Empty");
            const ConvFamilyId length = Registry.AddFamily("Length");
            Registry.AddFactorType(length, "Meters", 1);
            Registry.AddFactorType(length, "feet", 0.3048);
        }
    };
    static const TConvRegistry& Registry() {
        static const TTwoFamilies families;
        return families.Registry;
    }
    // Passes the test's registry up, so Form is built on it instead of the program's registry.
    TEmptyFamilyTest() : TForm1Test(Registry()) {}
};

TEST_F(TEmptyFamilyTest, AFamilyWithoutUnitsShowsNoBaseType) {
    Show();
    EXPECT_EQ(Tabs()->TabText(0), "Empty");
    EXPECT_EQ(Form.ConvTypes->count(), 0);
    EXPECT_EQ(Lines(Form.ConvResults), QStringList({"No base type"}));
    ClickTab(Tabs(), 1);
    // "feet" sorts before "Meters" because the sort ignores case.
    EXPECT_EQ(Lines(Form.ConvTypes), QStringList({"feet", "Meters"}));
    EXPECT_EQ(Lines(Form.ConvResults), QStringList({"1 feet", "0.3048 Meters"}));
    ClickTab(Tabs(), 0);
    EXPECT_EQ(Lines(Form.ConvResults), QStringList({"No base type"}));
}

TEST_F(TForm1Test, TheValueBoxIsTheWindowWidthLessFortyWithTheUpDownAtItsEnd) {
    Show();
    // The width asked for is the outer one, frame included.
    const int frame = Form.frameGeometry().width() - Form.width();
    for (const int width : {600, 1085, 823, 480}) {
        SCOPED_TRACE(width);
        Form.resize(width - frame, 600);
        ASSERT_TRUE(WaitForWidth(width)) << Form.frameGeometry().width();
        // The value box is 40 pixels narrower than the outer window, and the up-down starts at the
        // pixel after its right edge, inside Panel1.
        EXPECT_EQ(Form.ConvValue->width(), width - 40);
        EXPECT_EQ(Form.ConvValueIncDec->x(), Form.ConvValue->geometry().right() + 1);
        EXPECT_LE(Form.ConvValueIncDec->geometry().right(), Form.Panel1->width());
    }
}

// At 1085 pixels the tabs fit in one row and the panel is 100 high. At 450 they wrap to two or
// more rows, the selected tab's row moves to the bottom, next to the page, and the panel grows to
// hold the wrapped choices.
TEST_F(TForm1Test, NarrowWindowsWrapTheTabsAndTheFormattingChoices) {
    Show();
    const int frame = Form.frameGeometry().width() - Form.width();
    Form.resize(1085 - frame, 713);
    ASSERT_TRUE(WaitForWidth(1085));
    EXPECT_EQ(Tabs()->RowCount(), 1);
    EXPECT_EQ(Form.Panel1->height(), 100);
    Form.resize(450 - frame, 713);
    ASSERT_TRUE(WaitForWidth(450));
    EXPECT_GE(Tabs()->RowCount(), 2);
    // The selected tab's row lies on the page, and every choice is inside.
    EXPECT_EQ(Tabs()->TabRect(Tabs()->TabIndex()).bottom(), Tabs()->height() - 1);
    EXPECT_GT(Form.Panel1->height(), 100);
    for (const QWidget* choice : {Form.ComboBox1, Form.ComboBox2, Form.ComboBox3}) {
        EXPECT_LE(choice->geometry().right(), Form.Panel1->width());
        EXPECT_LE(choice->geometry().bottom(), Form.Panel1->height());
    }
}

TEST_F(TForm1Test, TabKeyOrderSkipsTheResultList) {
    Show();
    Tabs()->setFocus();
    const std::vector<QWidget*> order{Form.ConvTypes, Form.CheckBox1, Form.ConvValue,
                                      Form.ComboBox1, Form.ComboBox2, Form.ComboBox3,
                                      Form.Memo1,     Tabs()};
    // Starting from the tabs, each Tab press must reach the next control, and Memo1 leads back to
    // the tabs. ConvResults never takes focus.
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        // The value box's line edit stands for the combo box.
        EXPECT_TRUE(focus == next || focus->parentWidget() == next)
            << "expected " << next->objectName().toStdString() << ", got "
            << focus->objectName().toStdString();
    }
}

// The expectation is set before F1 because the modal About box blocks until Return closes it. The
// window is made active again afterwards so that Ctrl+Q reaches it and closes it.
TEST_F(TForm1Test, F1ShowsTheAboutBoxModallyAndCtrlQCloses) {
    TAboutBox1 about(&Form);
    Form.AttachAboutBox(about);
    Show();
    bool seen = false;
    Modals.Expect([&](QWidget* modal) {
        seen = modal == &about;
        QTest::keyClick(&about, Qt::Key_Return);
    });
    QTest::keyClick(&Form, Qt::Key_F1);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(about.isVisible());
    QApplication::setActiveWindow(&Form);
    QTest::keyClick(&Form, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(Form.isVisible());
}

TEST_F(TForm1Test, MenusCarryTheirShortcuts) {
    // Save As has no shortcut at all.
    const std::vector<std::pair<QAction*, QKeySequence>> items{
        {Form.New1, QKeySequence("Ctrl+N")},   {Form.Open1, QKeySequence("Ctrl+O")},
        {Form.Save1, QKeySequence("Ctrl+S")},  {Form.Saveas1, QKeySequence()},
        {Form.Exit1, QKeySequence("Ctrl+Q")},  {Form.About1, QKeySequence("F1")},
        {Form.mniCopy, QKeySequence("Ctrl+C")}};
    for (const auto& [item, shortcut] : items) {
        SCOPED_TRACE(item->objectName().toStdString());
        EXPECT_EQ(item->shortcut(), shortcut);
    }
}

TEST_F(TForm1Test, ControlsHaveAccessibleNamesAndResultLinesAreListItems) {
    Show();
    const char* const controls[] = {
        "ConvFamiliesTabs", "ConvValue",   "ConvValueIncDec", "CheckBox1", "ComboBox1",
        "ComboBox2",        "ComboBox3",   "Label1",          "Label2",    "Label4",
        "ConvTypes",        "ConvResults", "Memo1",           "tbNew",     "tbOpen",
        "tbSave",           "tbCut",       "tbCopy",          "tbPaste",   "ToolBar",
        "StatusBar1",       "MainMenu1"};
    // Every named control must give a non-empty accessible name.
    for (const char* name : controls) {
        SCOPED_TRACE(name);
        auto* control = Form.findChild<QWidget*>(name);
        ASSERT_NE(control, nullptr);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(face, nullptr);
        EXPECT_FALSE(face->text(QAccessible::Name).isEmpty());
    }
    // The tab bar exposes one PageTab child per family, named by its caption. The result list
    // exposes one ListItem per line.
    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(Tabs());
    ASSERT_EQ(tabs->childCount(), 8);
    EXPECT_EQ(tabs->child(1)->role(), QAccessible::PageTab);
    EXPECT_EQ(tabs->child(1)->text(QAccessible::Name), "Bits and Bytes");

    QAccessibleInterface* results = QAccessible::queryAccessibleInterface(Form.ConvResults);
    ASSERT_EQ(results->childCount(), 16);
    EXPECT_EQ(results->child(0)->role(), QAccessible::ListItem);
    EXPECT_EQ(results->child(0)->text(QAccessible::Name), "1 Acres");
}

} // namespace
} // namespace tv
