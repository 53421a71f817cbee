// The installed-programs entry, the uninstaller and the registry reset, run
// in-process against temporary folders, the test registry and scripted boxes.

#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "support/FileRaces.h"
#include "support/Hermetic.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSystem.h"
#include "upkeep/AppFunctions.h"
#include "upkeep/RegistryReset.h"
#include "upkeep/Uninstaller.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace tv {
namespace {

using platform::THive;
using platform::TKeyOpen;
using platform::TRegistryKey;
using test::TBoxKind;
using test::TreeChecksum;
using test::TScriptedDialogs;
using test::TShownBox;
using test::TTestFolder;

// In-process tests of RegisterUninstallEntry, RunUninstall, RunUninstallCommand and
// IsInstallEntryInside. SetUp points the user's Desktop and Programs shell folders into a fresh
// test folder and places "app/tallyvane.exe" there, without an install list; tests write the list
// they need with InstallList. Results are read back from the uninstall key and the RunOnce values,
// through Values and RunOnce, and from the boxes the scripted dialogs recorded. Several tests
// plant links, "..", absolute paths, drive names, NUL bytes or a folder swapped with a link while
// the uninstall runs, and check by tree checksum that nothing outside the program's folder
// changes.
const std::string kSep(1, platform::PathSeparator());
// Per-user shell folder values; SetUp points Desktop and Programs into the test folder, where the
// uninstall then removes the shortcuts.
const std::string kShellFolders =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Every value of a key as "name=text" (DWORDs as numbers); empty when missing.
std::map<std::string, std::string> Values(THive hive, std::string_view path,
                                          std::initializer_list<const char*> names) {
    // Names missing from the key are left out of the map, so comparing maps also checks that a
    // value is absent.
    std::map<std::string, std::string> values;
    TRegistryKey key;
    if (!key.Open(hive, path, TKeyOpen::ReadOnly)) {
        return values;
    }
    for (const char* name : names) {
        // A DWORD is read with default 0 and turned into decimal text, so the DWORD 1 reads as
        // "1".
        if (key.ValueKind(name) == platform::TValueKind::Dword) {
            values[name] = std::to_string(key.ReadDword(name, 0));
        } else if (key.ValueExists(name)) {
            values[name] = key.ReadString(name);
        }
    }
    return values;
}

void SetValues(THive hive, std::string_view path,
               std::initializer_list<std::pair<const char*, const char*>> values) {
    // An ASSERT inside a void helper returns from the helper only; the calling test goes on.
    TRegistryKey key;
    ASSERT_TRUE(key.Open(hive, path, TKeyOpen::Create)) << path;
    for (const auto& [name, text] : values) {
        key.WriteString(name, text);
    }
}

// A registry of the test's own, shell folders inside a fresh test folder, and
// an installed program "app/tallyvane.exe" with its list.
class UpkeepTest : public testing::Test {
protected:
    void SetUp() override {
        platform::MakeFolders(folder.Path("Desktop"));
        platform::MakeFolders(folder.Path("Programs"));
        platform::MakeFolders(folder.Path("app"));
        SetValues(THive::CurrentUser, kShellFolders,
                  {{"Desktop", Desktop.c_str()}, {"Programs", Programs.c_str()}});
        folder.Write("app" + kSep + "tallyvane.exe", "program");
    }

    // Each entry ends in "\r\n"; an empty entry gives an empty line.
    void InstallList(std::initializer_list<std::string> entries) const {
        std::string text;
        for (const auto& entry : entries) {
            text += entry + "\r\n";
        }
        folder.Write("app" + kSep + "install.txt", text);
    }

    // Only the main value and numbered values 0 to 2 are read; higher numbers are never seen here.
    std::map<std::string, std::string> RunOnce() const {
        return Values(THive::LocalMachine, kRunOnceKey,
                      {"Delete Tallyvane Pro", "Delete Tallyvane Pro file 0",
                       "Delete Tallyvane Pro file 1", "Delete Tallyvane Pro file 2"});
    }

    bool EntryExists() const {
        // The entry is judged by its key alone, not by its values.
        return platform::RegistryKeyExists(THive::LocalMachine, kUninstallKey);
    }

    // Declared first, so it is built before the folder and the paths below and outlives them.
    const test::TFreshRegistry registry;
    TTestFolder folder;
    TScriptedDialogs dialogs;
    // These members are initialised in declaration order, after folder, so folder.Path is ready.
    const std::string Desktop = folder.Path("Desktop");
    const std::string Programs = folder.Path("Programs");
    const std::string App = folder.Path("app") + kSep;
    const TInstallation Installed{App + "tallyvane.exe", ""};
};

// What the next system start runs to delete a file.
std::string DeleteCommand(const std::string& path) {
    // The short form of the path goes in quotes; a path with no short form gives empty quotes, as
    // the read-only test expects for "gone".
    return "cmd.exe /c del /f /q \"" + platform::ShortPathName(path) + "\"";
}

TEST_F(UpkeepTest, FirstStartCreatesTheEntryAndAMovedProgramKeepsIt) {
    RegisterUninstallEntry(Installed);
    const std::map<std::string, std::string> expected = {
        {"DisplayName", "Tallyvane Pro"},
        {"UninstallString", "\"" + App + "tallyvane.exe\" /uninstall"}};
    EXPECT_EQ(Values(THive::LocalMachine, kUninstallKey, {"DisplayName", "UninstallString"}),
              expected);

    // A program in another folder, with no install list beside it, leaves the existing entry
    // unchanged.
    RegisterUninstallEntry({folder.Path("moved") + kSep + "tallyvane.exe", ""});
    EXPECT_EQ(Values(THive::LocalMachine, kUninstallKey, {"DisplayName", "UninstallString"}),
              expected);
    EXPECT_TRUE(dialogs.Shown().empty());
}

// An installed copy (its install list beside it) puts its own path into an
// entry that names another program or that an older version wrote; any other
// copy leaves an existing entry as it found it.
TEST_F(UpkeepTest, AnInstalledCopyTakesOverAnEntryThatNamesAnotherProgram) {
    // The quoted form that an installed copy writes and counts as its own.
    const std::string ours = "\"" + App + "tallyvane.exe\" /uninstall";
    const std::string elsewhere = "\"C:\\Old\\tallyvane.exe\" /uninstall";
    struct TCase {
        const char* Name;
        bool Installed;
        // The value written is the DWORD 1 rather than a string.
        std::optional<std::string> Before; // nullopt: the value is a number
        bool TakenOver;
    };
    // Trace: only an installed copy takes over; a value naming another place, an unquoted value or
    // a number is replaced with the quoted form, while a value that is already ours keeps "Old
    // name".
    const TCase cases[] = {
        {"another place, installed", true, elsewhere, true},
        {"another place, not installed", false, elsewhere, false},
        {"unquoted by an older version", true, App + "tallyvane.exe /uninstall", true},
        {"a number", true, std::nullopt, true},
        {"already ours", true, ours, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Removing the list first leaves c.Installed alone to decide whether the copy counts as
        // installed.
        platform::RemoveFile(App + "install.txt");
        if (c.Installed) {
            InstallList({"tallyvane.exe", "install.txt"});
        }
        platform::DeleteRegistryKey(THive::LocalMachine, kUninstallKey);
        TRegistryKey entry;
        ASSERT_TRUE(entry.Open(THive::LocalMachine, kUninstallKey, TKeyOpen::Create));
        entry.WriteString("DisplayName", "Old name");
        if (c.Before) {
            entry.WriteString("UninstallString", *c.Before);
        } else {
            entry.WriteDword("UninstallString", 1);
        }
        // Closed before RegisterUninstallEntry opens the same key.
        entry.Close();

        RegisterUninstallEntry(Installed);

        const auto values =
            Values(THive::LocalMachine, kUninstallKey, {"DisplayName", "UninstallString"});
        // at() throws if DisplayName is missing, so the entry must always keep a DisplayName.
        EXPECT_EQ(values.at("DisplayName"), c.TakenOver ? "Tallyvane Pro" : "Old name");
        // When a number stays, it reads as "1" and no string is expected, so the check is skipped.
        if (c.TakenOver || c.Before) {
            EXPECT_EQ(values.at("UninstallString"), c.TakenOver ? ours : *c.Before);
        }
    }
}

TEST_F(UpkeepTest, DevelopmentBuildsAreNeverRegistered) {
    // folder.Path("APP") differs from the program's folder only in case, yet still counts as the
    // development folder; another folder doesn't.
    RegisterUninstallEntry({Installed.ExecutablePath, folder.Path("APP")});
    EXPECT_FALSE(EntryExists());
    RegisterUninstallEntry({Installed.ExecutablePath, folder.Path("other")});
    EXPECT_TRUE(EntryExists());
}

TEST_F(UpkeepTest, PendingDeletionsAreClearedUpToTheFirstGap) {
    struct TCase {
        const char* Name;
        std::vector<const char*> Before;
        std::vector<const char*> After;
    };
    // Trace: the main value and "file 0", "file 1" go; "file 2" is missing, so clearing stops and
    // "file 3" stays. Without the main value, the numbered values aren't touched.
    const TCase cases[] = {
        {"numbered values after the main one",
         {"Delete Tallyvane Pro", "Delete Tallyvane Pro file 0", "Delete Tallyvane Pro file 1",
          "Delete Tallyvane Pro file 3"},
         {"Delete Tallyvane Pro file 3"}},
        {"numbered values alone stay",
         {"Delete Tallyvane Pro file 0"},
         {"Delete Tallyvane Pro file 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        platform::DeleteRegistryKey(THive::LocalMachine, kRunOnceKey);
        TRegistryKey runOnce;
        ASSERT_TRUE(runOnce.Open(THive::LocalMachine, kRunOnceKey, TKeyOpen::Create));
        for (const char* name : c.Before) {
            runOnce.WriteString(name, "x");
        }
        runOnce.Close();
        RegisterUninstallEntry(Installed);
        std::vector<const char*> left;
        // The same key object is reopened read-only to see what is left.
        ASSERT_TRUE(runOnce.Open(THive::LocalMachine, kRunOnceKey, TKeyOpen::ReadOnly));
        for (const char* name : c.Before) {
            if (runOnce.ValueExists(name)) {
                left.push_back(name);
            }
        }
        EXPECT_EQ(left, c.After);
    }
}

TEST_F(UpkeepTest, UninstallRemovesShortcutsListedFilesAndFoldersAndSchedulesTheProgram) {
    folder.Write("Desktop" + kSep + "Tallyvane Pro" + platform::ShortcutExtension(), "link");
    folder.Write("Programs" + kSep + "Tallyvane Pro" + platform::ShortcutExtension(), "link");
    platform::MakeFolders(Programs + kSep + "Tallyvane Pro" + kSep + "deep");
    folder.Write("Programs" + kSep + "Tallyvane Pro" + kSep + "deep" + kSep + "help.txt", "x");
    platform::MakeFolders(App + "res");
    folder.Write("app" + kSep + "res" + kSep + "icon.png", "icon");
    // The list has a folder before its own file, an empty line and the program in upper case; the
    // folder still goes, the empty line is skipped, and the running program is kept on disk and
    // scheduled rather than deleted.
    InstallList({"res" + kSep, "res" + kSep + "icon.png", "", "TALLYVANE.EXE", "install.txt"});
    RegisterUninstallEntry(Installed);

    // The shortcuts and the Programs folder named after the product aren't listed, yet they go.
    RunUninstall(Installed);

    EXPECT_FALSE(
        platform::FileExists(Desktop + kSep + "Tallyvane Pro" + platform::ShortcutExtension()));
    EXPECT_FALSE(platform::FolderExists(Programs + kSep + "Tallyvane Pro"));
    EXPECT_FALSE(
        platform::FileExists(Programs + kSep + "Tallyvane Pro" + platform::ShortcutExtension()));
    EXPECT_FALSE(platform::FolderExists(App + "res"));
    EXPECT_FALSE(platform::FileExists(App + "install.txt"));
    // The running program stays until the next start, when the RunOnce command deletes it.
    EXPECT_TRUE(platform::FileExists(Installed.ExecutablePath));
    EXPECT_EQ(RunOnce(), (std::map<std::string, std::string>{
                             {"Delete Tallyvane Pro", DeleteCommand(Installed.ExecutablePath)}}));
    // The uninstall entry registered above is removed.
    EXPECT_FALSE(EntryExists());
    EXPECT_EQ(dialogs.Shown(),
              (std::vector<TShownBox>{
                  {TBoxKind::Information, platform::ApplicationTitle(), "Uninstall complete."}}));
}

TEST_F(UpkeepTest, WhatCannotBeRemovedIsScheduledSortedIgnoringCase) {
    // Undeletable files are simulated with read-only ones, which only works where read-only blocks
    // deleting.
    if (!test::ReadOnlyBlocksDeleting()) {
        GTEST_SKIP() << "read-only files can be deleted by this user";
    }
    platform::MakeFolders(App + "data");
    for (const char* name : {"b.txt", "A.txt"}) {
        folder.Write("app" + kSep + "data" + kSep + name, name);
        test::SetReadOnly(App + "data" + kSep + name, true);
    }
    // Listed as b.txt then A.txt, they are scheduled as A.txt then b.txt; "gone" is a folder that
    // doesn't exist.
    InstallList({"data" + kSep, "data" + kSep + "b.txt", "data" + kSep + "A.txt", "gone" + kSep});

    RunUninstall(Installed);

    EXPECT_TRUE(platform::FolderExists(App + "data")); // not empty: left, not scheduled
    EXPECT_EQ(RunOnce(),
              (std::map<std::string, std::string>{
                  {"Delete Tallyvane Pro", DeleteCommand(Installed.ExecutablePath)},
                  {"Delete Tallyvane Pro file 0", DeleteCommand(App + "data" + kSep + "A.txt")},
                  {"Delete Tallyvane Pro file 1", DeleteCommand(App + "data" + kSep + "b.txt")},
                  {"Delete Tallyvane Pro file 2",
                   "cmd.exe /c rd /q \"\""}})); // "gone\" has no short form
    // Clearing read-only lets the files be deleted later.
    for (const char* name : {"b.txt", "A.txt"}) {
        test::SetReadOnly(App + "data" + kSep + name, false);
    }
}

TEST_F(UpkeepTest, InstallListEntriesOutsideTheProgramFolderAreNeverTouched) {
    folder.Write("outside.txt", "keep");
    platform::MakeFolders(folder.Path("keep"));
    // Each entry leads outside: a parent step, an absolute path, a drive-relative name, a path
    // that climbs back out through "sub", and a folder above the program's.
    InstallList({".." + kSep + "outside.txt", folder.Path("outside.txt"), "C:outside.txt",
                 "sub" + kSep + ".." + kSep + ".." + kSep + "outside.txt",
                 ".." + kSep + "keep" + kSep});

    RunUninstall(Installed);

    EXPECT_EQ(folder.Read("outside.txt"), "keep");
    EXPECT_TRUE(platform::FolderExists(folder.Path("keep")));
    // Only the program's own deletion is scheduled.
    EXPECT_EQ(RunOnce().size(), 1u);
    // Dots count only as a whole ".." part, so "..file" and "a..b" are inside.
    const std::string entries[] = {"a.txt", "sub" + kSep + "b.txt", "dir" + kSep, "..file", "a..b"};
    for (const auto& entry : entries) {
        EXPECT_TRUE(IsInstallEntryInside(entry)) << entry;
    }
}

// Install lists that lead out of the program's folder through links, "..",
// absolute paths or drive names delete nothing outside and schedule nothing;
// a listed link is removed as a link. The decoy folder outside holds files,
// a folder with a file, and an empty folder.
TEST_F(UpkeepTest, NoInstallListEntryReachesOutsideTheProgramFolder) {
    const std::string decoy = folder.Path("decoy");
    platform::MakeFolders(decoy + kSep + "sub");
    platform::MakeFolders(decoy + kSep + "empty");
    folder.Write("decoy" + kSep + "precious.txt", "precious");
    folder.Write("decoy" + kSep + "sub" + kSep + "inner.txt", "inner");
    // Checksum of the whole decoy tree before any uninstall, compared after each case.
    const std::uint64_t checksum = TreeChecksum(decoy);
    const std::string up = ".." + kSep;
    struct TCase {
        const char* Name;
        std::vector<std::string> Entries;
        std::vector<std::string> LinksGone; // in the program's folder
    };
    // LinksGone lists the links in the program's folder that the case itself names; they are
    // removed as links, while their targets stay.
    const TCase cases[] = {
        {"a file through a linked folder", {"data" + kSep + "precious.txt"}, {}},
        {"folders through a linked folder",
         {"data" + kSep + "sub" + kSep, "data" + kSep + "sub" + kSep + "inner.txt",
          "data" + kSep + "empty" + kSep},
         {}},
        {"a link deeper down",
         {"real" + kSep + "up" + kSep + "precious.txt",
          "real" + kSep + "up" + kSep + "empty" + kSep},
         {}},
        {"a linked folder listed as a folder", {"data" + kSep}, {"data"}},
        {"a linked folder listed as a file", {"data"}, {"data"}},
        {"a linked file", {"linked.txt"}, {"linked.txt"}},
        {"climbing out",
         {up + "decoy" + kSep + "precious.txt",
          "real" + kSep + up + up + "decoy" + kSep + "empty" + kSep},
         {}},
        {"absolute paths", {decoy + kSep + "precious.txt", decoy + kSep + "empty" + kSep}, {}},
        {"drive names",
         {"C:" + decoy + kSep + "precious.txt", "C:precious.txt", "c:" + kSep + "empty" + kSep},
         {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::error_code error;
        // remove_all deletes the links themselves, not what they point at, so the decoy is
        // untouched between cases.
        std::filesystem::remove_all(folder.Path("app"), error);
        platform::MakeFolders(App + "real");
        folder.Write("app" + kSep + "tallyvane.exe", "program");
        std::filesystem::create_directory_symlink(decoy, App + "data", error);
        std::filesystem::create_directory_symlink(decoy, App + "real" + kSep + "up", error);
        std::filesystem::create_symlink(decoy + kSep + "precious.txt", App + "linked.txt", error);
        // A system where links can't be made here skips the test instead of failing it.
        if (error) {
            GTEST_SKIP() << "no links here: " << error.message();
        }
        std::string list;
        for (const std::string& entry : c.Entries) {
            list += entry + "\r\n";
        }
        // The list for this case replaces the previous one.
        folder.Write("app" + kSep + "install.txt", list);

        RunUninstall(Installed);

        EXPECT_EQ(TreeChecksum(decoy), checksum);
        EXPECT_EQ(RunOnce().size(), 1u); // the program only
        // The "real/up" link isn't checked; only "data" and "linked.txt" are.
        for (const char* link : {"data", "linked.txt"}) {
            const bool gone =
                std::find(c.LinksGone.begin(), c.LinksGone.end(), link) != c.LinksGone.end();
            EXPECT_EQ(platform::PathKind(App + link),
                      gone ? platform::TPathKind::Missing : platform::TPathKind::Link)
                << link;
        }
    }
}

TEST_F(UpkeepTest, AMissingInstallListLeavesEverythingAndSaysSo) {
    RegisterUninstallEntry(Installed);
    // Without install.txt nothing is removed or scheduled, the entry stays and only the notice box
    // shows.
    RunUninstall(Installed);
    EXPECT_TRUE(EntryExists());
    EXPECT_TRUE(RunOnce().empty());
    EXPECT_EQ(dialogs.Shown(),
              (std::vector<TShownBox>{
                  {TBoxKind::Information, platform::ApplicationTitle(),
                   "Can't find install.txt\r\n\r\nYou need to delete the files manually"}}));
}

TEST_F(UpkeepTest, UninstallAnsweredNoChangesNothing) {
    SetValues(THive::CurrentUser, "Software\\Kelbrook\\Tallyvane\\Main", {{"Top", "1"}});
    InstallList({"install.txt"});
    // The scripted confirm answers No.
    dialogs.AnswerConfirm(false);
    RunUninstallCommand(Installed);
    EXPECT_TRUE(platform::FileExists(App + "install.txt"));
    // The reset didn't run: "Top" is still there.
    EXPECT_EQ(Values(THive::CurrentUser, "Software\\Kelbrook\\Tallyvane\\Main", {"Top"}).size(),
              1u);
    EXPECT_EQ(dialogs.Shown(), (std::vector<TShownBox>{{TBoxKind::Confirm, "Confirm",
                                                        "Are you sure to remove Tallyvane Pro?"}}));
}

TEST_F(UpkeepTest, UninstallAnsweredYesResetsThenUninstalls) {
    InstallList({"install.txt"});
    dialogs.AnswerConfirm(true);
    RunUninstallCommand(Installed);
    // Yes runs the reset before the uninstall, as the box order shows, and the list itself is
    // deleted.
    EXPECT_FALSE(platform::FileExists(App + "install.txt"));
    const std::string title = platform::ApplicationTitle();
    EXPECT_EQ(dialogs.Shown(),
              (std::vector<TShownBox>{
                  {TBoxKind::Confirm, "Confirm", "Are you sure to remove Tallyvane Pro?"},
                  {TBoxKind::Information, title, "Registry entries has been removed"},
                  {TBoxKind::Information, title, "Uninstall complete."}}));
}

TEST_F(UpkeepTest, AMissingRunOnceKeyStopsTheUninstallWithTheRegistryError) {
    // Without the RunOnce key the write of the first deletion value fails; the uninstall doesn't
    // create the key.
    platform::DeleteRegistryKey(THive::LocalMachine, kRunOnceKey);
    InstallList({"install.txt"});
    RegisterUninstallEntry(Installed);
    // The error comes before the entry is removed and before any box.
    EXPECT_EQ(test::ErrorText([&] { RunUninstall(Installed); }),
              "Failed to set data for 'Delete Tallyvane Pro'");
    EXPECT_TRUE(EntryExists());
    EXPECT_TRUE(dialogs.Shown().empty());
}

// Entries that no file can have (a NUL byte) are never cut short to a name
// that a file can have: they are left alone, not scheduled, and named in the
// closing box; the other entries go as usual.
TEST_F(UpkeepTest, EntriesWithANulAreLeftAloneAndReported) {
    platform::MakeFolders(App + "dir");
    for (const char* name : {"keep3", "gone.txt"}) {
        folder.Write("app" + kSep + name, name);
    }
    using namespace std::string_literals;
    // The s suffix keeps the "\0" bytes in the string; without it the literal would stop at the
    // first NUL.
    folder.Write("app" + kSep + "install.txt", "keep3\0zzz\r\ngone.txt\r\ndir\0x"s + kSep + "\r\n");

    RunUninstall(Installed);

    // A file named "keep3" exists but isn't touched, although the first entry would be "keep3" if
    // cut at its NUL.
    EXPECT_EQ(folder.Read("app" + kSep + "keep3"), "keep3");
    EXPECT_TRUE(platform::FolderExists(App + "dir"));
    EXPECT_FALSE(platform::FileExists(App + "gone.txt"));
    EXPECT_EQ(RunOnce().size(), 1u); // the program only
    // In the closing box each NUL is written as the two characters "\0".
    EXPECT_EQ(dialogs.Shown(),
              std::vector<TShownBox>({{TBoxKind::Information, platform::ApplicationTitle(),
                                       "Uninstall complete.\r\n\r\nLeft alone, as no file can "
                                       "have these names:\r\nkeep3\\0zzz\r\ndir\\0x" +
                                           kSep}}));
}

// A listed folder and a link to a decoy folder holding the same names swap
// places over and over while the uninstaller runs: whatever it looks at, it
// deletes inside the program's folder only. Rounds for about two seconds.
TEST_F(UpkeepTest, AFolderSwappedWithALinkWhileUninstallingNeverLeadsOutside) {
    const std::string decoy = folder.Path("decoy");
    platform::MakeFolders(decoy);
    std::string list;
    // 300 files named "v0" to "v299" in the decoy, all listed under "sub", with "sub" itself
    // listed last.
    for (int i = 0; i < 300; ++i) {
        const std::string name = "v" + std::to_string(i);
        folder.Write("decoy" + kSep + name, "decoy");
        list += "sub" + kSep + name + "\r\n";
    }
    list += "sub" + kSep + "\r\n";
    const std::uint64_t checksum = TreeChecksum(decoy);
    const auto start = std::chrono::steady_clock::now();
    // At least three rounds are run, and more until two seconds have passed.
    for (int round = 0;
         round < 3 || std::chrono::steady_clock::now() - start < std::chrono::seconds(2); ++round) {
        SCOPED_TRACE(round);
        // Clears whatever the previous round left under these names.
        for (const char* name : {"sub", "sublink", "sub.swap"}) {
            std::filesystem::remove_all(App + name); // a link itself, not what it points at
        }
        std::error_code error;
        std::filesystem::create_directory_symlink(decoy, App + "sublink", error);
        if (error) {
            // Folder links that can't be made here skip the test.
            GTEST_SKIP() << "no folder links here: " << error.message();
        }
        platform::MakeFolders(App + "sub");
        for (int i = 0; i < 300; ++i) {
            folder.Write("app" + kSep + "sub" + kSep + "v" + std::to_string(i), "ours");
        }
        folder.Write("app" + kSep + "install.txt", list);
        {
            // The swapping lasts only while this object exists, so it has ended before the decoy
            // is checked.
            const test::TNameSwap swap(App + "sub", App + "sublink");
            RunUninstall(Installed);
        }
        // ASSERT ends the rounds at the first change to the decoy.
        ASSERT_EQ(TreeChecksum(decoy), checksum);
    }
}

} // namespace
} // namespace tv
