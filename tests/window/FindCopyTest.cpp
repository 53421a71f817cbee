// Find unit, Copy Number, Copy All Lines, Convert From This Unit, and the
// family and unit kept between runs, as the user drives them.

#include "WindowTest.h"
#include "window/controls/FindUnitBox.h"
#include "window/controls/ListBox.h"
#include "window/controls/MultiRowTabBar.h"
#include "window/controls/TabbedPage.h"
#include "window/main/Form1.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSet>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

namespace tv {
namespace {

using test::ProgramRegistry;

// Fixture that drives a real main window through simulated mouse and keyboard input. Start assigns
// a new window to Form, which destroys any window made before it, so a test can restart the
// program several times.
class TFindCopyTest : public test::TWindowTest {
protected:
    TForm1& Start() {
        Form = std::make_unique<TForm1>(ProgramRegistry());
        EXPECT_TRUE(test::ShowActive(Form.get()));
        return *Form;
    }
    // The caption of the selected family tab.
    QString Tab() const {
        const TMultiRowTabBar* tabs = Form->ConvFamilies->TabBar();
        return tabs->TabText(tabs->TabIndex());
    }
    // The text of the selected unit, or an empty string when no row is selected.
    QString Unit() const {
        const int row = Form->ConvTypes->SelectedRow();
        return row < 0 ? QString() : Form->ConvTypes->item(row)->text();
    }
    // The text of one result line.
    QString Line(int row) const { return Form->ConvResults->item(row)->text(); }
    // Finds a row whose whole text equals the argument (a unit entry or the failure line), or a
    // result line ending in a space followed by the unit. The leading space keeps "Meters" from
    // matching "4 Kilometers". Returns -1 when no row matches, and the first match wins.
    int RowOf(const QListWidget* list, const QString& prefixOrUnit) const {
        for (int row = 0; row < list->count(); ++row) {
            const QString text = list->item(row)->text();
            if (text == prefixOrUnit || text.endsWith(" " + prefixOrUnit)) {
                return row;
            }
        }
        return -1;
    }
    // Clicks the middle of the line's rectangle so the selection goes through the list's mouse
    // handling, as the user's would. Fails the test when the line is absent.
    void SelectLine(const QString& unit) {
        const int row = RowOf(Form->ConvResults, unit);
        ASSERT_GE(row, 0) << unit.toStdString();
        const QRect place = Form->ConvResults->visualItemRect(Form->ConvResults->item(row));
        QTest::mouseClick(Form->ConvResults->viewport(), Qt::LeftButton, {}, place.center());
    }
    // Selecting all first makes the typed text replace the previous value instead of adding to it.
    void TypeValue(const QString& text) {
        Form->ConvValue->setFocus();
        Form->ConvValue->lineEdit()->selectAll();
        QTest::keyClicks(Form->ConvValue->lineEdit(), text);
    }
    static QString Clipboard() { return QGuiApplication::clipboard()->text(); }
    // Writes the settings file in the test home, where the next Start reads it.
    void WriteSettings(const std::string& text) {
        Home.Write("config/Tallyvane Pro/tallyvane.ini", text);
    }

    std::unique_ptr<TForm1> Form;
};

// 2.5 Miles is 4.02336 Kilometers, because one mile is 1.609344 km.
TEST_F(TFindCopyTest, CtrlFTypingAndEnterSwitchToTheUnitKeepingTheValue) {
    TForm1& form = Start();
    TypeValue("2.5");
    QTest::keyClick(form.ConvValue->lineEdit(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(form.FindUnitBox->hasFocus());
    // "mi" matches, and the first match shows the unit followed by its family.
    QTest::keyClicks(form.FindUnitBox, "mi");
    EXPECT_TRUE(form.FindUnitBox->Popup()->isVisible());
    ASSERT_FALSE(form.FindUnitBox->Matches().empty());
    EXPECT_EQ(MatchText(form.FindUnitBox->Matches()[0]), "Miles — Distance");
    const auto* list = qobject_cast<QAbstractItemView*>(form.FindUnitBox->Popup());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), "Miles — Distance");
    EXPECT_EQ(form.FindUnitBox->Popup()->accessibleName(), "Matching units");
    EXPECT_EQ(form.FindUnitBox->accessibleName(), "Find unit");
    // Twelve whole rows show, and nothing of the thirteenth.
    ASSERT_GT(list->model()->rowCount(), 12);
    // Only whole rows fit: the twelfth row (index 11) ends inside the viewport, and the thirteenth
    // starts at or below its bottom.
    const int shownHeight = list->viewport()->height();
    EXPECT_LE(list->visualRect(list->model()->index(11, 0)).bottom(), shownHeight - 1);
    EXPECT_GE(list->visualRect(list->model()->index(12, 0)).top(), shownHeight);

    QTest::keyClick(form.FindUnitBox, Qt::Key_Return);
    EXPECT_EQ(Tab(), "Distance");
    EXPECT_EQ(Unit(), "Miles");
    EXPECT_EQ(form.ConvValue->currentText(), "2.5");
    EXPECT_EQ(Line(RowOf(form.ConvResults, "Kilometers")), "4.02336 Kilometers");
    // The value box takes the next number; the field is empty again.
    EXPECT_TRUE(form.ConvValue->hasFocus());
    // The field empties a moment after Enter, so the test waits for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.FindUnitBox->text().isEmpty(); }));
    // The result of 4.828032 km is 3 Miles, not 2.53 Miles, so the value box comes back with its
    // text selected and the typed digit replaces it.
    QTest::keyClicks(form.ConvValue->lineEdit(), "3");
    EXPECT_EQ(Line(RowOf(form.ConvResults, "Kilometers")), "4.828032 Kilometers");
}

// Down moves onto the one match and Enter takes it; the second half picks a match with the mouse
// instead.
TEST_F(TFindCopyTest, DownThenEnterOrAClickTakeThatRow) {
    TForm1& form = Start();
    form.FindUnit1->trigger();
    QTest::keyClicks(form.FindUnitBox, "sq ft");
    ASSERT_EQ(form.FindUnitBox->Matches().size(), 1u);
    QTest::keyClick(form.FindUnitBox->Popup(), Qt::Key_Down);
    QTest::keyClick(form.FindUnitBox->Popup(), Qt::Key_Return);
    EXPECT_EQ(Tab(), "Area");
    EXPECT_EQ(Unit(), "SquareFeet");

    form.FindUnit1->trigger();
    QTest::keyClicks(form.FindUnitBox, "celsius");
    auto* list = qobject_cast<QAbstractItemView*>(form.FindUnitBox->Popup());
    ASSERT_TRUE(list && list->isVisible());
    const QRect first = list->visualRect(list->model()->index(0, 0));
    // The pointer moves onto the row before the click, as a real pointer would.
    QTest::mouseMove(list->viewport(), first.center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(Tab(), "Temperature");
    EXPECT_EQ(Unit(), "Celsius");
}

// Escape closes the list and gives focus back to the control that had it (Memo1). The tab and unit
// stay on the starting Area and Acres.
TEST_F(TFindCopyTest, EscapeGivesTheFocusBackAndChangesNothing) {
    TForm1& form = Start();
    form.Memo1->setFocus();
    form.FindUnit1->trigger();
    ASSERT_TRUE(form.FindUnitBox->hasFocus());
    QTest::keyClicks(form.FindUnitBox, "kg");
    EXPECT_TRUE(form.FindUnitBox->Popup()->isVisible());
    QTest::keyClick(form.FindUnitBox, Qt::Key_Escape);
    EXPECT_FALSE(form.FindUnitBox->Popup()->isVisible());
    EXPECT_TRUE(form.Memo1->hasFocus());
    EXPECT_EQ(Tab(), "Area");
    EXPECT_EQ(Unit(), "Acres");
    // Nothing found: Enter does nothing.
    form.FindUnit1->trigger();
    QTest::keyClicks(form.FindUnitBox, "nothing like it");
    EXPECT_TRUE(form.FindUnitBox->Matches().empty());
    QTest::keyClick(form.FindUnitBox, Qt::Key_Return);
    EXPECT_EQ(Unit(), "Acres");
}

// Ctrl+Shift+C on a result line copies only its number, never the unit. The thousands choice never
// reaches the copy (indexes 0 and 1 give the same text). The decimal choice turns '.' into ',',
// formatting adds the ten digits, and 1e20 stays in exponent form.
TEST_F(TFindCopyTest, CopyNumberGivesTheBareNumberForEachFormat) {
    TForm1& form = Start();
    form.SelectUnit(*TUnitIndex(ProgramRegistry()).FindByName("m"));
    struct TCase {
        const char* Value;
        bool Format;
        int Thousands;
        int Decimal;
        const char* Number; // of the Meters line
    };
    const TCase cases[] = {
        {"1234567891.5", false, 1, 1, "1234567891.5"},
        {"1234567891.5", true, 1, 0, "1234567891.5000000000"},
        {"1234567891.5", true, 1, 1, "1234567891,5000000000"},
        {"1234567891.5", true, 0, 1, "1234567891,5000000000"},
        {"-1234567891.5", true, 1, 0, "-1234567891.5000000000"},
        {"1e20", true, 1, 1, "1E20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Number);
        form.CheckBox1->setChecked(c.Format);
        form.ComboBox1->setCurrentIndex(c.Thousands);
        form.ComboBox2->setCurrentIndex(c.Decimal);
        TypeValue(c.Value);
        SelectLine("Meters");
        // Seeding the clipboard shows whether a copy wrote anything.
        QGuiApplication::clipboard()->setText("before");
        QTest::keyClick(form.ConvResults, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(Clipboard(), c.Number);
    }
    // The failure line has no number: the clipboard keeps its text.
    TypeValue("1e400");
    ASSERT_EQ(Line(0), "Cannot parse value");
    SelectLine("Cannot parse value");
    QGuiApplication::clipboard()->setText("before");
    form.CopyNumber1->trigger();
    EXPECT_EQ(Clipboard(), "before");
}

// 100 Celsius gives 212 F, 373.15 K, 671.67 R and 80 Reaumur. The lines are joined by CRLF with no
// CRLF after the last one. The same action sits in both the context menu and the Edit menu.
TEST_F(TFindCopyTest, CopyAllLinesPutsCrLfBetweenTheLines) {
    TForm1& form = Start();
    form.SelectUnit(*TUnitIndex(ProgramRegistry()).FindByName("C"));
    TypeValue("100");
    form.CopyAllLines1->trigger();
    EXPECT_EQ(Clipboard(), "100 Celsius\r\n212 Fahrenheit\r\n373.15 Kelvin\r\n671.67 Rankine\r\n"
                           "80 Reaumur");
    EXPECT_TRUE(form.PopupMenu1->actions().contains(form.CopyAllLines1));
    EXPECT_TRUE(form.Edit1->actions().contains(form.CopyAllLines1));
}

// Ctrl+Return on a result line makes that line's value the new value and selects its unit. The old
// unit's line then shows the original 10 Miles, and the new unit's line stays selected.
TEST_F(TFindCopyTest, ConvertFromThisUnitSwapsInOneStep) {
    TForm1& form = Start();
    form.SelectUnit(*TUnitIndex(ProgramRegistry()).FindByName("mi"));
    TypeValue("10");
    SelectLine("Kilometers");
    QTest::keyClick(form.ConvResults, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(form.ConvValue->currentText(), "16.09344");
    EXPECT_EQ(Unit(), "Kilometers");
    EXPECT_EQ(Line(RowOf(form.ConvResults, "Miles")), "10 Miles");
    EXPECT_EQ(Line(form.ConvResults->SelectedRow()), "16.09344 Kilometers");

    // Full precision, never the rounded line: one third of a Meter in Feet.
    form.SelectUnit(*TUnitIndex(ProgramRegistry()).FindByName("m"));
    // With formatting on and two decimals, the line reads 3.28, yet the value taken is the full
    // 1/0.3048 = 3.280839895013123. The Meters line shows 1.00 because formatting still applies.
    form.CheckBox1->setChecked(true);
    form.ComboBox3->setCurrentIndex(1); // 2 decimals
    TypeValue("1");
    SelectLine("Feet");
    ASSERT_EQ(Line(form.ConvResults->SelectedRow()), "3.28 Feet");
    form.ConvertFrom1->trigger();
    EXPECT_EQ(form.ConvValue->currentText(), "3.280839895013123");
    EXPECT_EQ(Unit(), "Feet");
    EXPECT_EQ(Line(RowOf(form.ConvResults, "Meters")), "1.00 Meters");

    // The failure line converts from nothing.
    TypeValue("1e400");
    SelectLine("Cannot parse value");
    form.ConvertFrom1->trigger();
    EXPECT_EQ(form.ConvValue->currentText(), "1e400");
    EXPECT_EQ(Unit(), "Feet");
}

// What a screen reader hears of a command in each menu that holds it: true
// when every item is available, false when every one is not, nothing when
// the menus disagree or hold no such item.
std::optional<bool> Available(std::initializer_list<QMenu*> menus, const QString& name) {
    // Checks each menu's accessible children by name. A second match in one menu, a disagreement
    // with an earlier menu, a menu without the item or without an accessible interface all give
    // nullopt. An empty menu list also gives nullopt, because `seen` is never set.
    std::optional<bool> seen;
    for (QMenu* menu : menus) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(menu);
        bool found = false;
        for (int i = 0; face && i < face->childCount(); ++i) {
            QAccessibleInterface* item = face->child(i);
            if (item->text(QAccessible::Name) != name) {
                continue;
            }
            const bool available = !item->state().disabled;
            if (found || (seen && *seen != available)) {
                return std::nullopt;
            }
            found = true;
            seen = available;
        }
        if (!found) {
            return std::nullopt;
        }
    }
    return seen;
}

// Before the window is shown there are no lines, so Copy All Lines starts disabled.
TEST_F(TFindCopyTest, CommandsAreAvailableExactlyWhenTheyCanAct) {
    Form = std::make_unique<TForm1>(ProgramRegistry());
    // Not shown yet: no lines at all.
    EXPECT_FALSE(Form->CopyAllLines1->isEnabled());
    TForm1& form = Start();
    struct TCase {
        const char* Step;
        std::function<void()> Act;
        bool OnLine;   // Copy Number, Convert From This Unit
        bool AllLines; // Copy All Lines
    };
    // The steps run in order on one window. Typing a new value rebuilds the lines with none
    // selected, which turns the line commands off again. The failure line counts as no line for
    // Copy Number and Convert From This Unit.
    const TCase cases[] = {
        {"no line selected", [] {}, false, true},
        {"a unit's line", [&] { SelectLine("Hectares"); }, true, true},
        {"new lines select none", [&] { TypeValue("2"); }, false, true},
        {"the failure line",
         [&] {
             TypeValue("1e400");
             SelectLine("Cannot parse value");
         },
         false, true},
        {"a unit's line again",
         [&] {
             TypeValue("3");
             SelectLine("Acres");
         },
         true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Step);
        c.Act();
        for (const char* name : {"Copy Number", "Convert From This Unit"}) {
            SCOPED_TRACE(name);
            // Both the Edit menu and the context menu must agree for each command.
            EXPECT_EQ(Available({form.Edit1, form.PopupMenu1}, name), c.OnLine);
        }
        EXPECT_EQ(Available({form.Edit1, form.PopupMenu1}, "Copy All Lines"), c.AllLines);
    }
}

// Every item of the Edit menu has an access letter of its own, and Copy All
// Lines has a key.
TEST_F(TFindCopyTest, EditMenuLettersAndCopyAllLinesKey) {
    // Takes the character after the first '&' as an item's letter and compares letters ignoring
    // case. An item without '&', or with '&' as its last character, fails at once.
    TForm1& form = Start();
    QSet<QChar> letters;
    for (QAction* item : form.Edit1->actions()) {
        if (item->isSeparator()) {
            continue;
        }
        const QString text = item->text();
        const qsizetype amp = text.indexOf('&');
        ASSERT_GE(amp, 0) << text.toStdString();
        ASSERT_LT(amp + 1, text.size()) << text.toStdString();
        const QChar letter = text[amp + 1].toLower();
        EXPECT_FALSE(letters.contains(letter)) << text.toStdString();
        letters.insert(letter);
    }
    TypeValue("100");
    QGuiApplication::clipboard()->setText("before");
    // Ctrl+Shift+A works from the value box as well, and the copy begins with the first line.
    QTest::keyClick(form.ConvValue->lineEdit(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(Clipboard().startsWith("100 Acres\r\n")) << Clipboard().toStdString();
}

TEST_F(TFindCopyTest, FamilyAndUnitComeBackAtTheNextStart) {
    struct TCase {
        const char* Settings;
        const char* Tab;
        const char* Unit;
    };
    // Names match regardless of case. A family without a unit, or with a unit from another family,
    // gets its alphabetically first unit (Angstroms). An unknown family, a unit without a family,
    // empty values or an empty file all fall back to Area and Acres.
    const TCase cases[] = {
        {"", "Area", "Acres"},
        {"[Settings]\r\nFamily=Distance\r\nUnit=Miles\r\n", "Distance", "Miles"},
        {"[Settings]\r\nFamily=volume\r\nUnit=LITERS\r\n", "Volume", "Liters"},
        {"[Settings]\r\nFamily=Distance\r\n", "Distance", "Angstroms"},
        {"[Settings]\r\nFamily=Distance\r\nUnit=Liters\r\n", "Distance", "Angstroms"},
        {"[Settings]\r\nFamily=Speed\r\nUnit=Knots\r\n", "Area", "Acres"},
        {"[Settings]\r\nUnit=Miles\r\n", "Area", "Acres"},
        {"[Settings]\r\nFamily=\r\nUnit=\r\n", "Area", "Acres"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.Settings)));
        WriteSettings(c.Settings);
        Start();
        EXPECT_EQ(Tab(), c.Tab);
        EXPECT_EQ(Unit(), c.Unit);
        // Each start fills one result line per unit, and the selected unit's line shows the value
        // 1.
        EXPECT_EQ(Form->ConvResults->count(), Form->ConvTypes->count());
        EXPECT_EQ(Line(Form->ConvTypes->SelectedRow()), QString("1 ") + c.Unit);
    }
    // A close keeps what the user chose.
    Form->SelectUnit(*TUnitIndex(ProgramRegistry()).FindByName("kg"));
    EXPECT_TRUE(Form->close());
    const std::string saved = Home.Read(Home.SettingsFile());
    EXPECT_NE(saved.find("[Settings]\r\nFamily=Mass\r\nUnit=Kilograms\r\n"), std::string::npos)
        << saved;
    Start();
    EXPECT_EQ(Tab(), "Mass");
    EXPECT_EQ(Unit(), "Kilograms");
}

} // namespace
} // namespace tv
