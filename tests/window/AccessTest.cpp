// The window as a keyboard-only user and a screen reader see it: selections
// made by every path, the result list reached and used by keys, menu
// mnemonics, the names and roles of the controls, the order of the
// accessibility tree and the event that announces new lines.

#include "WindowTest.h"
#include "window/controls/LinkLabel.h"
#include "window/controls/ListBox.h"
#include "window/controls/MultiRowTabBar.h"
#include "window/controls/TabbedPage.h"
#include "window/controls/UpDown.h"
#include "window/glue/QtDialogs.h"
#include "window/main/AboutB.h"
#include "window/main/Form1.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSizeGrip>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QtGui/private/qguiapplication_p.h>
#include <functional>
#include <map>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace tv {
namespace {

using test::Lines;
using test::ProgramRegistry;

// Tests the converter's main window and about box as keyboard-only and screen-reader users meet
// them, driving them by mouse, keys, code and Qt's accessibility interfaces. Each test gets a
// freshly shown and activated form, usually picks a family tab through ChooseTab, acts, and then
// reads the two lists' rows, focus, clipboard and notes. The Computed spy counts ResultsChanged,
// so a test clears it before an action to learn exactly how many recomputations that action
// caused. TEventSpy must be alive across the change whose accessibility events a test checks,
// because only while it lives is the platform's accessibility on and its handler installed.
QAccessibleInterface* Face(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

class TAccessTest : public test::TWindowTest {
protected:
    // The form must be visible and active before any test runs, because key clicks, focus checks
    // and popup menus depend on an active window.
    TAccessTest() {
        Form.show();
        QApplication::setActiveWindow(&Form);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Form));
    }
    // Closing one popup can leave another active, so the loop asks again after each close and
    // stops only when none is left; a test that fails with a menu open thus leaves no popup in the
    // application.
    ~TAccessTest() override {
        for (QWidget* popup = QApplication::activePopupWidget(); popup;
             popup = QApplication::activePopupWidget()) {
            popup->close();
        }
    }

    TMultiRowTabBar* Tabs() const { return Form.ConvFamilies->TabBar(); }
    // Every tab whose caption matches is selected through the user path, so the form reacts as it
    // does to a click; an unknown caption selects nothing and the test goes on with the current
    // family.
    void ChooseTab(const QString& caption) {
        for (int i = 0; i < Tabs()->Count(); ++i) {
            if (Tabs()->TabText(i) == caption) {
                Tabs()->SelectByUser(i);
            }
        }
    }
    QWidget* Focus() const { return QApplication::focusWidget(); }
    bool ValueBoxHasFocus() const { return Form.ConvValue->lineEdit()->hasFocus(); }
    static QClipboard* Clipboard() { return QGuiApplication::clipboard(); }

    // Members are built in declaration order, so the spy below connects to a fully constructed
    // form and computations made while building it are not counted.
    TForm1 Form{ProgramRegistry()};
    QSignalSpy Computed{&Form, &TForm1::ResultsChanged};
};

// However a unit is selected, the lines are computed for it: its own line
// reads "1 <unit>" at its row, it is the result list's current line, and a
// click on the unit now selected changes nothing.
TEST_F(TAccessTest, AUnitSelectedByEveryPathGivesItsLines) {
    // Pairs a label, used in the failure trace, with one way of selecting a row of a list.
    struct TPath {
        const char* Name;
        std::function<void(TListBox*, int)> Select;
    };
    const TPath paths[] = {
        {"mouse",
         [](TListBox* list, int row) {
             list->scrollToItem(list->item(row));
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                               list->visualItemRect(list->item(row)).center());
         }},
        {"keyboard", // one line down from the last path's unit
         [](TListBox* list, int) {
             // The key ignores the requested row and moves one line down from the current row,
             // which is the row the previous path left selected.
             list->setFocus();
             QTest::keyClick(list, Qt::Key_Down);
         }},
        {"accessible table: select row",
         [](TListBox* list, int row) { Face(list)->tableInterface()->selectRow(row); }},
        {"accessible cell: toggle",
         [](TListBox* list, int row) {
             Face(list)->child(row)->actionInterface()->doAction(
                 QAccessibleActionInterface::toggleAction());
         }},
        {"code: item selected",
         [](TListBox* list, int row) { list->item(row)->setSelected(true); }},
        {"code: current row", [](TListBox* list, int row) { list->setCurrentRow(row); }},
    };
    ChooseTab("Area");
    const QStringList units = Lines(Form.ConvTypes);
    // Rows start at 1 and each path moves the selection, so every selection is a real change that
    // must cause exactly one computation.
    int row = 1;
    for (const auto& path : paths) {
        SCOPED_TRACE(path.Name);
        const bool byKey = std::string(path.Name) == "keyboard";
        // With 16 units, for example, the paths select rows 4, 5, 8, 11, 14 and then (14 + 3) % 16
        // = 1; the keyboard row is not wrapped, so the row before it must not be the last.
        row = byKey ? row + 1 : (row + 3) % static_cast<int>(units.size());
        Computed.clear();
        path.Select(Form.ConvTypes, row);
        EXPECT_EQ(Form.ConvTypes->SelectedRow(), row);
        EXPECT_EQ(Form.ConvTypes->selectedItems().size(), 1);
        EXPECT_EQ(Computed.count(), 1);
        // Each unit's own line shows one of that unit, which proves the lines were computed for
        // the unit just selected.
        EXPECT_EQ(Form.ConvResults->item(row)->text(), "1 " + units[row]);
        EXPECT_EQ(Form.ConvResults->currentRow(), row);
        EXPECT_FALSE(Lines(Form.ConvResults).contains("No base type"));

        // A click on the row that is already selected must not recompute, change the lines or drop
        // the selection.
        Computed.clear();
        const QStringList before = Lines(Form.ConvResults);
        QTest::mouseClick(Form.ConvTypes->viewport(), Qt::LeftButton, {},
                          Form.ConvTypes->visualItemRect(Form.ConvTypes->item(row)).center());
        EXPECT_EQ(Computed.count(), 0);
        EXPECT_EQ(Lines(Form.ConvResults), before);
        EXPECT_EQ(Form.ConvTypes->SelectedRow(), row);
    }
}

// Clearing through the accessibility interface or Ctrl+click leaves the
// selection where it was.
TEST_F(TAccessTest, NoPathEmptiesTheUnitSelection) {
    // Every attempt below tries to leave no unit selected; the row must stay 3 and its line must
    // still show one of the unit in row 3.
    QAccessibleTableInterface* table = Face(Form.ConvTypes)->tableInterface();
    table->selectRow(3);
    ASSERT_EQ(Form.ConvTypes->SelectedRow(), 3);
    table->unselectRow(3);
    Form.ConvTypes->clearSelection();
    QTest::mouseClick(Form.ConvTypes->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      Form.ConvTypes->visualItemRect(Form.ConvTypes->item(3)).center());
    EXPECT_EQ(Form.ConvTypes->SelectedRow(), 3);
    EXPECT_EQ(Form.ConvResults->item(3)->text(), "1 " + Form.ConvTypes->item(3)->text());
}

// A result line selected by each path is the one Copy copies.
TEST_F(TAccessTest, AResultLineSelectedByEveryPathIsTheOneCopied) {
    struct TPath {
        const char* Name;
        std::function<void(TListBox*, int)> Select;
    };
    const TPath paths[] = {
        {"left click",
         [](TListBox* list, int row) {
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                               list->visualItemRect(list->item(row)).center());
         }},
        {"right click",
         [](TListBox* list, int row) {
             QTest::mouseClick(list->viewport(), Qt::RightButton, {},
                               list->visualItemRect(list->item(row)).center());
         }},
        {"accessible table: select row",
         [](TListBox* list, int row) { Face(list)->tableInterface()->selectRow(row); }},
        {"code", [](TListBox* list, int row) { list->item(row)->setSelected(true); }},
    };
    // Rows 2, 4, 6 and 8: each path selects a different line, so a selection left by the previous
    // path cannot make the check pass.
    int row = 0;
    for (const auto& path : paths) {
        SCOPED_TRACE(path.Name);
        row += 2;
        path.Select(Form.ConvResults, row);
        EXPECT_EQ(Form.ConvResults->SelectedRow(), row);
        // The value box takes the focus before the toolbar click, so Copy must use the result
        // list's selection even when that list is not focused.
        Form.ConvValue->setFocus();
        // A known clipboard text makes a Copy that copies nothing fail instead of matching what an
        // earlier path left.
        Clipboard()->setText("before");
        QTest::mouseClick(Form.tbCopy, Qt::LeftButton);
        EXPECT_EQ(Clipboard()->text(), Form.ConvResults->item(row)->text());
    }
}

// The list is not in the Tab cycle: Alt+R or Edit > Go to Results lead in,
// the keys move, copy and collect, Escape leads back to the value box.
TEST_F(TAccessTest, TheResultListIsReachedAndUsedByKeysAlone) {
    ChooseTab("Volume"); // more lines than the list shows
    ASSERT_GT(Form.ConvResults->count(), 30);
    EXPECT_EQ(Form.ResultsLabel->text(), "&Results");
    EXPECT_EQ(Form.ResultsLabel->buddy(), Form.ConvResults);
    EXPECT_EQ(Form.GoToResults1->shortcut(), QKeySequence("Alt+R"));
    // The result list reached through its plain list type, as the key handling sees it.
    QListWidget* results = Form.ConvResults;
    // Index of the last line, where End must land.
    const int last = results->count() - 1;

    Form.ConvValue->setFocus();
    // The key goes to the focused value box; Alt+R works through the label's mnemonic and its
    // buddy, the result list.
    QTest::keyClick(Focus(), Qt::Key_R, Qt::AltModifier);
    ASSERT_TRUE(results->hasFocus());
    EXPECT_EQ(Form.ConvResults->SelectedRow(), 0); // the selected unit's line
    QTest::keyClick(results, Qt::Key_End);
    EXPECT_EQ(Form.ConvResults->SelectedRow(), last);
    // The last line must not only be selected but scrolled into view.
    EXPECT_TRUE(results->viewport()->rect().contains(
        results->visualItemRect(results->item(last)).center()));
    QTest::keyClick(results, Qt::Key_Home);
    QTest::keyClick(results, Qt::Key_PageDown);
    EXPECT_GT(Form.ConvResults->SelectedRow(), 5);
    QTest::keyClick(results, Qt::Key_PageUp);
    QTest::keyClick(results, Qt::Key_Down);
    QTest::keyClick(results, Qt::Key_Down);
    ASSERT_EQ(Form.ConvResults->SelectedRow(), 2);

    Clipboard()->setText("before");
    QTest::keyClick(results, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard()->text(), results->item(2)->text());
    QTest::keyClick(results, Qt::Key_Return);
    QTest::keyClick(results, Qt::Key_Down);
    QTest::keyClick(results, Qt::Key_Enter);
    EXPECT_EQ(Form.Memo1->toPlainText(),
              results->item(2)->text() + "\n" + results->item(3)->text() + "\n");

    QTest::keyClick(results, Qt::Key_Escape);
    EXPECT_TRUE(ValueBoxHasFocus());
    Form.GoToResults1->trigger();
    EXPECT_TRUE(results->hasFocus());
    // Coming back by the menu command keeps the line left selected before Escape.
    EXPECT_EQ(Form.ConvResults->SelectedRow(), 3);

    // The context-menu key, as the system delivers it, opens the list's menu.
    const QPoint line = results->visualItemRect(results->item(3)).center();
    // A keyboard-reason context-menu event is built by hand, as the system sends it for the menu
    // key, and is sent straight to the list.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, line, results->mapToGlobal(line));
    QApplication::sendEvent(results, &menuKey);
    // The menu may appear only after the event loop runs, hence the wait of up to two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Form.PopupMenu1->isVisible(); }, 2000));
    EXPECT_TRUE(Form.mniCopy->isEnabled());
    Form.PopupMenu1->close();
    QTest::keyClick(results, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Form.PopupMenu1->isVisible(); }, 2000));
    Form.PopupMenu1->close();
}

TEST_F(TAccessTest, ARightClickSelectsTheLineBeforeTheMenuOpens) {
    QListWidget* results = Form.ConvResults;
    const QPoint place = results->visualItemRect(results->item(4)).center();
    QTest::mouseClick(results->viewport(), Qt::RightButton, {}, place);
    EXPECT_EQ(Form.ConvResults->SelectedRow(), 4);
    // The menu request is emitted directly at the clicked point; the menu must then be visible at
    // once with Copy enabled, since a line is selected.
    emit results->customContextMenuRequested(place);
    EXPECT_TRUE(Form.PopupMenu1->isVisible());
    EXPECT_TRUE(Form.mniCopy->isEnabled());
    Form.PopupMenu1->close();
}

// Alt+letters open menus or do nothing; none of them types into the value box.
TEST_F(TAccessTest, MnemonicsNeverTypeIntoTheValueBox) {
    struct TCase {
        Qt::Key Key;
        QMenu* Opens; // nullptr: nothing opens
    };
    const TCase cases[] = {{Qt::Key_F, Form.File1}, {Qt::Key_E, Form.Edit1},
                           {Qt::Key_H, Form.Help1}, {Qt::Key_Z, nullptr},
                           {Qt::Key_5, nullptr},    {Qt::Key_Period, nullptr}};
    // Each case starts from the value box, so a mnemonic that typed its letter would change the
    // value from 1 or start a computation.
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.Key).toString().toStdString());
        Form.ConvValue->setFocus();
        Computed.clear();
        QTest::keyClick(Form.ConvValue->lineEdit(), c.Key, Qt::AltModifier);
        EXPECT_EQ(Form.ConvValue->currentText(), "1");
        EXPECT_EQ(Computed.count(), 0);
        if (c.Opens) {
            // Only the keys with a menu mnemonic must open their menu; the others must leave the
            // value and the lines alone.
            EXPECT_TRUE(QTest::qWaitFor([&] { return c.Opens->isVisible(); }, 2000));
            c.Opens->close();
        }
    }
    EXPECT_EQ(Form.File1->title(), "&File");
    EXPECT_EQ(Form.Edit1->title(), "&Edit");
    EXPECT_EQ(Form.Help1->title(), "&Help");
}

TEST_F(TAccessTest, F10OpensTheMenuBarAndTheEditMenuShowsItsKeysWithoutTakingThem) {
    Form.ConvValue->setFocus();
    // F10 pressed in the value box must open the menu bar's first menu.
    QTest::keyClick(Form.ConvValue->lineEdit(), Qt::Key_F10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Form.File1->isVisible(); }, 2000));
    Form.File1->close();

    EXPECT_EQ(Form.Cut1->shortcut(), QKeySequence(QKeySequence::Cut));
    EXPECT_EQ(Form.Copy1->shortcut(), QKeySequence(QKeySequence::Copy));
    EXPECT_EQ(Form.Paste1->shortcut(), QKeySequence(QKeySequence::Paste));
    // The keys stay with the control that has the focus.
    Form.ConvValue->setEditText("12");
    // The value text is selected so Ctrl+C has something to copy from the line edit itself.
    Form.ConvValue->lineEdit()->selectAll();
    QTest::keyClick(Form.ConvValue->lineEdit(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard()->text(), "12");
    Form.Memo1->setFocus();
    QTest::keyClick(Form.Memo1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Form.Memo1->toPlainText(), "12");
    // The paste went to the notes only; the value box still holds what was copied.
    EXPECT_EQ(Form.ConvValue->currentText(), "12");
}

// Every control, by name and role as a screen reader finds it.
TEST_F(TAccessTest, EveryControlHasANameAndARole) {
    struct TControl {
        QObject* Object;
        QString Name;
        QAccessible::Role Role;
    };
    QSplitter* splitter1 = Form.Splitter1;
    QSplitter* splitter2 = Form.Splitter2;
    // One entry per control: the object, the name a screen reader must read and the role it must
    // report.
    const TControl controls[] = {
        {Form.MainMenu1, "Menu bar", QAccessible::MenuBar},
        {Form.ToolBar, "Tool bar", QAccessible::ToolBar},
        {Form.tbOpen, "Open", QAccessible::ButtonMenu},
        {Form.ToolBar->findChild<QToolButton*>("qt_toolbar_ext_button"), "More tool bar buttons",
         QAccessible::CheckBox},
        {Form.StatusBar1, "Status bar", QAccessible::StatusBar},
        {Form.StatusBar1->findChild<QLabel*>("StatusBar1Panel"), "Status", QAccessible::StaticText},
        {Form.StatusBar1->findChild<QSizeGrip*>(), "Size grip", QAccessible::Grip},
        {Tabs(), "Families", QAccessible::PageTabList},
        {Form.ConvValue, "Value", QAccessible::ComboBox},
        {Form.ConvValue->lineEdit(), "Value", QAccessible::EditableText},
        {Form.ConvValueIncDec, "Step value", QAccessible::SpinBox},
        {Form.CheckBox1, "Format result", QAccessible::CheckBox},
        {Form.ComboBox1, "Thousand Separator", QAccessible::ComboBox},
        {Form.ComboBox2, "Decimal Separator", QAccessible::ComboBox},
        {Form.ComboBox3, "Digits after decimal point", QAccessible::ComboBox},
        {Form.UnitsLabel, "Units", QAccessible::StaticText},
        {Form.ConvTypes, "Units", QAccessible::List},
        {Form.ResultsLabel, "Results", QAccessible::StaticText},
        {Form.ConvResults, "Results", QAccessible::List},
        {splitter2->handle(1), "Units splitter", QAccessible::Separator},
        {splitter1->handle(1), "Notes splitter", QAccessible::Separator},
        {Form.Memo1, "Notes", QAccessible::EditableText},
        {Form.Memo1->verticalScrollBar(), "Notes vertical scroll bar", QAccessible::ScrollBar},
        {Form.ConvResults->verticalScrollBar(), "Results vertical scroll bar",
         QAccessible::ScrollBar},
        {Form.File1, "File", QAccessible::PopupMenu},
        {Form.PopupMenu1, "Result line", QAccessible::PopupMenu},
    };
    for (const auto& c : controls) {
        // findChild can return null, so the lookup is checked before its interface is used.
        ASSERT_NE(c.Object, nullptr) << c.Name.toStdString();
        SCOPED_TRACE(c.Object->objectName().toStdString() + " " + c.Name.toStdString());
        QAccessibleInterface* face = Face(c.Object);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->text(QAccessible::Name), c.Name);
        EXPECT_EQ(face->role(), c.Role);
    }
    // Every widget of the window that is shown has a name, but for plain
    // containers and separators.
    for (QWidget* widget : Form.findChildren<QWidget*>()) {
        QAccessibleInterface* face = Face(widget);
        // Hidden widgets, separate windows, objects with no interface, and client areas,
        // separators and list items are not checked for a name.
        if (!widget->isVisibleTo(&Form) || widget->isWindow() || !face ||
            face->role() == QAccessible::Client || face->role() == QAccessible::Separator ||
            face->role() == QAccessible::ListItem) {
            continue;
        }
        EXPECT_FALSE(face->text(QAccessible::Name).isEmpty())
            << widget->metaObject()->className() << " " << widget->objectName().toStdString();
    }
}

TEST_F(TAccessTest, TheValueBoxIsCalledValueWhateverItHolds) {
    QAccessibleInterface* box = Face(Form.ConvValue);
    // The empty text is included: the name must stay Value while the reported value follows the
    // text, even when empty.
    for (const QString text : {"1", "", "12345", "abc"}) {
        SCOPED_TRACE(text.toStdString());
        Form.ConvValue->setEditText(text);
        EXPECT_EQ(box->text(QAccessible::Name), "Value");
        EXPECT_EQ(box->text(QAccessible::Value), text);
        EXPECT_EQ(Face(Form.ConvValue->lineEdit())->text(QAccessible::Name), "Value");
    }
    EXPECT_TRUE(box->state().editable);
    EXPECT_TRUE(box->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::showMenuAction()));
}

TEST_F(TAccessTest, TheUpDownHasAValueAndStepsByItsActions) {
    // The up-down's value interface reports the range -32000 to 32000 and follows the text of the
    // value box.
    QAccessibleInterface* upDown = Face(Form.ConvValueIncDec);
    QAccessibleValueInterface* value = upDown->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 1);
    EXPECT_EQ(value->minimumValue().toInt(), -32000);
    EXPECT_EQ(value->maximumValue().toInt(), 32000);
    Form.ConvValue->setEditText("41");
    EXPECT_EQ(value->currentValue().toInt(), 41);
    QAccessibleActionInterface* actions = upDown->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->actionNames(), QStringList({QAccessibleActionInterface::increaseAction(),
                                                   QAccessibleActionInterface::decreaseAction()}));
    // Each action steps by one: 41 becomes 42, then two decreases give 40.
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(Form.ConvValue->currentText(), "42");
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(Form.ConvValue->currentText(), "40");
    EXPECT_EQ(value->currentValue().toInt(), 40);
}

// The tree lists the parts as they stand, top to bottom, left to right.
TEST_F(TAccessTest, TheAccessibilityTreeFollowsTheScreen) {
    // Returns, for each part, its index among the parent's accessible children; a part that is no
    // child gives -1, so any misplaced part fails the comparison.
    const auto order = [](QObject* parent, std::vector<QObject*> parts) {
        QAccessibleInterface* face = Face(parent);
        std::vector<int> indexes;
        for (QObject* part : parts) {
            indexes.push_back(face->indexOfChild(Face(part)));
        }
        return indexes;
    };
    // A splitter's handle 1 lies between its first and second widget, so the expected order 0, 1,
    // 2 is the on-screen order.
    EXPECT_EQ(order(Form.Splitter1, {Form.Splitter2, Form.Splitter1->handle(1), Form.Memo1}),
              (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(order(Form.Splitter2, {Form.UnitsLabel->parentWidget(), Form.Splitter2->handle(1),
                                     Form.ResultsLabel->parentWidget()}),
              (std::vector<int>{0, 1, 2}));
    QAccessibleInterface* status = Face(Form.StatusBar1);
    EXPECT_EQ(status->child(0)->object()->objectName(), "StatusBar1Panel");
    QAccessibleInterface* tools = Face(Form.ToolBar);
    EXPECT_EQ(tools->child(0)->object(), Form.tbNew);
    // The seventh child of the tool bar must be the Paste button.
    EXPECT_EQ(tools->child(6)->object(), Form.tbPaste);
}

// Collects the accessibility events that Qt hands to the platform. Qt sends
// none unless the platform's accessibility is on, as it is when a screen
// reader runs: the spy switches it on while it lives.
class TEventSpy {
public:
    // A platform without accessibility gives null; Works then reports false and the test that
    // needs events stops there.
    TEventSpy() : platform_(QGuiApplicationPrivate::platformIntegration()->accessibility()) {
        if (platform_) {
            platform_->setActive(true);
        }
        // The handler is a plain function with no context, so it reaches the spy through this
        // static pointer; only one spy may live at a time.
        instance_ = this;
        // The handler in place before is kept and put back when the spy is destroyed.
        previous_ = QAccessible::installUpdateHandler(&TEventSpy::Record);
    }
    ~TEventSpy() {
        QAccessible::installUpdateHandler(previous_);
        if (platform_) {
            platform_->setActive(false);
        }
        instance_ = nullptr;
    }
    TEventSpy(const TEventSpy&) = delete;
    TEventSpy& operator=(const TEventSpy&) = delete;

    // Events arrive only when the platform exists and Qt reports accessibility active.
    bool Works() const { return platform_ && QAccessible::isActive(); }
    // The events from `object`, by type.
    std::vector<QAccessible::Event> From(const QObject* object) const {
        std::vector<QAccessible::Event> types;
        for (const auto& [source, type] : events_) {
            if (source == object) {
                types.push_back(type);
            }
        }
        return types;
    }
    // Gives the child index of the last ObjectCreated event from the object; at throws when none
    // was recorded, so a missing announcement fails the test.
    int CreatedChild(const QObject* object) const { return lastChild_.at(object); }
    void Clear() {
        events_.clear();
        lastChild_.clear();
    }

private:
    // Only the source and the type are kept, plus the child index for ObjectCreated, where a later
    // event replaces an earlier one.
    static void Record(QAccessibleEvent* event) {
        instance_->events_.emplace_back(event->object(), event->type());
        if (event->type() == QAccessible::ObjectCreated) {
            instance_->lastChild_[event->object()] = event->child();
        }
    }

    static inline TEventSpy* instance_ = nullptr;
    QPlatformAccessibility* platform_;
    QAccessible::UpdateHandler previous_ = nullptr;
    std::vector<std::pair<const QObject*, QAccessible::Event>> events_;
    std::map<const QObject*, int> lastChild_;
};

// Each change of the lines is announced by one event naming the selected
// unit's line, not one per line; a new family adds the model reset.
TEST_F(TAccessTest, EachChangeOfTheLinesIsAnnouncedOnce) {
    ChooseTab("Volume");
    TEventSpy events;
    ASSERT_TRUE(events.Works());
    // A unit is selected before the spy is cleared, so choosing row 3 later is a real change.
    Form.ConvTypes->setCurrentRow(7);
    struct TChange {
        const char* Name;
        std::function<void()> Make;
        std::vector<QAccessible::Event> Events;
    };
    const TChange changes[] = {
        {"key typed",
         [&] { QTest::keyClick(Form.ConvValue->lineEdit(), Qt::Key_7); },
         {QAccessible::ObjectCreated}},
        {"option ticked",
         [&] { QTest::mouseClick(Form.CheckBox1, Qt::LeftButton); },
         {QAccessible::ObjectCreated}},
        // The unit's line becomes current without claiming the focus.
        {"unit chosen", [&] { Form.ConvTypes->setCurrentRow(3); }, {QAccessible::ObjectCreated}},
        {"family chosen",
         [&] { ChooseTab("Mass"); },
         {QAccessible::TableModelChanged, QAccessible::ObjectCreated}},
    };
    // The events from the result list must match the expected list exactly, so an extra event per
    // line would fail.
    for (const auto& change : changes) {
        SCOPED_TRACE(change.Name);
        events.Clear();
        change.Make();
        EXPECT_EQ(events.From(Form.ConvResults), change.Events);
        // The announced child is the selected unit's row, so a screen reader names that unit's
        // line.
        EXPECT_EQ(events.CreatedChild(Form.ConvResults), Form.ConvTypes->SelectedRow());
    }
}

// The list keeps its scroll position and the selected unit's line is current
// after every change of the lines.
TEST_F(TAccessTest, EachChangeOfTheLinesKeepsTheViewAndMakesTheUnitsLineCurrent) {
    ChooseTab("Volume");
    ASSERT_EQ(Form.ConvResults->count(), 48);
    Form.ConvResults->scrollToItem(Form.ConvResults->item(40));
    const int scrolled = Form.ConvResults->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    struct TChange {
        const char* Name;
        std::function<void()> Make;
    };
    const TChange changes[] = {
        {"key typed", [&] { QTest::keyClick(Form.ConvValue->lineEdit(), Qt::Key_7); }},
        {"unit chosen", [&] { Form.ConvTypes->setCurrentRow(5); }},
        {"option ticked", [&] { QTest::mouseClick(Form.CheckBox1, Qt::LeftButton); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.Name);
        Computed.clear();
        change.Make();
        ASSERT_EQ(Computed.count(), 1);
        EXPECT_EQ(Form.ConvResults->verticalScrollBar()->value(), scrolled);
        EXPECT_EQ(Form.ConvResults->currentRow(), Form.ConvTypes->SelectedRow());
        // After each change the unit's line is current but no line is selected.
        EXPECT_EQ(Form.ConvResults->SelectedRow(), -1);
        EXPECT_EQ(Face(Form.ConvResults)->child(5)->text(QAccessible::Name),
                  Form.ConvResults->item(5)->text());
    }
    // Another family: other lines, shown from the top.
    ChooseTab("Area");
    EXPECT_EQ(Form.ConvResults->verticalScrollBar()->value(), 0);
    EXPECT_EQ(Form.ConvResults->count(), 16);
    EXPECT_EQ(Face(Form.ConvResults)->childCount(), 16);
    EXPECT_EQ(Face(Form.ConvResults)->child(0)->text(QAccessible::Name),
              Form.ConvResults->item(0)->text());
    EXPECT_EQ(Form.ConvResults->currentRow(), 0);
}

TEST_F(TAccessTest, TheAboutBoxLinkIsALinkThatSaysWhenNoBrowserStarts) {
    TAboutBox1 about;
    QAccessibleInterface* link = Face(about.Label1);
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Name), "https://www.kelbrook.com/tallyvane-pro");
    EXPECT_TRUE(about.Label1->focusPolicy() & Qt::TabFocus);
    // Tab from OK reaches the link, which then draws its focus frame.
    about.show();
    about.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
    // The link's image before it has the focus is kept to prove that focusing it changes how it is
    // drawn.
    const QImage unfocused = about.Label1->grab().toImage();
    ASSERT_TRUE(about.OKButton->hasFocus());
    QTest::keyClick(about.OKButton, Qt::Key_Tab);
    ASSERT_TRUE(about.Label1->hasFocus());
    EXPECT_NE(about.Label1->grab().toImage(), unfocused);
    // The next opening starts on OK again.
    about.hide();
    about.show();
    about.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
    // Reopening starts on OK even though the link had the focus when the box was hidden.
    EXPECT_EQ(about.focusWidget(), about.OKButton);
    about.hide();
    ASSERT_TRUE(
        link->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The offscreen platform starts no browser.
    test::TRecordedDialogs dialogs;
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTest::keyClick(about.Label1, Qt::Key_Return);
    // The press action and the Return key each show one message, two in all, since no browser
    // starts.
    ASSERT_EQ(dialogs.Shown.size(), 2U);
    // A recorded dialog reads kind, title and message separated by bars.
    EXPECT_EQ(dialogs.Shown[0], "Information|" + platform::ApplicationTitle() +
                                    "|No web browser could be started. The web page is at "
                                    "https://www.kelbrook.com/tallyvane-pro");
}

TEST_F(TAccessTest, TheErrorBoxIconIsNamed) {
    TQtDialogs dialogs;
    QString iconName;
    // The handler finds the message box's icon by Qt's object name and reads its accessible name,
    // then accepts the box so Error returns; without the icon the name stays empty and the check
    // fails.
    Modals.Expect([&](QWidget* modal) {
        if (auto* icon = modal->findChild<QLabel*>("qt_msgboxex_icon_label")) {
            iconName = Face(icon)->text(QAccessible::Name);
        }
        static_cast<QDialog*>(modal)->accept();
    });
    dialogs.Error("Tallyvane Pro", "Cannot open clipboard.");
    EXPECT_EQ(iconName, "Stop");
}

} // namespace
} // namespace tv
