// View > More Families, Find unit over the further families, and Enter on a
// text that finds no unit. Each test has a catalogue of its own: turning More
// Families on registers families in it.

#include "WindowTest.h"
#include "catalogue/Catalogue.h"
#include "catalogue/UnitSearch.h"
#include "window/controls/FindUnitBox.h"
#include "window/controls/ListBox.h"
#include "window/controls/MultiRowTabBar.h"
#include "window/controls/TabbedPage.h"
#include "window/main/Form1.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <memory>

namespace tv {
namespace {

class TMoreFamiliesTest : public test::TWindowTest {
protected:
    // Builds a new form on this test's own catalogue and waits until it is shown and active;
    // calling it again replaces the form held in Form, which the settings test does to reopen the
    // window on what the previous one saved.
    TForm1& Start() {
        Form = std::make_unique<TForm1>(Catalogue);
        EXPECT_TRUE(test::ShowActive(Form.get()));
        return *Form;
    }
    // Reads every tab's text from the family tab bar, in tab order.
    QStringList Tabs() const {
        const TMultiRowTabBar* tabs = Form->ConvFamilies->TabBar();
        QStringList texts;
        for (int tab = 0; tab < tabs->Count(); ++tab) {
            texts.append(tabs->TabText(tab));
        }
        return texts;
    }
    QString Tab() const {
        const TMultiRowTabBar* tabs = Form->ConvFamilies->TabBar();
        return tabs->TabText(tabs->TabIndex());
    }
    // The selected unit's text, or an empty string when SelectedRow gives a negative row because
    // nothing is selected.
    QString Unit() const {
        const int row = Form->ConvTypes->SelectedRow();
        return row < 0 ? QString() : Form->ConvTypes->item(row)->text();
    }
    // Ctrl+F in the value field's line edit must move the focus to the find box; the assert ends
    // the helper there if it does not, so the typed text never lands in another control.
    void Find(const QString& text) {
        QTest::keyClick(Form->ConvValue->lineEdit(), Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(Form->FindUnitBox->hasFocus());
        QTest::keyClicks(Form->FindUnitBox, text);
        QTest::keyClick(Form->FindUnitBox, Qt::Key_Return);
    }
    std::string SavedSettings() const { return Home.Read(Home.SettingsFile()); }

    // Declared before Form, so the form is destroyed before the catalogue it was built on.
    TCatalogue Catalogue;
    std::unique_ptr<TForm1> Form;
};

// The tabs shown while More Families is off, in the order the tab bar holds them.
const QStringList kEight = {"Area", "Bits and Bytes", "Currency", "Distance",
                            "Mass", "Temperature",    "Time",     "Volume"};

TEST_F(TMoreFamiliesTest, OffByDefaultAndTickingAddsTheTabsKeepingTheUnit) {
    TForm1& form = Start();
    EXPECT_EQ(Tabs(), kEight);
    EXPECT_EQ(Tab(), "Area");
    EXPECT_EQ(Unit(), "Acres");
    EXPECT_FALSE(form.MoreFamilies1->isChecked());
    EXPECT_TRUE(form.MoreFamilies1->isEnabled());
    EXPECT_EQ(form.View1->title(), "&View");
    EXPECT_EQ(form.MoreFamilies1->text(), "&More Families");
    EXPECT_FALSE(Catalogue.HasMoreFamilies()); // nothing built before it is asked for

    // Miles is selected first so the checks after the trigger show that the selected unit survives
    // the rebuilt tab bar.
    form.SelectUnit(*TUnitIndex(Catalogue.Registry()).FindByName("mi"));
    form.MoreFamilies1->trigger();
    const QStringList all = Tabs();
    // The eight standard families plus at least fourteen further ones.
    EXPECT_GE(all.size(), 8 + 14);
    for (const char* family : {"Speed", "Pressure", "Fuel economy", "Data rate"}) {
        EXPECT_TRUE(all.contains(family)) << family;
    }
    // The whole list, old and new tabs together, is ordered ignoring case.
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    }));
    EXPECT_EQ(Tab(), "Distance");
    EXPECT_EQ(Unit(), "Miles");

    // Off again on a further family's tab: back to the first tab.
    form.SelectUnit(*TUnitIndex(Catalogue.Registry()).FindByName("km/h"));
    EXPECT_EQ(Tab(), "Speed");
    form.MoreFamilies1->trigger();
    // Turning More Families off while on Speed removes that tab, so the form falls back to the
    // first tab, Area, and its first unit, Acres.
    EXPECT_EQ(Tabs(), kEight);
    EXPECT_EQ(Tab(), "Area");
    EXPECT_EQ(Unit(), "Acres");
}

TEST_F(TMoreFamiliesTest, FindUnitTakesAFurtherUnitAndTurnsMoreFamiliesOn) {
    TForm1& form = Start();
    Find("psi");
    EXPECT_TRUE(form.MoreFamilies1->isChecked());
    EXPECT_EQ(Tab(), "Pressure");
    EXPECT_EQ(Unit(), "PoundsPerSquareInch");
    EXPECT_EQ(form.ConvResults->item(0)->text(), "0.0680459639098777 Atmospheres");
}

TEST_F(TMoreFamiliesTest, EnterOnATextThatFindsNothingSaysSoInTheField) {
    TForm1& form = Start();
    Find("xyzzy");
    const QLabel* note = form.FindUnitBox->NoMatchNote();
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), "No unit matches");
    EXPECT_EQ(form.FindUnitBox->text(), "xyzzy"); // kept for mending
    EXPECT_TRUE(form.FindUnitBox->hasFocus());
    // A failed search leaves the selected family as it was.
    EXPECT_EQ(Tab(), "Area");
    // The next edit takes the note away.
    QTest::keyClick(form.FindUnitBox, Qt::Key_Backspace);
    EXPECT_FALSE(note->isVisible());
}

TEST_F(TMoreFamiliesTest, TheSettingsKeepItAsANewKeyAfterTheOthers) {
    {
        TForm1& form = Start();
        // Closing the form writes the settings file that the next check reads back.
        EXPECT_TRUE(form.close());
        // Never touched: the file is as it always was.
        EXPECT_EQ(SavedSettings(), "[Form]\r\nTop=115\r\nLeft=193\r\nWidth=1085\r\nHeight=713\r\n"
                                   "[Settings]\r\nUseFormat=0\r\ncb1=0\r\ncb2=0\r\ncb3=9\r\n"
                                   "Family=Area\r\nUnit=Acres\r\n");
    }
    {
        TForm1& form = Start();
        form.MoreFamilies1->trigger();
        form.SelectUnit(*TUnitIndex(Catalogue.Registry()).FindByName("kn"));
        EXPECT_TRUE(form.close());
        // The new MoreFamilies key comes after every key the file already had, and the family and
        // unit are those of the knots unit picked after turning it on.
        EXPECT_EQ(SavedSettings(), "[Form]\r\nTop=115\r\nLeft=193\r\nWidth=1085\r\nHeight=713\r\n"
                                   "[Settings]\r\nUseFormat=0\r\ncb1=0\r\ncb2=0\r\ncb3=9\r\n"
                                   "Family=Speed\r\nUnit=Knots\r\nMoreFamilies=1\r\n");
    }
    {
        TForm1& form = Start();
        EXPECT_TRUE(form.MoreFamilies1->isChecked());
        EXPECT_EQ(Tab(), "Speed");
        EXPECT_EQ(Unit(), "Knots");
        form.MoreFamilies1->trigger();
        EXPECT_TRUE(form.close());
        // Turning it off again writes MoreFamilies=0 rather than dropping the key, and the unit
        // goes back to Acres because the Speed tab has gone.
        EXPECT_NE(SavedSettings().find("Unit=Acres\r\nMoreFamilies=0\r\n"), std::string::npos);
    }
}

} // namespace
} // namespace tv
