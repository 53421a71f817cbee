// The settings file: what a first start and a close write, how each value is
// read back (hex forms, out-of-range indexes, junk, letter case), and a close
// that cannot write.

#include "WindowTest.h"
#include "platform/Registry.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSystem.h"
#include "window/controls/ListBox.h"
#include "window/main/Form1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <memory>

namespace tv {
namespace {

using test::ProgramRegistry;

const std::string kCloseWithoutSettings =
    "The settings could not be saved.\nClose the window without saving them? (No keeps the "
    "window open: make the settings file writable, then close again.)";

class TSettingsTest : public test::TWindowTest {
protected:
    // Creates the window, which reads the settings, and shows it.
    TForm1& Start() {
        Form = std::make_unique<TForm1>(ProgramRegistry());
        Form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        return *Form;
    }
    void WriteSettings(const std::string& text) {
        Home.Write("config/Tallyvane Pro/tallyvane.ini", text);
    }
    std::string SavedSettings() const { return Home.Read(Home.SettingsFile()); }

    std::unique_ptr<TForm1> Form;
};

TEST_F(TSettingsTest, FirstStartMakesTheFolderAndCloseWritesTheKeysInOrder) {
    TForm1& form = Start();
    EXPECT_TRUE(std::filesystem::is_directory(Home.Path("config/Tallyvane Pro")));
    EXPECT_EQ(form.SettingsDir,
              (std::filesystem::path(Home.Path("config")) / "Tallyvane Pro" / "").string());
    EXPECT_EQ(form.windowTitle(), "Tallyvane Pro");
    EXPECT_EQ(form.frameGeometry(), QRect(193, 115, 1085, 713));
    EXPECT_FALSE(form.CheckBox1->isChecked());
    EXPECT_EQ(form.ComboBox1->currentText(), "none");
    EXPECT_EQ(form.ComboBox2->currentText(), ".");
    EXPECT_EQ(form.ComboBox3->currentText(), "10");
    EXPECT_EQ(SavedSettings(), "<missing>");
    EXPECT_TRUE(form.close());
    EXPECT_EQ(SavedSettings(), "[Form]\r\nTop=115\r\nLeft=193\r\nWidth=1085\r\nHeight=713\r\n"
                               "[Settings]\r\nUseFormat=0\r\ncb1=0\r\ncb2=0\r\ncb3=9\r\n"
                               "Family=Area\r\nUnit=Acres\r\n");
}

TEST_F(TSettingsTest, ChangedOptionsAndBoundsComeBackAtTheNextStart) {
    {
        TForm1& form = Start();
        QTest::mouseClick(form.CheckBox1, Qt::LeftButton);
        form.ComboBox1->setCurrentIndex(1);
        form.ComboBox2->setCurrentIndex(1);
        form.ComboBox3->setCurrentIndex(2);
        // The outer bounds: the window with the frame the platform draws.
        const QSize frame = form.frameGeometry().size() - form.size();
        form.move(40, 50);
        form.resize(QSize(900, 600) - frame);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.frameGeometry().width() == 900; }));
        EXPECT_TRUE(form.close());
    }
    TForm1& form = Start();
    EXPECT_EQ(form.frameGeometry(), QRect(40, 50, 900, 600));
    EXPECT_TRUE(form.CheckBox1->isChecked());
    EXPECT_EQ(form.ComboBox1->currentIndex(), 1);
    EXPECT_EQ(form.ComboBox2->currentIndex(), 1);
    EXPECT_EQ(form.ComboBox3->currentIndex(), 2);
    // The tick came back with its event: the lines are formatted.
    EXPECT_EQ(form.ConvResults->item(0)->text(), "1,000 Acres");
}

// What the window makes of one value in the file.
TEST_F(TSettingsTest, ValuesAreReadAsIntegersOrLeaveTheControlAsItIs) {
    using TLook = int (*)(const TForm1&);
    const TLook top = [](const TForm1& form) { return form.frameGeometry().top(); };
    const TLook left = [](const TForm1& form) { return form.frameGeometry().left(); };
    const TLook width = [](const TForm1& form) { return form.frameGeometry().width(); };
    const TLook ticked = [](const TForm1& form) { return int{form.CheckBox1->isChecked()}; };
    const TLook thousands = [](const TForm1& form) { return form.ComboBox1->currentIndex(); };
    const TLook digits = [](const TForm1& form) { return form.ComboBox3->currentIndex(); };
    struct TCase {
        const char* Settings;
        TLook Look;
        int Expected;
    };
    const TCase cases[] = {
        {"[Form]\r\nTop=300\r\n", top, 300},
        {"[FORM]\r\nTOP=200\r\n", top, 200},
        {"[form]\nTop = \"250\"\n", top, 250},
        {"[Form]\r\nTop=1e3\r\n", top, 115},
        {"[Form]\r\nTop=12px\r\n", top, 115},
        {"[Form]\r\nTop=2147483648\r\n", top, 115},
        {"[Form]\r\nTop=\r\n", top, 115},
        {"[Settings]\r\nTop=300\r\n", top, 115},
        {"[Form]\r\nLeft=300\r\n", left, 300},
        {"[Form]\r\nWidth=900\r\n", width, 900},
        {"[Settings]\r\nUseFormat=1\r\n", ticked, 1},
        {"[Settings]\r\nUseFormat=2\r\n", ticked, 1},
        {"[Settings]\r\nUseFormat=-1\r\n", ticked, 1},
        {"[Settings]\r\nUseFormat=true\r\n", ticked, 0},
        {"[Settings]\r\nUseFormat=\r\n", ticked, 0},
        {"[Settings]\r\ncb1=1\r\n", thousands, 1},
        {"[Settings]\r\ncb1=2\r\n", thousands, -1},
        {"[Settings]\r\ncb3=0x10\r\n", digits, 16},
        {"[Settings]\r\ncb3=$10\r\n", digits, 16},
        {"[Settings]\r\ncb3=x10\r\n", digits, 16},
        {"[Settings]\r\ncb3=  5  \r\n", digits, 5},
        {"[Settings]\r\ncb3=17\r\n", digits, -1},
        {"[Settings]\r\ncb3=-3\r\n", digits, -1},
        {"[Settings]\r\ncb3=$FFFFFFFF\r\n", digits, -1},
        {"[Settings]\r\ncb3=junk\r\n", digits, 9},
        {"[Settings]\r\ncb3=4\r\n[Settings]\r\ncb3=6\r\n", digits, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.Settings)));
        WriteSettings(c.Settings);
        Form = std::make_unique<TForm1>(ProgramRegistry());
        EXPECT_EQ(c.Look(*Form), c.Expected);
    }
}

// Whatever the file says, the window is shown inside the available area of
// the screen where its top-left corner would be (else its middle, else the
// primary one), no larger than that area; the file keeps its values until the close writes the
// bounds the window has. The primary screen is 1920 by 1080, the second one, to its right, 1024 by
// 768 (WindowTestMain.cpp).
TEST_F(TSettingsTest, TheWindowIsShownInsideTheScreen) {
    struct TCase {
        const char* Settings;
        QRect Expected;
    };
    const TCase cases[] = {
        {"", {193, 115, 1085, 713}},
        {"Left=1000\r\nTop=500\r\nWidth=1085\r\nHeight=713", {835, 367, 1085, 713}},
        {"Width=2147483647\r\nHeight=2147483647", {0, 0, 1920, 1080}},
        {"Width=$7FFFFFFF\r\nHeight=40000", {0, 0, 1920, 1080}},
        {"Left=-800", {0, 115, 1085, 713}},
        {"Left=-2147483648\r\nTop=-2147483648", {0, 0, 1085, 713}},
        {"Left=-2147483648\r\nTop=-2147483648\r\nWidth=2147483647\r\nHeight=2147483647",
         {0, 0, 1920, 1080}},
        {"Left=5000\r\nTop=5000", {835, 367, 1085, 713}},
        {"Left=100000\r\nTop=-100000\r\nWidth=-1\r\nHeight=-2147483648", {}},
        // On the small screen: the layout's size does not fit it.
        {"Left=2000\r\nTop=100", {1920, 55, 1024, 713}},
        {"Left=2500\r\nTop=300\r\nWidth=2147483647", {1920, 55, 1024, 713}},
        {"Left=1800\r\nTop=900", {835, 367, 1085, 713}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Settings);
        const std::string settings = "[Form]\r\n" + std::string(c.Settings) + "\r\n";
        WriteSettings(settings);
        TForm1& form = Start();
        const QRect outer = form.frameGeometry();
        const QScreen* screen = QGuiApplication::screenAt(outer.center());
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->availableGeometry().contains(outer))
            << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height();
        if (!c.Expected.isNull()) {
            EXPECT_EQ(outer, c.Expected);
        }
        EXPECT_EQ(SavedSettings(), settings);
        EXPECT_TRUE(form.close());
        // The close writes what the window has, so the next start is on the
        // screen from the first.
        const std::string saved = SavedSettings();
        EXPECT_NE(saved.find("Width=" + std::to_string(outer.width()) + "\r\n"), std::string::npos);
        EXPECT_NE(saved.find("Left=" + std::to_string(outer.left()) + "\r\n"), std::string::npos);
    }
}

TEST_F(TSettingsTest, NoSelectedDigitsIsWrittenAsMinusOneAndStaysSo) {
    WriteSettings("[Settings]\r\ncb3=17\r\n");
    {
        TForm1& form = Start();
        EXPECT_EQ(form.ComboBox3->currentText(), "");
        EXPECT_TRUE(form.close());
    }
    EXPECT_NE(SavedSettings().find("cb3=-1\r\n"), std::string::npos);
    EXPECT_EQ(Start().ComboBox3->currentIndex(), -1);
}

// Other sections and keys in the file stay as they were.
TEST_F(TSettingsTest, CloseReplacesItsKeysAndKeepsEverythingElse) {
    WriteSettings("; mine\r\n[Other]\r\nA=1\r\n[Settings]\r\ncb1=1\r\nExtra=x\r\n");
    EXPECT_TRUE(Start().close());
    EXPECT_EQ(SavedSettings(), "; mine\r\n[Other]\r\nA=1\r\n[Settings]\r\ncb1=1\r\nExtra=x\r\n"
                               "UseFormat=0\r\ncb2=0\r\ncb3=9\r\nFamily=Area\r\nUnit=Acres\r\n"
                               "[Form]\r\nTop=115\r\nLeft=193\r\nWidth=1085\r\nHeight=713\r\n");
}

// A close that cannot write shows the error and keeps the window; once the
// file can be written, the next close succeeds.
TEST_F(TSettingsTest, AFailedWriteKeepsTheWindowOpenUntilTheNextClose) {
    const std::string folder = Home.Path("config/Tallyvane Pro");
    struct TCase {
        const char* Name;
        std::function<void()> Break;
        std::function<void()> Mend;
    };
    const TCase cases[] = {
        {"read-only file",
         [&] {
             WriteSettings("[Form]\r\nTop=115\r\n");
             std::filesystem::permissions(Home.SettingsFile(), std::filesystem::perms::all,
                                          std::filesystem::perm_options::remove);
         },
         [&] {
             std::filesystem::permissions(Home.SettingsFile(), std::filesystem::perms::owner_all);
         }},
        {"folder gone",
         [&] {
             std::filesystem::remove_all(folder);
             Home.Write("config/Tallyvane Pro", "a file where the folder was");
         },
         [&] {
             std::filesystem::remove(folder);
             std::filesystem::create_directory(folder);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        if (std::string_view(c.Name) == "read-only file" && !test::ReadOnlyBlocksWriting()) {
            continue; // Wine running as root writes read-only files
        }
        TForm1& form = Start();
        c.Break();
        test::TRecordedDialogs dialogs; // answers No: the window stays
        EXPECT_FALSE(form.close());
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(dialogs.Shown,
                  (std::vector<std::string>{"Error|Tallyvane Pro|Unable to write to " +
                                                Home.SettingsFile() + ".",
                                            "Confirm|" + kCloseWithoutSettings}));
        c.Mend();
        EXPECT_TRUE(form.close());
        EXPECT_NE(SavedSettings().find("cb3=9\r\n"), std::string::npos);
    }
}

// The way out of a settings file that cannot be written: Yes to the question
// after the error closes the window without the settings, and the file stays
// as it was.
TEST_F(TSettingsTest, AFailedWriteLetsTheUserCloseWithoutTheSettings) {
    if (!test::ReadOnlyBlocksWriting()) {
        GTEST_SKIP() << "read-only files can be written by this user (Wine running as root)";
    }
    TForm1& form = Start();
    WriteSettings("[Form]\r\nTop=115\r\n");
    std::filesystem::permissions(Home.SettingsFile(), std::filesystem::perms::all,
                                 std::filesystem::perm_options::remove);
    test::TScriptedDialogs dialogs;
    dialogs.AnswerConfirm(true);
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(form.isVisible());
    const std::vector<test::TShownBox> shown{
        {test::TBoxKind::Error, "Tallyvane Pro", "Unable to write to " + Home.SettingsFile() + "."},
        {test::TBoxKind::Confirm, "Confirm", kCloseWithoutSettings}};
    EXPECT_EQ(dialogs.Shown(), shown);
    EXPECT_EQ(SavedSettings(), "[Form]\r\nTop=115\r\n");
}

// Without a usable application-data folder no settings are kept: nothing is
// read, no folder is made (least of all at the root of the file system), and
// closing is never refused. An error of the shell folders is shown and leaves
// the layout's caption.
TEST_F(TSettingsTest, WithoutAnApplicationDataFolderNoSettingsAreKept) {
    struct TCase {
        const char* Name;
        std::function<void(platform::TRegistryKey&)> SetAppData;
        std::vector<std::string> Boxes;
        QString Title;
    };
    const TCase cases[] = {
        {"empty",
         [](platform::TRegistryKey& key) { key.WriteString("AppData", ""); },
         {},
         "Tallyvane Pro"},
        {"not a text",
         [](platform::TRegistryKey& key) { key.WriteDword("AppData", 1); },
         {"Error|tallyvane|Invalid data type for 'AppData'"},
         "Tallyvane"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        platform::TRegistryKey key;
        ASSERT_TRUE(
            key.Open(platform::THive::CurrentUser,
                     "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                     platform::TKeyOpen::Existing));
        c.SetAppData(key);
        platform::SetApplicationTitle("tallyvane");
        test::TRecordedDialogs dialogs;
        TForm1& form = Start();
        EXPECT_EQ(dialogs.Shown, c.Boxes);
        EXPECT_EQ(form.windowTitle(), c.Title);
        EXPECT_EQ(form.SettingsDir, "");
        EXPECT_FALSE(std::filesystem::exists("/Tallyvane Pro"));
        EXPECT_TRUE(form.close());
        EXPECT_EQ(SavedSettings(), "<missing>");
    }
}

} // namespace
} // namespace tv
