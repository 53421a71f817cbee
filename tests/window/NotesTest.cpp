// The notes pad: collecting result lines, text files through scripted file
// dialogs (line breaks, encodings, failed saves), and the clipboard commands
// by focus and selection.

#include "NotesFixture.h"
#include "support/ScriptedDialogs.h"
#include "window/controls/ListBox.h"
#include "window/main/Form1.h"

#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <deque>
#include <fstream>
#include <functional>

namespace tv {
namespace {

using namespace std::string_literals;
using test::ProgramRegistry;
using test::TNotesTest;

TEST_F(TNotesTest, DoubleClicksCollectLinesThatSaveAsTheyStand) {
    DoubleClickRow(0);
    DoubleClickRow(1);
    const QTextCursor caret = Form.Memo1->textCursor();
    EXPECT_FALSE(caret.hasSelection());
    EXPECT_TRUE(caret.atEnd());
    SaveAs(Home.Path("two.txt"));
    EXPECT_EQ(Home.Read(Home.Path("two.txt")), "1 Acres\r\n40.468564224 Ares\r\n");

    // A word typed without Enter: the line goes on a line of its own, with
    // nothing after it.
    Form.New1->trigger();
    QTest::keyClicks(Form.Memo1, "word");
    DoubleClickRow(0);
    SaveAs(Home.Path("word.txt"));
    EXPECT_EQ(Home.Read(Home.Path("word.txt")), "word\r\n1 Acres");
}

TEST_F(TNotesTest, OpenThenSaveKeepsTheTextAndMakesLineBreaksCrLf) {
    struct TCase {
        std::string File;
        std::string Saved;
    };
    const TCase cases[] = {
        {"", ""},
        {"one\ntwo\n", "one\r\ntwo\r\n"},
        {"one\r\ntwo", "one\r\ntwo"},
        {"old\rmac\r", "old\r\nmac\r\n"},
        {"caf\xE9 cr\xE8me \x80 \x81\xA0\r\n", "caf\xE9 cr\xE8me \x80 \x81\xA0\r\n"},
        {"caf\xC3\xA9 \xE2\x86\x92 \xC2\xA0\r\n", "caf\xC3\xA9 \xE2\x86\x92 \xC2\xA0\r\n"},
        {"line\xE2\x80\xA8separator \xE2\x80\x94\r\n\xE2\x80\xA6",
         "line\xE2\x80\xA8separator \xE2\x80\x94\r\n\xE2\x80\xA6"},
        {"\xEF\xBB\xBFmarked\r\n", "\xEF\xBB\xBFmarked\r\n"},
        {"\t tabs \x01\r\n\r\n\r\n", "\t tabs \x01\r\n\r\n\r\n"},
    };
    const std::string file = Home.Path("notes.txt");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.File));
        Home.Write("notes.txt", c.File);
        Open(file);
        EXPECT_EQ(Form.CurrentFileName, file);
        Form.Save1->trigger(); // no dialog: the opened file is written
        EXPECT_EQ(Home.Read(file), c.Saved);
    }
}

TEST_F(TNotesTest, AWindows1252FileTakesAnEditAndStaysWindows1252) {
    const std::string file = Home.Path("notes.txt");
    Home.Write("notes.txt", "na\xEFve\r\n");
    Open(file);
    Form.Memo1->moveCursor(QTextCursor::End);
    Form.Memo1->insertPlainText(QString::fromUtf8("\xC3\xBC \xE2\x82\xAC"));
    Form.Save1->trigger();
    EXPECT_EQ(Home.Read(file), "na\xEFve\r\n\xFC \x80");
    // A character the code page lacks: the file becomes UTF-8 rather than lose it.
    Form.Memo1->insertPlainText(QString::fromUtf8("\xE2\x86\x92"));
    Form.Save1->trigger();
    EXPECT_EQ(Home.Read(file), "na\xC3\xAFve\r\n\xC3\xBC \xE2\x82\xAC\xE2\x86\x92");
}

TEST_F(TNotesTest, OpenLoadsTheFirstOfSeveralFiles) {
    Home.Write("a.txt", "first");
    Home.Write("b.txt", "second");
    Answer({Home.Path("a.txt"), Home.Path("b.txt"), Home.Path("c.txt")});
    Form.Open1->trigger();
    EXPECT_EQ(Form.CurrentFileName, Home.Path("a.txt"));
    EXPECT_EQ(Form.Memo1->toPlainText(), "first");
}

TEST_F(TNotesTest, AFailedOpenLeavesTheFileAndSaveWritesToThePreviousOne) {
    const TNotesCapacity most = TForm1::kNotesLimits;
    // Writes `count` times `line` to `file`.
    const auto lines = [](std::size_t count, std::string line) {
        return [count, line](const std::string& file) {
            std::ofstream out(file, std::ios::binary);
            for (std::size_t i = 0; i < count; ++i) {
                out << line;
            }
        };
    };
    struct TCase {
        const char* Name;
        std::function<void(const std::string&)> Make;
        std::string Message;
    };
    const TCase cases[] = {
        {"above the bytes",
         [](const std::string& file) {
             std::ofstream(file, std::ios::binary) << "x";
             std::filesystem::resize_file(file, TForm1::kNotesCapacity + 1);
         },
         "Text exceeds memo capacity."},
        {"too many lines", lines(most.Lines, "\n"), "Text exceeds memo capacity."},
        {"too long a line", lines(most.LineLength + 1, "x"), "Text exceeds memo capacity."},
        // Within the bytes as it stands, beyond them with CR LF line breaks.
        {"bytes with CR LF",
         lines(most.Lines - 1, std::string(most.Bytes / most.Lines - 1, 'x') + "\n"),
         "Text exceeds memo capacity."},
        {"a folder", [](const std::string& file) { std::filesystem::create_directory(file); },
         "Cannot open file \""},
    };
    // The file's size and a hash of its bytes; "<folder>" for a folder.
    const auto fingerprint = [](const std::string& file) {
        if (std::filesystem::is_directory(file)) {
            return std::string("<folder>");
        }
        std::ifstream in(file, std::ios::binary);
        std::string bytes(std::filesystem::file_size(file), '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return std::to_string(bytes.size()) + "/" + std::to_string(std::hash<std::string>{}(bytes));
    };
    const std::string previous = Home.Path("previous.txt");
    Home.Write("previous.txt", "previous");
    Open(previous);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string file = Home.Path(std::string(c.Name) + ".txt");
        c.Make(file);
        const std::string before = fingerprint(file);
        Form.Memo1->setPlainText("kept");
        {
            test::TRecordedDialogs dialogs;
            Open(file);
            ASSERT_EQ(dialogs.Shown.size(), 1u);
            EXPECT_TRUE(dialogs.Shown[0].starts_with("Error|Tallyvane Pro|" + c.Message))
                << dialogs.Shown[0];
        }
        EXPECT_EQ(Form.Memo1->toPlainText(), "kept");
        EXPECT_EQ(Form.CurrentFileName, previous);
        Form.Save1->trigger();
        EXPECT_EQ(Home.Read(previous), "kept");
        EXPECT_EQ(fingerprint(file), before);
    }
}

// A name comes out of the file dialogs as the system writes it: Qt's dialogs
// give C:/notes/a.txt on Windows, where the program's messages say
// C:\notes\a.txt.
TEST_F(TNotesTest, NamesFromTheDialogsAreInTheSystemsForm) {
    const std::string missing = Home.Path("missing.txt");
    QString slashed = QString::fromStdString(missing);
    slashed.replace('\\', '/');
    test::TRecordedDialogs dialogs;
    Open(slashed.toStdString());
    ASSERT_EQ(dialogs.Shown.size(), 1u);
    EXPECT_TRUE(
        dialogs.Shown[0].starts_with("Error|Tallyvane Pro|Cannot open file \"" + missing + "\""))
        << dialogs.Shown[0];
}

// The most the pad takes opens and saves back byte for byte; one character
// more is refused by Save, which leaves the file as it was.
TEST_F(TNotesTest, WhatThePadSavesOpensAgain) {
    const TNotesCapacity most = TForm1::kNotesLimits;
    std::string largest(most.LineLength, 'x');
    for (std::size_t line = 1; line < most.Lines; ++line) {
        largest += "\r\n";
    }
    const std::string file = Home.Path("largest.txt");
    Home.Write("largest.txt", largest);
    Open(file);
    EXPECT_EQ(Form.Memo1->blockCount(), static_cast<int>(most.Lines));
    Form.Save1->trigger();
    EXPECT_TRUE(Home.Read(file) == largest);

    Form.Memo1->moveCursor(QTextCursor::Start);
    Form.Memo1->insertPlainText("x");
    test::TRecordedDialogs dialogs;
    Form.Save1->trigger();
    EXPECT_EQ(dialogs.Shown,
              std::vector<std::string>{"Error|Tallyvane Pro|Text exceeds memo capacity."});
    EXPECT_TRUE(Home.Read(file) == largest);
}

// A file read only up to a NUL: Save asks before it writes over the rest.
// No offers Save as, and cancelling that leaves the file; Yes replaces it.
// Once saved, or saved under another name, Save asks no more.
TEST_F(TNotesTest, SaveOverAFileCutAtANulAsksFirst) {
    // Not "nul.txt": on Windows that name is the NUL device, whatever the folder.
    const std::string file = Home.Path("cut.txt");
    const std::string bytes = "before\0after\r\n"s;
    const std::string question =
        "The file \"" + file +
        "\" was opened only up to a NUL byte; saving over it loses everything after that "
        "byte.\nReplace it all the same? (No saves the notes under another name.)";
    Home.Write("cut.txt", bytes);
    Open(file);
    EXPECT_EQ(Form.Memo1->toPlainText(), "before");
    {
        test::TScriptedDialogs dialogs;
        dialogs.AnswerConfirm(false);
        Answer({}); // the save dialog, cancelled
        Form.Save1->trigger();
        const std::vector<test::TShownBox> asked{{test::TBoxKind::Confirm, "Confirm", question}};
        EXPECT_EQ(dialogs.Shown(), asked);
        EXPECT_EQ(Requests.back().Kind, TFileDialogKind::Save);
        EXPECT_EQ(Home.Read(file), bytes);
    }
    {
        // No, then another name: that file is written, and Save goes on
        // there without asking.
        test::TScriptedDialogs dialogs;
        dialogs.AnswerConfirm(false);
        Answer({Home.Path("other.txt")});
        Form.Save1->trigger();
        Form.Save1->trigger();
        EXPECT_EQ(Home.Read(Home.Path("other.txt")), "before");
        EXPECT_EQ(Home.Read(file), bytes);
        EXPECT_EQ(dialogs.Shown().size(), 1u);
    }
    Open(file);
    {
        test::TScriptedDialogs dialogs;
        dialogs.AnswerConfirm(true);
        Form.Save1->trigger();
        Form.Save1->trigger();
        EXPECT_EQ(Home.Read(file), "before");
        EXPECT_EQ(dialogs.Shown().size(), 1u);
    }
}

TEST_F(TNotesTest, SaveAsRemembersItsOwnLastNameAndFilter) {
    // New, then Save: the save dialog; cancelling it changes nothing.
    Form.New1->trigger();
    Answer({});
    Form.Save1->trigger();
    ASSERT_EQ(Requests.size(), 1u);
    EXPECT_EQ(Requests[0].Kind, TFileDialogKind::Save);
    EXPECT_EQ(Requests[0].FileName, "");
    EXPECT_EQ(Requests[0].FilterIndex, 0);
    EXPECT_EQ(Requests[0].DefaultExtension, "txt");
    EXPECT_EQ(Requests[0].FilterNames,
              QStringList({"Text Files (*.txt)", "HTML Files (*.htm, *.html)",
                           "Zipped Files (*.zip)", "All Files"}));
    EXPECT_EQ(Form.CurrentFileName, "");

    // The HTML filter writes the same plain text.
    QTest::keyClicks(Form.Memo1, "<b>plain</b>");
    SaveAs(Home.Path("page.htm"), 1);
    EXPECT_EQ(Home.Read(Home.Path("page.htm")), "<b>plain</b>");
    Home.Write("other.txt", "other");
    Open(Home.Path("other.txt"));
    EXPECT_EQ(Requests.back().FilterNames,
              QStringList({"Text Files (*.txt)", "Text Projects (*.txp)", "All Files"}));
    Answer({});
    Form.Saveas1->trigger();
    EXPECT_EQ(Requests.back().FileName.toStdString(), Home.Path("page.htm"));
    EXPECT_EQ(Requests.back().FilterIndex, 1);
    EXPECT_EQ(Form.CurrentFileName, Home.Path("other.txt"));
}

// Cut and Copy take the notes pad's selection when it has the focus, else
// the selected result line, else nothing; the tool bar leaves the focus.
TEST_F(TNotesTest, CutAndCopyFollowTheFocusAndTheSelection) {
    struct TCase {
        const char* Name;
        bool LineSelected;
        QWidget* Focus;
        QToolButton* Command;
        QString Clipboard;
        QString Notes;
    };
    const TCase cases[] = {
        {"copy in notes", true, Form.Memo1, Form.tbCopy, "not", "notes"},
        {"cut in notes", true, Form.Memo1, Form.tbCut, "not", "es"},
        {"copy, line selected", true, Form.ConvValue, Form.tbCopy, "40.468564224 Ares", "notes"},
        {"cut, line selected", true, Form.ConvValue, Form.tbCut, "40.468564224 Ares", "notes"},
        {"copy, nothing selected", false, Form.ConvValue, Form.tbCopy, "before", "notes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Form.ConvValue->setEditText(""); // the lines anew, none selected
        Form.ConvValue->setEditText("1");
        Form.Memo1->setPlainText("notes");
        QTextCursor start(Form.Memo1->document());
        start.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, 3);
        Form.Memo1->setTextCursor(start);
        if (c.LineSelected) {
            ClickRow(1);
        }
        Clipboard()->setText("before");
        c.Focus->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.Focus->hasFocus(); }));
        QTest::mouseClick(c.Command, Qt::LeftButton);
        EXPECT_EQ(Clipboard()->text(), c.Clipboard);
        EXPECT_EQ(Form.Memo1->toPlainText(), c.Notes);
        EXPECT_EQ(Form.ConvResults->count(), 16);
        EXPECT_EQ(Form.ConvValue->currentText(), "1");
        EXPECT_TRUE(c.Focus->hasFocus());
    }
}

TEST_F(TNotesTest, PasteGoesToTheNotesCaretWhereverTheFocusIs) {
    Form.Memo1->setPlainText("ab");
    QTextCursor between(Form.Memo1->document());
    between.movePosition(QTextCursor::NextCharacter);
    Form.Memo1->setTextCursor(between);
    ClickRow(0);
    ASSERT_TRUE(Form.ConvResults->hasFocus());
    Clipboard()->setText("pasted\r\nline");
    QTest::mouseClick(Form.tbPaste, Qt::LeftButton);
    EXPECT_EQ(Form.Memo1->toPlainText(), "apasted\nlineb");
    SaveAs(Home.Path("pasted.txt"));
    EXPECT_EQ(Home.Read(Home.Path("pasted.txt")), "apasted\r\nlineb");
}

// The popup menu's Copy is enabled only when it opens, and that state also
// governs Ctrl+C in the result list.
TEST_F(TNotesTest, ThePopupMenuDecidesWhetherCtrlCCopiesALine) {
    const auto openPopup = [&] {
        Form.PopupMenu1->popup(Form.ConvResults->mapToGlobal(QPoint(5, 5)));
        Form.PopupMenu1->hide();
    };
    const auto pressCtrlC = [&] {
        Clipboard()->setText("before");
        Form.ConvResults->setFocus();
        QTest::keyClick(Form.ConvResults, Qt::Key_C, Qt::ControlModifier);
        return Clipboard()->text();
    };
    EXPECT_EQ(pressCtrlC(), "before"); // nothing selected yet
    openPopup();
    EXPECT_FALSE(Form.mniCopy->isEnabled());
    ClickRow(2);
    EXPECT_EQ(pressCtrlC(), "before");
    openPopup();
    EXPECT_TRUE(Form.mniCopy->isEnabled());
    EXPECT_EQ(pressCtrlC(), Line(2));
}

TEST_F(TNotesTest, ShiftEnterStartsANewLineInTheFile) {
    QTest::keyClicks(Form.Memo1, "a");
    QTest::keyClick(Form.Memo1, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(Form.Memo1, "b");
    QTest::keyClick(Form.Memo1, Qt::Key_Return);
    SaveAs(Home.Path("lines.txt"));
    EXPECT_EQ(Home.Read(Home.Path("lines.txt")), "a\r\nb\r\n");
}

// A paste is held to what Open takes: the longest line (with the text it
// joins before the caret and after the selection), the most lines. What
// would go beyond is refused with Open's message and the pad keeps its
// text. A paste with a long run without a blank makes the pad wrap anywhere,
// so that laying it out takes time in proportion to its length; New wraps
// at word boundaries again.
TEST_F(TNotesTest, APasteBeyondWhatOpenTakesIsRefused) {
    const TNotesCapacity most = TForm1::kNotesLimits;
    const auto repeated = [](std::size_t count, const QString& text) {
        QString all;
        for (std::size_t i = 0; i < count; ++i) {
            all += text;
        }
        return all;
    };
    const QString longest(static_cast<qsizetype>(most.LineLength), QChar('q'));
    struct TCase {
        const char* Name;
        QString Pad;
        int SelectFrom, SelectTo; // the selection the paste replaces
        QString Pasted;
        bool Refused;
        QTextOption::WrapMode Wrap;
    };
    const auto words = QTextOption::WrapAtWordBoundaryOrAnywhere;
    const auto anywhere = QTextOption::WrapAnywhere;
    const TCase cases[] = {
        {"the longest line", "", 0, 0, longest, false, anywhere},
        {"the longest line with the caret's line", "ab\ncd", 1, 1, longest.sliced(2) + "\r\nx",
         false, anywhere},
        {"one byte more with the caret's line", "ab\ncd", 1, 1, longest + "\nx", true, words},
        {"one byte more with the line after the selection", "ab\ncd", 3, 4, "x\r" + longest, true,
         words},
        {"in place of a selection", "ab\ncd", 0, 5, longest, false, anywhere},
        {"a multi-byte character more", "", 0, 0, longest.sliced(1) + QChar(0xE9), true, words},
        {"the most lines", "", 0, 0, repeated(most.Lines - 1, "\r\n"), false, words},
        {"a line more", "a\n", 2, 2, repeated(most.Lines - 1, "\r"), true, words},
        {"short words", "", 0, 0, repeated(4000, "word "), false, words},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Form.New1->trigger();
        Form.Memo1->setPlainText(c.Pad);
        QTextCursor selection(Form.Memo1->document());
        selection.setPosition(c.SelectFrom);
        selection.setPosition(c.SelectTo, QTextCursor::KeepAnchor);
        Form.Memo1->setTextCursor(selection);
        Clipboard()->setText(c.Pasted);
        test::TRecordedDialogs dialogs;
        Form.Memo1->setFocus();
        QTest::keyClick(Form.Memo1, Qt::Key_V, Qt::ControlModifier);
        if (c.Refused) {
            EXPECT_EQ(dialogs.Shown,
                      std::vector<std::string>{"Error|Tallyvane Pro|Text exceeds memo capacity."});
            EXPECT_TRUE(Form.Memo1->toPlainText() == c.Pad); // too long to show
        } else {
            EXPECT_EQ(dialogs.Shown, std::vector<std::string>{});
            QString expected = c.Pad;
            expected.replace(c.SelectFrom, c.SelectTo - c.SelectFrom, c.Pasted);
            expected.replace("\r\n", "\n").replace('\r', '\n');
            EXPECT_TRUE(Form.Memo1->toPlainText() == expected);
        }
        EXPECT_EQ(Form.Memo1->wordWrapMode(), c.Wrap);
    }
    Form.New1->trigger();
    EXPECT_EQ(Form.Memo1->wordWrapMode(), words);
}

} // namespace
} // namespace tv
