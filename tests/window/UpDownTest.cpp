// The up-down control bound to an editable combo box.

#include "window/controls/UpDown.h"

#include "WindowTest.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

namespace tv {
namespace {

// Each test gets a combo box with three presets, wired to an up-down control limited to
// -32000..32000, plus a recorder of every edit-text change.
class TUpDownTest : public test::TWindowTest {
protected:
    TUpDownTest() {
        Buddy.setEditable(true);
        Buddy.addItems({"1", "10", "100"});
        UpDown.setGeometry(0, 0, 15, 26);
        UpDown.SetRange(-32000, 32000);
        UpDown.SetBuddy(&Buddy);
    }

    QComboBox Buddy;
    TUpDown UpDown;
    // Members are built in declaration order, so the spy is created only after Buddy exists; the
    // presets added in the constructor body may already record an edit, which is why tests clear
    // it first.
    QSignalSpy Edits{&Buddy, &QComboBox::editTextChanged};
};

TEST_F(TUpDownTest, AStepStartsFromTheWholeNumberShownOrElseTheLastPosition) {
    struct TCase {
        const char* Text;
        int Position;
        int Direction;
        const char* After;
    };
    // Trimmed, signed whole numbers are stepped, so " -5 " goes down to -6. Other text falls back
    // to the last position: for "12.5" with position 3, a step down gives 2. The same happens for
    // text out of range ("40000") or too long for an int. Steps stop at the limits.
    const TCase cases[] = {
        {"1", 1, 1, "2"},
        {"2", 2, -1, "1"},
        {" -5 ", 0, -1, "-6"},
        {"+7", 0, 1, "8"},
        {"31999", 0, 1, "32000"},
        {"32000", 0, 1, "32000"},
        {"-32000", 0, -1, "-32000"},
        {"abc", 7, 1, "8"},
        {"12.5", 3, -1, "2"},
        {"1,000", 4, 1, "5"},
        {"40000", 9, 1, "10"},
        {"99999999999999999999", 9, -1, "8"},
        {"", 32000, 1, "32000"},
        {"", -32000, -1, "-32000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        UpDown.SetPosition(c.Position);
        Buddy.setEditText(c.Text);
        UpDown.Step(c.Direction);
        EXPECT_EQ(Buddy.currentText(), c.After);
        EXPECT_EQ(UpDown.Position(), QString(c.After).toInt());
    }
}

TEST_F(TUpDownTest, AnUnchangedTextIsNotReportedAgain) {
    Buddy.setEditText("32000");
    Edits.clear();
    // At the top of the range the text stays "32000", so no change signal fires.
    UpDown.Step(1);
    EXPECT_EQ(Edits.count(), 0);
    UpDown.Step(-1);
    EXPECT_EQ(Edits.count(), 1);
    EXPECT_EQ(Buddy.currentText(), "31999");
}

TEST_F(TUpDownTest, ArrowButtonsAndArrowKeysStepOnceEach) {
    Buddy.setEditText("1");
    Edits.clear();
    QTest::mouseClick(&UpDown, Qt::LeftButton, {}, UpDown.UpRect().center());
    EXPECT_EQ(Buddy.currentText(), "2");
    QTest::mouseClick(&UpDown, Qt::LeftButton, {}, UpDown.DownRect().center());
    QTest::mouseClick(&UpDown, Qt::LeftButton, {}, UpDown.DownRect().center());
    EXPECT_EQ(Buddy.currentText(), "0");
    QTest::keyClick(&Buddy, Qt::Key_Up);
    QTest::keyClick(&Buddy, Qt::Key_Up);
    QTest::keyClick(&Buddy, Qt::Key_Down);
    EXPECT_EQ(Buddy.currentText(), "1");
    // Three clicks plus three key presses, and each is reported as exactly one edit.
    EXPECT_EQ(Edits.count(), 6);
    // The keys step the number instead of moving through the presets.
    EXPECT_EQ(Buddy.currentIndex(), 0);
}

} // namespace
} // namespace tv
