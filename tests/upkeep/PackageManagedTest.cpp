// A copy installed by the package manager: the marker file beside the program
// keeps the upkeep and the uninstaller away from it; the reset still works.

#include "upkeep/PackageManaged.h"

#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Registry.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSystem.h"
#include "upkeep/RegistryReset.h"
#include "upkeep/Uninstaller.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

using platform::THive;
using platform::TKeyOpen;
using platform::TRegistryKey;
using test::TBoxKind;
using test::TScriptedDialogs;
using test::TShownBox;
using test::TTestFolder;

// Tests for IsPackageManaged, a yes/no check of whether a file named by kPackageMarkerName lies
// beside the program, and for how registering, uninstalling and resetting treat such a copy. SetUp
// deletes the registry keys the tests touch, then builds the program folder with its install list
// and marker, a per-user "Top" value and a pending RunOnce deletion value. Each test checks which
// of these survive and which boxes the scripted dialogs recorded; one also checks that the notice
// names the package removal command.
const std::string kSep(1, platform::PathSeparator());
// Per-user key whose "Top" value the reset removes and the uninstall keeps.
const std::string kMainKey = "Software\\Kelbrook\\Tallyvane\\Main";

// An installed program "app/tallyvane" with its install list, the user's
// window values in the registry, and a pending deletion from an earlier
// uninstall; `marker` adds the package's marker file.
class PackageManagedTest : public testing::Test {
protected:
    void SetUp() override {
        // Deleting these keys first makes each test start without values left by an earlier one.
        platform::DeleteRegistryKey(THive::LocalMachine, kUninstallKey);
        platform::DeleteRegistryKey(THive::LocalMachine, kRunOnceKey);
        platform::DeleteRegistryKey(THive::CurrentUser, "Software\\Kelbrook");
        platform::MakeFolders(folder.Path("app"));
        folder.Write("app" + kSep + "tallyvane", "program");
        folder.Write("app" + kSep + "tallyvane-cli", "program");
        folder.Write("app" + kSep + "install.txt",
                     "tallyvane-cli\ntallyvane\npackage-managed\ninstall.txt\n");
        folder.Write("app" + kSep + std::string(kPackageMarkerName), "");
        TRegistryKey key;
        // Create makes the missing key path; a failure ends SetUp and the test.
        ASSERT_TRUE(key.Open(THive::CurrentUser, kMainKey, TKeyOpen::Create));
        key.WriteString("Top", "10");
        ASSERT_TRUE(key.Open(THive::LocalMachine, kRunOnceKey, TKeyOpen::Create));
        key.WriteString(kDeleteValue, "pending");
    }

    // False when either the key or the value is missing.
    bool RunOnceValueExists() const {
        TRegistryKey key;
        return key.Open(THive::LocalMachine, kRunOnceKey, TKeyOpen::ReadOnly) &&
               key.ValueExists(kDeleteValue);
    }

    bool TopExists() const {
        TRegistryKey key;
        return key.Open(THive::CurrentUser, kMainKey, TKeyOpen::ReadOnly) && key.ValueExists("Top");
    }

    TTestFolder folder;
    TScriptedDialogs dialogs;
    // Declared after folder, so folder is already built when this path is formed.
    const TInstallation Installed{folder.Path("app") + kSep + "tallyvane", ""};
};

TEST_F(PackageManagedTest, TheMarkerIsLookedForBesideTheProgramOnly) {
    EXPECT_TRUE(IsPackageManaged(Installed.ExecutablePath));
    // The root of the test folder holds no marker.
    EXPECT_FALSE(IsPackageManaged(folder.Path("tallyvane")));
    EXPECT_FALSE(IsPackageManaged("tallyvane")); // no folder part
    platform::MakeFolders(folder.Path("other") + kSep + std::string(kPackageMarkerName));
    // MakeFolders creates a folder with the marker's name; only a file counts.
    EXPECT_FALSE(IsPackageManaged(folder.Path("other") + kSep + "tallyvane")); // a folder
}

TEST_F(PackageManagedTest, StartsWriteNoEntryAndLeavePendingValuesAlone) {
    // A package-managed copy writes no uninstall key and leaves the pending deletion in place.
    RegisterUninstallEntry(Installed);
    EXPECT_FALSE(platform::RegistryKeyExists(THive::LocalMachine, kUninstallKey));
    EXPECT_TRUE(RunOnceValueExists());
    EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(PackageManagedTest, UninstallChangesNothingAndSaysHowToRemoveThePackage) {
    // The single information box expected means no confirm box is shown for this copy.
    RunUninstallCommand(Installed);
    for (const char* name : {"tallyvane", "tallyvane-cli", "install.txt", "package-managed"}) {
        EXPECT_TRUE(platform::FileExists(folder.Path("app") + kSep + name)) << name;
    }
    EXPECT_TRUE(TopExists());
    EXPECT_TRUE(RunOnceValueExists());
    EXPECT_EQ(dialogs.Shown(),
              (std::vector<TShownBox>{{TBoxKind::Information, platform::ApplicationTitle(),
                                       std::string(kPackageManagedText)}}));
    // The notice must tell the user the command that removes the package.
    EXPECT_NE(std::string(kPackageManagedText).find("sudo apt remove tallyvane-pro"),
              std::string::npos);
}

TEST_F(PackageManagedTest, ResetStillRemovesTheUsersEntries) {
    // The marker doesn't block the reset: "Top" is removed and the message shows.
    ResetRegistryEntries();
    EXPECT_FALSE(TopExists());
    EXPECT_EQ(dialogs.Shown(),
              (std::vector<TShownBox>{{TBoxKind::Information, platform::ApplicationTitle(),
                                       "Registry entries has been removed"}}));
}

} // namespace
} // namespace tv
