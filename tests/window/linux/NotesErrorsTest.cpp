// The notes pad's errors as the Linux backend words them: a pipe where a file
// was expected, permission bits, a folder that is gone, and a full disk (a
// limit on file sizes).

#include "support/ScriptedDialogs.h"
#include "support/linux/LinuxSystem.h"
#include "window/NotesFixture.h"

#include <QPlainTextEdit>
#include <QTest>
#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace tv {
namespace {

using test::TNotesTest;

// A name that opens nothing, whether missing or not a file: the error, and
// Save goes on writing the notes to the file opened before; nothing is created
// under the name that failed. "pipe.txt" is the name the open dialog makes of
// a pipe "pipe" typed without an extension.
TEST_F(TNotesTest, AFailedOpenOfANameThatIsNoFileKeepsSavingToThePreviousFile) {
    const std::string previous = Home.Path("a.txt");
    Home.Write("a.txt", "good");
    ASSERT_EQ(mkfifo(Home.Path("pipe").c_str(), 0600), 0);
    struct TCase {
        const char* Name;
        std::string Opened;
        std::string Message;
    };
    const TCase cases[] = {
        {"a missing file", Home.Path("new.txt"), ". No such file or directory."},
        {"a pipe", Home.Path("pipe"), ". Invalid argument."},
        {"a pipe with the dialog's extension", Home.Path("pipe.txt"),
         ". No such file or directory."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Home.Write("a.txt", "good");
        Open(previous);
        QTest::keyClicks(Form.Memo1, "X");
        test::TRecordedDialogs dialogs;
        Open(c.Opened);
        EXPECT_EQ(dialogs.Shown,
                  std::vector<std::string>{"Error|Tallyvane Pro|Cannot open file \"" + c.Opened +
                                           "\"" + c.Message});
        EXPECT_EQ(Form.CurrentFileName, previous);
        Form.Save1->trigger();
        EXPECT_EQ(Home.Read(previous), "Xgood"); // typed at the caret, at the start
        if (c.Opened != Home.Path("pipe")) {
            EXPECT_EQ(Home.Read(c.Opened), "<missing>");
        }
    }
    EXPECT_EQ(Requests.size(), 6u); // no save dialog
}

// A file the pad cannot load, whether too large for it or unreadable: the
// error, the notes stay, and Save still writes to the file opened before,
// never over the one that failed.
// A save that fails keeps the previous file whole and leaves no other file.
TEST_F(TNotesTest, AFailedSaveShowsTheErrorAndKeepsThePreviousFile) {
    const std::string notes(64 * 1024, 'x');
    struct TCase {
        const char* Name;
        std::string File;
        std::function<void()> Prepare;
        std::string Message;
    };
    const std::string readOnly = Home.Path("files/read-only.txt");
    const std::string full = Home.Path("files/full.txt");
    const std::string missing = Home.Path("no such folder/notes.txt");
    const TCase cases[] = {
        {"read-only file", readOnly,
         [&] {
             std::filesystem::permissions(readOnly, std::filesystem::perms::all,
                                          std::filesystem::perm_options::remove);
         },
         "Cannot create file \"" + readOnly + "\". Permission denied."},
        {"missing folder", missing, [] {},
         "Cannot create file \"" + missing + "\". No such file or directory."},
        {"disk full", full, [] {}, "Stream write error."},
    };
    Form.Memo1->setPlainText(QString::fromStdString(notes));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.File != missing) {
            Home.Write("files/" + std::filesystem::path(c.File).filename().string(), "previous");
        }
        c.Prepare();
        test::TRecordedDialogs dialogs;
        {
            // Files may not grow beyond 4 KiB, as on a nearly full disk.
            std::optional<test::TFileSizeLimit> limit;
            if (c.File == full) {
                limit.emplace(4096);
            }
            SaveAs(c.File);
        }
        EXPECT_EQ(dialogs.Shown, std::vector<std::string>{"Error|Tallyvane Pro|" + c.Message});
        EXPECT_EQ(Form.CurrentFileName, c.File);
        EXPECT_EQ(Home.Read(c.File), c.File == missing ? "<missing>" : "previous");
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Home.Path("files")), {}), 2);
}

} // namespace
} // namespace tv
