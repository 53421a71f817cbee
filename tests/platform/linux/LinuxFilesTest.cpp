// What only the Linux backend does with files: untidy settings files kept
// byte for byte, several writers at once, full disks, permissions, links,
// and the detached xdg-open.

#include "platform/Files.h"
#include "platform/PlatformErrors.h"
#include "platform/Profile.h"
#include "platform/Registry.h"
#include "platform/linux/SafeFile.h"
#include "support/Hermetic.h"
#include "support/TestSystem.h"
#include "support/linux/LinuxSystem.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

namespace tv::platform {
namespace {

using test::ErrorText;
using test::TScopedVariable;
using test::TTestFolder;

std::vector<std::string> Names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : ListFolder(folder).value_or(std::vector<TFolderEntry>{})) {
        names.push_back(entry.Name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(LinuxIniFile, UntidyFilesKeepEveryOtherByte) {
    struct TCase {
        const char* Name;
        const char* Before;
        const char* Key;
        const char* After;
    };
    const TCase cases[] = {
        {"other lines stay; the key's line is written anew",
         "; settings\r\n\r\n[Form]\r\n  Top = 1 \r\n\r\n[Settings]\r\ncb1 = 0\r\n", "Top",
         "; settings\r\n\r\n[Form]\r\nTop=9\r\n\r\n[Settings]\r\ncb1 = 0\r\n"},
        {"a new key goes before the blank lines that end the section",
         "[Form]\r\nTop=1\r\n\r\n\r\n[Settings]\r\n", "Left",
         "[Form]\r\nTop=1\r\nLeft=9\r\n\r\n\r\n[Settings]\r\n"},
        {"LF line ends stay; the new line has CR LF", "[Form]\nTop=1\nLeft=2\n", "Width",
         "[Form]\nTop=1\nLeft=2\nWidth=9\r\n"},
        {"a last line without line end", "[Form]\r\nTop=1", "Left",
         "[Form]\r\nTop=1\r\nLeft=9\r\n"},
        {"a replaced last line keeps having no line end", "[Form]\r\nTop=1", "Top",
         "[Form]\r\nTop=9"},
        {"lone CR line ends", "[Form]\rTop=1\rLeft=2\r", "Left", "[Form]\rTop=1\rLeft=9\r"},
        {"a section written with blanks", "[ Form ]\r\nTop=1\r\n", "Top", "[ Form ]\r\nTop=9\r\n"},
    };
    TTestFolder folder;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        folder.Write("untidy.ini", c.Before);
        WriteProfileValue(folder.Path("untidy.ini"), "Form", c.Key, "9");
        EXPECT_EQ(folder.Read("untidy.ini"), c.After);
        EXPECT_EQ(ReadProfileValue(folder.Path("untidy.ini"), "Form", c.Key, ""), "9");
    }
    folder.Write("cr.ini", "[Settings]\rcb1=4\r[Form]\rTop=5");
    EXPECT_EQ(ReadProfileValue(folder.Path("cr.ini"), "Form", "Top", ""), "5");
    EXPECT_EQ(ReadProfileValue(folder.Path("cr.ini"), "Settings", "cb1", ""), "4");
}

TEST(LinuxIniFile, WritersInSeveralProcessesLoseNothing) {
    constexpr int kProcesses = 4;
    constexpr int kKeys = 20;
    TTestFolder folder;
    const std::string file = folder.Path("shared.ini");
    ASSERT_TRUE(test::RunInProcesses(kProcesses, [&](int process) {
        for (int i = 0; i < kKeys; ++i) {
            WriteProfileInteger(file, "Section" + std::to_string(i % 3),
                                "p" + std::to_string(process) + "-" + std::to_string(i), i);
        }
    }));
    for (int process = 0; process < kProcesses; ++process) {
        for (int i = 0; i < kKeys; ++i) {
            const std::string key = "p" + std::to_string(process) + "-" + std::to_string(i);
            EXPECT_EQ(ReadProfileInteger(file, "Section" + std::to_string(i % 3), key, -1), i)
                << key;
        }
    }
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"shared.ini"});
}

// A close that changed nothing must not rewrite (and wait for) the file each
// time, nor fail on a file the user made read-only.
TEST(LinuxIniFile, WritingWhatTheFileAlreadySaysLeavesItAlone) {
    TTestFolder folder;
    const std::string file = folder.Path("settings.ini");
    folder.Write("settings.ini", "[Form]\r\nTop=1\r\n");
    struct stat before {};
    ASSERT_EQ(stat(file.c_str(), &before), 0);
    test::SetReadOnly(file, true);
    WriteProfileValue(file, "Form", "Top", "1");
    struct stat after {};
    ASSERT_EQ(stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(folder.Read("settings.ini"), "[Form]\r\nTop=1\r\n");
    test::SetReadOnly(file, false);
    // The same value written untidily is written anew, once.
    folder.Write("settings.ini", "[Form]\r\n Top = 1\r\n");
    WriteProfileValue(file, "Form", "Top", "1");
    EXPECT_EQ(folder.Read("settings.ini"), "[Form]\r\nTop=1\r\n");
}

TEST(LinuxIniFile, AnUnreadableFileIsNeitherReadNorReplaced) {
    TTestFolder folder;
    MakeFolders(folder.Path("settings.ini")); // a folder where the file should be
    EXPECT_EQ(ReadProfileValue(folder.Path("settings.ini"), "Form", "Top", "7"), "7");
    EXPECT_EQ(
        ErrorText([&] { WriteProfileValue(folder.Path("settings.ini"), "Form", "Top", "1"); }),
        "Unable to write to " + folder.Path("settings.ini"));
    EXPECT_TRUE(FolderExists(folder.Path("settings.ini")));
}

TEST(LinuxFullDisk, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    TTestFolder folder;
    folder.Write("notes.txt", "old notes");
    folder.Write("settings.ini", "[Form]\r\nTop=1\r\n");
    TRegistryKey key;
    {
        TScopedVariable data("XDG_DATA_HOME", folder.Path("data"));
        ASSERT_TRUE(key.Open(THive::CurrentUser, "Software\\K", TKeyOpen::Create));
    }
    const std::string big(64 * 1024, 'x');
    {
        test::TFileSizeLimit limit(4096);
        EXPECT_EQ(ErrorText([&] { WriteWholeFile(folder.Path("notes.txt"), big); }),
                  "Stream write error");
        EXPECT_THROW(WriteWholeFile(folder.Path("notes.txt"), big), EStreamWriteError);
        EXPECT_EQ(
            ErrorText([&] { WriteProfileValue(folder.Path("settings.ini"), "Form", "Top", big); }),
            "Unable to write to " + folder.Path("settings.ini"));
        TScopedVariable data("XDG_DATA_HOME", folder.Path("data"));
        EXPECT_EQ(ErrorText([&] { key.WriteString("Big", big); }), "Failed to set data for 'Big'");
    }
    EXPECT_EQ(folder.Read("notes.txt"), "old notes");
    EXPECT_EQ(folder.Read("settings.ini"), "[Form]\r\nTop=1\r\n");
    EXPECT_EQ(Names(folder.Path()),
              (std::vector<std::string>{"data", "notes.txt", "settings.ini"}));
    EXPECT_EQ(Names(folder.Path("data/tallyvane/registry")),
              std::vector<std::string>{"HKEY_CURRENT_USER.reg"});

    // A device is written in place; /dev/full is always full.
    EXPECT_EQ(ErrorText([] { WriteWholeFile("/dev/full", "x"); }), "Stream write error");
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

// Every reader takes only a regular file (or a link to one) within its size
// limit: a pipe nobody writes, an endless device, a folder and an oversized
// file are refused at once, as unreadable, and a writer never replaces them.
TEST(LinuxFiles, ReadersTakeOnlyRegularFilesOfBoundedSize) {
    TTestFolder folder;
    struct TCase {
        const char* Name;
        std::function<void(const std::string&)> Make;
        const char* Reason;
    };
    const TCase cases[] = {
        {"a pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); },
         "Invalid argument"},
        {"a link to an endless device",
         [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
         "Invalid argument"},
        {"a folder", [](const std::string& path) { MakeFolders(path); }, "Is a directory"},
        {"a file past the limit (sparse)",
         [](const std::string& path) {
             std::ofstream(path).close();
             ASSERT_EQ(::truncate(path.c_str(), (std::int64_t{1} << 20) + 1), 0);
         },
         "File too large"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = folder.Path(std::string("x-") + c.Name);
        c.Make(path);
        const std::string message = "Cannot open file \"" + path + "\". " + c.Reason;
        EXPECT_EQ(ErrorText([&] { ReadWholeFile(path, 1 << 20); }), message);
        EXPECT_THROW(ReadWholeFile(path, 1 << 20), EFileOpenError);
        EXPECT_EQ(ReadProfileValue(path, "Form", "Top", "7"), "7");
        EXPECT_EQ(ErrorText([&] { WriteProfileValue(path, "Form", "Top", "1"); }),
                  "Unable to write to " + path);
    }
    EXPECT_THROW(ReadWholeFile(folder.Path("x-a file past the limit (sparse)"), 1 << 20),
                 EFileTooLargeError);
    EXPECT_TRUE(std::filesystem::is_fifo(folder.Path("x-a pipe")));

    // A link to a regular file is read; the limit counts bytes, not more.
    folder.Write("notes.txt", "1234");
    std::filesystem::create_symlink(folder.Path("notes.txt"), folder.Path("link.txt"));
    EXPECT_EQ(ReadWholeFile(folder.Path("link.txt"), 4), "1234");
    EXPECT_THROW(ReadWholeFile(folder.Path("link.txt"), 3), EFileTooLargeError);
    // Saving into a pipe that nobody reads fails instead of waiting.
    EXPECT_EQ(ErrorText([&] { WriteWholeFile(folder.Path("x-a pipe"), "x"); }),
              "Cannot create file \"" + folder.Path("x-a pipe") + "\". No such device or address");
}

// Runs `save` in a child process whose files may not grow past 4 KiB, so that
// the size limit's signal kills it in the middle of its write. True when it
// ended so.
bool KilledWhileSaving(const std::function<void()>& save) {
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        const rlimit small{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &small);
        std::signal(SIGXFSZ, SIG_DFL);
        try {
            save();
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) &&
           WTERMSIG(status) == SIGXFSZ;
}

// The hidden temporary files in `folder`.
std::vector<std::string> TempFiles(const std::string& folder) {
    std::vector<std::string> temps;
    for (const std::string& name : Names(folder)) {
        if (name.starts_with('.') && name.ends_with(".tmp")) {
            temps.push_back(name);
        }
    }
    return temps;
}

// A save killed while it writes leaves no temporary file behind, for notes,
// settings and hives alike: unnamed temporary files get a name only when they
// are complete, and the named ones that ended processes left (where the file
// system has no unnamed files) are removed by the next save.
TEST(LinuxFiles, ASaveKilledWhileWritingLeavesNoTemporaryFile) {
    TTestFolder folder;
    TScopedVariable data("XDG_DATA_HOME", folder.Path("data"));
    CreateRegistryKey(THive::CurrentUser, "Software\\K");
    const std::string big(512 * 1024, 'x'); // within every writer's limit
    struct TCase {
        const char* Name;
        std::string File; // in `folder`
        std::function<void(const std::string&)> Save;
    };
    const std::string notes = folder.Path("notes.txt");
    const std::string settings = folder.Path("settings.ini");
    const TCase cases[] = {
        {"notes", "notes.txt", [&](const std::string& bytes) { WriteWholeFile(notes, bytes); }},
        {"settings", "settings.ini",
         [&](const std::string& bytes) { WriteProfileValue(settings, "Form", "Top", bytes); }},
        {"hive", "data/tallyvane/registry/HKEY_CURRENT_USER.reg",
         [](const std::string& bytes) {
             TRegistryKey key;
             ASSERT_TRUE(key.Open(THive::CurrentUser, "Software\\K", TKeyOpen::Existing));
             key.WriteString("V", bytes);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string target = folder.Path(c.File);
        const std::string where = linux_fs::ParentFolder(target);
        c.Save("old");
        const std::string before = folder.Read(c.File);

        ASSERT_TRUE(KilledWhileSaving([&] { c.Save(big); }));
        EXPECT_EQ(TempFiles(where), std::vector<std::string>{});
        EXPECT_EQ(folder.Read(c.File), before);

        // Where a named temporary file had to be used, the killed save leaves
        // it, and the next save removes it.
        ASSERT_TRUE(KilledWhileSaving(
            [&] { linux_fs::ReplaceFileContent(target, big, linux_fs::TTempFile::Named); }));
        ASSERT_EQ(TempFiles(where).size(), 1u);
        EXPECT_EQ(folder.Read(c.File), before);
        c.Save("new");
        EXPECT_EQ(TempFiles(where), std::vector<std::string>{});
    }
    EXPECT_EQ(ReadWholeFile(notes), "new");
    EXPECT_EQ(ReadProfileValue(settings, "Form", "Top", ""), "new");
}

TEST(LinuxFiles, ReplacingKeepsPermissionsAndWritesThroughLinks) {
    TTestFolder folder;
    folder.Write("notes.txt", "old");
    ::chmod(folder.Path("notes.txt").c_str(), 0640);
    WriteWholeFile(folder.Path("notes.txt"), "new");
    struct stat st {};
    ASSERT_EQ(::stat(folder.Path("notes.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    std::filesystem::create_symlink(folder.Path("notes.txt"), folder.Path("link.txt"));
    WriteWholeFile(folder.Path("link.txt"), "through the link");
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("link.txt")));
    EXPECT_EQ(folder.Read("notes.txt"), "through the link");

    // Removing a link removes the link, not what it points at, even read-only.
    test::SetReadOnly(folder.Path("notes.txt"), true);
    EXPECT_TRUE(RemoveFile(folder.Path("link.txt")));
    EXPECT_EQ(folder.Read("notes.txt"), "through the link");
}

// A link that points at nothing is followed like any other: the save creates
// its target and the link stays. A target in a missing folder is an error
// that names the link, and the link stays as it was.
TEST(LinuxFiles, ADanglingLinkGetsItsTargetCreated) {
    TTestFolder folder;
    std::filesystem::create_directory(folder.Path("sub"));
    struct TCase {
        const char* Name;
        std::vector<std::pair<std::string, std::string>> Links; // name, where it points
        std::string Created;                                    // "" when the save fails
    };
    const TCase cases[] = {
        {"absolute", {{"dangle.txt", folder.Path("new.txt")}}, "new.txt"},
        {"relative, through a second link",
         {{"dangle.txt", "second.txt"}, {"second.txt", "sub/../sub/new.txt"}},
         "sub/new.txt"},
        {"into a missing folder", {{"dangle.txt", folder.Path("missing/new.txt")}}, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const auto& [name, target] : c.Links) {
            std::filesystem::remove(folder.Path(name));
            std::filesystem::create_symlink(target, folder.Path(name));
        }
        const std::string link = folder.Path("dangle.txt");
        const std::string error = ErrorText([&] { WriteWholeFile(link, "notes"); });
        if (c.Created.empty()) {
            EXPECT_EQ(error, "Cannot create file \"" + link + "\". No such file or directory");
        } else {
            EXPECT_EQ(error, "");
            EXPECT_EQ(folder.Read(c.Created), "notes");
        }
        EXPECT_TRUE(std::filesystem::is_symlink(link));
    }
}

// Saves that must not part a file from what it is: a hard-linked file keeps
// its links (written in place), another user's file keeps its owner (in
// place when this user is not root; root gives the new file the old owner),
// and every save keeps the extended attributes.
TEST(LinuxFiles, SavesKeepHardLinksOwnersAndExtendedAttributes) {
    TTestFolder folder;
    folder.Write("notes.txt", "old");
    std::filesystem::create_hard_link(folder.Path("notes.txt"), folder.Path("other.txt"));
    WriteWholeFile(folder.Path("notes.txt"), "new");
    EXPECT_EQ(folder.Read("other.txt"), "new");
    EXPECT_EQ(std::filesystem::hard_link_count(folder.Path("notes.txt")), 2u);

    folder.Write("tagged.txt", "old");
    const std::string tagged = folder.Path("tagged.txt");
    if (::setxattr(tagged.c_str(), "user.tallyvane", "kept", 4, 0) == 0) {
        WriteWholeFile(tagged, "new");
        char value[8] = {};
        EXPECT_EQ(::getxattr(tagged.c_str(), "user.tallyvane", value, sizeof value), 4);
        EXPECT_STREQ(value, "kept");
    }

    if (::geteuid() != 0) {
        return; // files of other users need root to make
    }
    struct TOwners {
        const char* Name;
        uid_t Saver; // 0: root itself
    };
    for (const TOwners& c : {TOwners{"root saves", 0}, TOwners{"another user saves", 4243}}) {
        SCOPED_TRACE(c.Name);
        folder.Write("theirs.txt", "old");
        const std::string theirs = folder.Path("theirs.txt");
        ASSERT_EQ(::chown(theirs.c_str(), 4242, 4242), 0);
        ::chmod(theirs.c_str(), 0666);
        ::chmod(folder.Path().c_str(), 0777);
        // In a process of its own: a changed user is the whole process's.
        const pid_t child = ::fork();
        if (child == 0) {
            const bool saved = (c.Saver == 0 || ::seteuid(c.Saver) == 0) &&
                               ErrorText([&] { WriteWholeFile(theirs, "new"); }).empty();
            ::_exit(saved ? 0 : 1);
        }
        int status = -1;
        ::waitpid(child, &status, 0);
        EXPECT_EQ(status, 0);
        struct stat st {};
        ASSERT_EQ(::stat(theirs.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 4242u);
        EXPECT_EQ(folder.Read("theirs.txt"), "new");
    }
}

// In a sticky folder that everyone may write (as /tmp), a link that belongs
// neither to the user nor to the folder's owner is not followed, by notes
// saves and settings writes alike, as the kernel refuses to follow it; the
// user's own link there is followed.
TEST(LinuxFiles, OthersLinksInStickyFoldersAreNotFollowed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "links of other users need root to make";
    }
    TTestFolder folder;
    folder.Write("target.ini", "[Form]\r\nTop=1\r\n");
    const std::string shared = folder.Path("shared");
    std::filesystem::create_directory(shared);
    ::chmod(shared.c_str(), 01777);
    const std::string theirs = shared + "/theirs.ini";
    const std::string mine = shared + "/mine.ini";
    std::filesystem::create_symlink(folder.Path("target.ini"), theirs);
    std::filesystem::create_symlink(folder.Path("target.ini"), mine);
    ASSERT_EQ(::lchown(theirs.c_str(), 4242, 4242), 0);

    EXPECT_EQ(ErrorText([&] { WriteWholeFile(theirs, "x"); }),
              "Cannot create file \"" + theirs + "\". Permission denied");
    EXPECT_EQ(ErrorText([&] { WriteProfileValue(theirs, "Form", "Top", "2"); }),
              "Unable to write to " + theirs);
    EXPECT_EQ(folder.Read("target.ini"), "[Form]\r\nTop=1\r\n");
    WriteProfileValue(mine, "Form", "Top", "3");
    EXPECT_EQ(ReadProfileValue(folder.Path("target.ini"), "Form", "Top", ""), "3");
}

TEST(LinuxShell, OpenStartsADetachedXdgOpenAndReportsNothing) {
    TTestFolder folder;
    MakeFolders(folder.Path("bin"));
    // A stand-in xdg-open that writes its argument and its session id.
    folder.Write("bin/xdg-open",
                 "#!/bin/sh\n"
                 "set -- \"$1\" \"$(cut -d' ' -f6 /proc/$$/stat)\"\n"
                 "printf '%s\\n%s\\n' \"$1\" \"$2\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.out\"\n");
    ::chmod(folder.Path("bin/xdg-open").c_str(), 0755);
    {
        test::TScopedVariable path("PATH", folder.Path("bin") + ":/usr/bin:/bin");
        OpenInShell(nullptr, "/some folder/with blanks", "ignored");
    }
    // Wait for the detached process, however slow the machine.
    for (int i = 0; i < 600 && !FileExists(folder.Path("bin/xdg-open.out")); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::ifstream out(folder.Path("bin/xdg-open.out"));
    std::string target;
    long session = 0;
    std::getline(out, target);
    out >> session;
    EXPECT_EQ(target, "/some folder/with blanks");
    EXPECT_NE(session, static_cast<long>(::getsid(0))); // a session of its own

    test::TScopedVariable noPath("PATH", folder.Path("empty"));
    OpenInShell(nullptr, "/tmp", ""); // no xdg-open at all: nothing happens
}

} // namespace
} // namespace tv::platform
