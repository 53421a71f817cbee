// What the uninstaller leaves for the next system start really runs on this
// system: each RunOnce value is started as the system starts it (a command
// line for CreateProcess, no console input), and the files and folders it
// names are gone afterwards.

#include "platform/Registry.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSystem.h"
#include "upkeep/Uninstaller.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace tv {
namespace {

using platform::THive;
using platform::TKeyOpen;
using platform::TRegistryKey;

// Starts `commandLine` hidden, waits for it and returns its exit code; -1 when
// it cannot be started.
int RunAtStart(std::string commandLine) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                        nullptr, nullptr, &startup, &process)) {
        return -1;
    }
    WaitForSingleObject(process.hProcess, 60000);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

// A read-only file, an empty folder and the program, all with blanks in their
// names: each command removes what it names.
TEST(ScheduledDeletion, EachCommandRemovesWhatItNames) {
    const test::TTestFolder folder;
    const std::string app = folder.Path("Tallyvane Pro") + "\\";
    CreateDirectoryA(app.c_str(), nullptr);
    CreateDirectoryA((app + "empty dir").c_str(), nullptr);
    folder.Write("Tallyvane Pro\\locked file.txt", "locked");
    test::SetReadOnly(app + "locked file.txt", true);
    folder.Write("Tallyvane Pro\\tallyvane.exe", "program");
    struct TCase {
        std::string Path;
        bool IsFolder;
    };
    const TCase cases[] = {{app + "locked file.txt", false},
                           {app + "empty dir\\", true},
                           {app + "tallyvane.exe", false}};
    for (const TCase& c : cases) {
        const std::string command = ScheduledDeletionCommand(c.Path, c.IsFolder);
        SCOPED_TRACE(command);
        EXPECT_EQ(RunAtStart(command), 0);
        EXPECT_EQ(GetFileAttributesA(c.Path.c_str()), INVALID_FILE_ATTRIBUTES);
    }
}

// The uninstaller schedules the program and a file it could not delete; the
// values it leaves remove both.
TEST(ScheduledDeletion, WhatTheUninstallerLeavesIsGoneAfterTheNextStart) {
    if (!test::ReadOnlyBlocksDeleting()) {
        GTEST_SKIP() << "read-only files can be deleted by this user";
    }
    const test::TFreshRegistry registry;
    const test::TTestFolder folder;
    const test::TScriptedDialogs dialogs;
    const std::string app = folder.Path("Tallyvane Pro") + "\\";
    CreateDirectoryA(app.c_str(), nullptr);
    folder.Write("Tallyvane Pro\\tallyvane.exe", "program");
    folder.Write("Tallyvane Pro\\locked file.txt", "locked");
    folder.Write("Tallyvane Pro\\install.txt",
                 "locked file.txt\r\ntallyvane.exe\r\ninstall.txt\r\n");
    test::SetReadOnly(app + "locked file.txt", true);

    RunUninstall({app + "tallyvane.exe", ""});

    TRegistryKey runOnce;
    ASSERT_TRUE(runOnce.Open(THive::LocalMachine, kRunOnceKey, TKeyOpen::ReadOnly));
    for (const char* value : {"Delete Tallyvane Pro file 0", "Delete Tallyvane Pro"}) {
        const std::string command = runOnce.ReadString(value);
        SCOPED_TRACE(command);
        EXPECT_EQ(RunAtStart(command), 0);
    }
    EXPECT_EQ(GetFileAttributesA((app + "locked file.txt").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesA((app + "tallyvane.exe").c_str()), INVALID_FILE_ATTRIBUTES);
}

} // namespace
} // namespace tv
