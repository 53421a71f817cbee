// The multi-row tab bar on its own: who may raise Change(), rows and their
// places, hot tracking, keys, and what a screen reader sees.

#include "WindowTest.h"
#include "window/controls/MultiRowTabBar.h"
#include "window/controls/TabbedPage.h"

#include <QAccessible>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace tv {
namespace {

// Fixture with eight tabs in a 15-point Arial font. Each tab's data is 100 plus its index, so tab
// 5 carries 105.
class TTabBarTest : public test::TWindowTest {
protected:
    TTabBarTest() {
        Bar.setFont(QFont("Arial", 15));
        for (const char* caption : {"Area", "Bits and Bytes", "Currency", "Distance", "Mass",
                                    "Temperature", "Time", "Volume"}) {
            // Count() is read before the tab is added, so the first tab gets 100 and the last gets
            // 107.
            Bar.AddTab(caption, 100 + Bar.Count());
        }
        // At 2000 pixels wide all eight tabs fit in one row, which the wrapping test checks before
        // narrowing the bar.
        Bar.resize(2000, Bar.HeightForWidth(2000));
        Bar.show();
    }

    // Clicks the middle of the tab's rectangle, the same point a user would click.
    void Click(int index) {
        QTest::mouseClick(&Bar, Qt::LeftButton, {}, Bar.TabRect(index).center());
    }

    TMultiRowTabBar Bar;
    // Declared after Bar so the bar exists when the spy connects. The spy also sees the
    // constructor's AddTab calls, and the tests expect those to raise nothing.
    QSignalSpy Changes{&Bar, &TMultiRowTabBar::Change};
};

TEST_F(TTabBarTest, OnlyAUserChoiceOfAnotherTabRaisesChange) {
    EXPECT_EQ(Bar.TabIndex(), -1);
    // A change made by code, like adding a tab, must leave the spy at zero.
    Bar.SetTabIndex(2);
    Bar.AddTab("Extra", 1);
    EXPECT_EQ(Changes.count(), 0);
    Click(5);
    EXPECT_EQ(Bar.TabIndex(), 5);
    EXPECT_EQ(Bar.TabData(5), 105);
    EXPECT_EQ(Changes.count(), 1);
    // Clicking the tab that is already selected is not a change.
    Click(5);
    EXPECT_EQ(Changes.count(), 1);
    // Clearing drops the selection to -1 without raising Change.
    Bar.Clear();
    EXPECT_EQ(Bar.TabIndex(), -1);
    EXPECT_EQ(Changes.count(), 1);
}

TEST_F(TTabBarTest, SetTabsReplacesTheTabsAndLaysThemOutAsAddingThemDoes) {
    TMultiRowTabBar added;
    added.setFont(Bar.font());
    std::vector<std::pair<QString, int>> tabs;
    for (int i = 0; i < Bar.Count(); ++i) {
        added.AddTab(Bar.TabText(i), Bar.TabData(i));
        tabs.emplace_back(Bar.TabText(i), Bar.TabData(i));
    }
    added.SetTabIndex(6);
    added.resize(Bar.size());
    added.show();
    // Setting one stale tab first means the second call must replace the tabs, not append to them.
    Bar.SetTabs({{"Stale", 1}}, 0);
    Bar.SetTabs(tabs, 6);
    EXPECT_EQ(Changes.count(), 0);
    ASSERT_EQ(Bar.Count(), added.Count());
    EXPECT_EQ(Bar.TabIndex(), 6);
    for (int i = 0; i < Bar.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Bar.TabText(i), added.TabText(i));
        EXPECT_EQ(Bar.TabRect(i), added.TabRect(i));
    }
}

TEST_F(TTabBarTest, KeysMoveTheSelectionWithoutGoingRound) {
    Bar.SetTabIndex(0);
    const std::vector<std::pair<Qt::Key, int>> keys{{Qt::Key_Left, 0},
                                                    {Qt::Key_Right, 1},
                                                    {Qt::Key_End, 7},
                                                    {Qt::Key_Right, 7},
                                                    {Qt::Key_Home, 0}};
    int changes = 0;
    for (const auto& [key, selected] : keys) {
        // QTest::toString returns a buffer allocated with new[], which the unique_ptr frees.
        const std::unique_ptr<char[]> keyName(QTest::toString(key));
        SCOPED_TRACE(keyName.get());
        const int before = Bar.TabIndex();
        QTest::keyClick(&Bar, key);
        // A change is expected only when the key moves the index. Left at 0 and Right at 7 stay
        // put, so the five keys give three changes.
        changes += before != selected ? 1 : 0;
        EXPECT_EQ(Bar.TabIndex(), selected);
        EXPECT_EQ(Changes.count(), changes);
    }
}

TEST_F(TTabBarTest, NarrowBarsWrapIntoFullRowsWithTheSelectedRowAtTheBottom) {
    EXPECT_EQ(Bar.RowCount(), 1);
    // Two fifths of the preferred width forces the eight tabs to wrap into at least three rows.
    const int width = Bar.sizeHint().width() * 2 / 5;
    Bar.resize(width, Bar.HeightForWidth(width));
    ASSERT_GE(Bar.RowCount(), 3);
    EXPECT_EQ(Bar.height(), Bar.RowCount() * Bar.TabRect(0).height());
    for (int i = 0; i < Bar.Count(); ++i) {
        SCOPED_TRACE(i);
        const QRect tab = Bar.TabRect(i);
        EXPECT_GE(tab.left(), 0);
        EXPECT_LE(tab.right(), width - 1);
        // Rows are stretched: each row's last tab ends at the right edge.
        if (i + 1 == Bar.Count() || Bar.TabRect(i + 1).top() != tab.top()) {
            EXPECT_EQ(tab.right(), width - 1);
        }
    }
    // Each click moves the clicked tab's row to the bottom, next to the page. Selecting 7 and then
    // 3 checks that rows reorder more than once.
    for (const int selected : {0, 7, 3}) {
        Click(selected);
        EXPECT_EQ(Bar.TabRect(selected).bottom(), Bar.height() - 1);
    }
}

TEST_F(TTabBarTest, TheTabUnderTheMouseIsHot) {
    QTest::mouseMove(&Bar, Bar.TabRect(3).center());
    EXPECT_EQ(Bar.HotIndex(), 3);
    QTest::mouseMove(&Bar, Bar.TabRect(6).center());
    EXPECT_EQ(Bar.HotIndex(), 6);
    // The Leave event is sent directly, so the hot index clears without moving the pointer off the
    // bar.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&Bar, &leave);
    EXPECT_EQ(Bar.HotIndex(), -1);
    EXPECT_EQ(Bar.cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(TTabBarTest, ScreenReadersSeePageTabsThatCanBePressed) {
    Bar.SetTabIndex(0);
    Bar.setAccessibleName("Families");
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&Bar);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::PageTabList);
    EXPECT_EQ(list->text(QAccessible::Name), "Families");
    ASSERT_EQ(list->childCount(), 8);
    QAccessibleInterface* tab = list->child(5);
    EXPECT_EQ(tab->text(QAccessible::Name), "Temperature");
    EXPECT_EQ(list->indexOfChild(tab), 5);
    EXPECT_FALSE(tab->state().selected);
    QAccessibleActionInterface* action = tab->actionInterface();
    ASSERT_NE(action, nullptr);
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Bar.TabIndex(), 5);
    // The same interface object reports the new state after the press.
    EXPECT_TRUE(tab->state().selected);
    EXPECT_EQ(Changes.count(), 1);
}

// Counts the paint events of one widget.
class TPaintCount : public QObject {
public:
    explicit TPaintCount(QWidget* widget) { widget->installEventFilter(this); }
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Returning false lets the event go on to the widget, so counting never blocks painting.
        Paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// Typing into a box on the page repaints the box, not the frame around the
// page: the page paints the frame's inside itself.
using TTabbedPageTest = test::TWindowTest;

TEST_F(TTabbedPageTest, TypingOnThePageLeavesTheFrameAlone) {
    TTabbedPage tabs;
    tabs.TabBar()->AddTab("Area", 1);
    tabs.TabBar()->SetTabIndex(0);
    auto* box = new QLineEdit(tabs.Page());
    (new QVBoxLayout(tabs.Page()))->addWidget(box);
    tabs.resize(400, 200);
    tabs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
    box->setFocus();
    // Flushes the paints caused by showing and focusing before the counters exist, so only typing
    // is counted.
    QCoreApplication::processEvents();
    // The frame counter watches the outer widget. The page repaints the frame's inside itself, so
    // typing should add none here.
    const TPaintCount frame(&tabs);
    const TPaintCount typed(box);
    QTest::keyClicks(box, "12");
    QCoreApplication::processEvents();
    EXPECT_GT(typed.Paints, 0);
    EXPECT_EQ(frame.Paints, 0);
}

} // namespace
} // namespace tv
