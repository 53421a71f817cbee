// Copies installed by the package manager or unpacked from the Windows zip:
// the marker file beside the program keeps the upkeep and the uninstaller away
// from them; the reset still works.

#include "upkeep/CopyKind.h"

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

// Parameterised tests run one fixture twice, once with the package manager's marker and once with
// the portable marker, and check that CopyKindOf reports the marker's kind only when the marker is
// a file in the program's own folder. SetUp builds the program folder, an install list that names
// the marker, a per-user "Top" value and a pending RunOnce deletion value. Each test then checks
// which of these survive registering, uninstalling or resetting, and which boxes the scripted
// dialogs recorded. A last plain test puts both markers in one folder.
const std::string kSep(1, platform::PathSeparator());
// Per-user key whose "Top" value stands for the user's window values: the reset removes it, and
// the uninstall of a marked copy keeps it.
const std::string kMainKey = "Software\\Kelbrook\\Tallyvane\\Main";

// One kind of copy that the upkeep leaves alone: its marker file and what
// "/uninstall" says for it.
struct TMarkedCopy {
    // Becomes the suffix of each test's name, through the lambda at the instantiation, and is what
    // PrintTo prints.
    const char* Name;
    // File name written, empty, beside the program and also listed in its install list.
    std::string_view Marker;
    // Expected result of CopyKindOf for the program; it also picks the expected notice text.
    TCopyKind Kind;
};

// Lets gtest print a failing parameter by its name rather than as raw bytes.
void PrintTo(const TMarkedCopy& copy, std::ostream* out) {
    *out << copy.Name;
}

// A program "app/tallyvane" with its install list and a marker file, the
// user's window values in the registry, and a pending deletion from an
// earlier uninstall.
class MarkedCopyTest : public testing::TestWithParam<TMarkedCopy> {
protected:
    void SetUp() override {
        platform::MakeFolders(folder.Path("app"));
        folder.Write("app" + kSep + "tallyvane", "program");
        folder.Write("app" + kSep + "tallyvane-cli", "program");
        // Listing the marker means an uninstall that simply followed the list would delete it; the
        // uninstall test checks that it stays.
        folder.Write("app" + kSep + "install.txt", "tallyvane-cli\ntallyvane\n" +
                                                       std::string(GetParam().Marker) +
                                                       "\ninstall.txt\n");
        folder.Write("app" + kSep + std::string(GetParam().Marker), "");
        TRegistryKey key;
        // Create makes any missing part of the path, and ASSERT_TRUE ends SetUp, and with it the
        // test, if the key can't be had.
        ASSERT_TRUE(key.Open(THive::CurrentUser, kMainKey, TKeyOpen::Create));
        key.WriteString("Top", "10");
        // Reuses the same key object for a second key; the pending value shows whether registering
        // clears old deletions, as it does for an installed copy.
        ASSERT_TRUE(key.Open(THive::LocalMachine, kRunOnceKey, TKeyOpen::Create));
        key.WriteString(kDeleteValue, "pending");
    }

    // False both when the RunOnce key is missing and when only the value is.
    bool RunOnceValueExists() const {
        TRegistryKey key;
        return key.Open(THive::LocalMachine, kRunOnceKey, TKeyOpen::ReadOnly) &&
               key.ValueExists(kDeleteValue);
    }

    bool TopExists() const {
        TRegistryKey key;
        return key.Open(THive::CurrentUser, kMainKey, TKeyOpen::ReadOnly) && key.ValueExists("Top");
    }

    // The package notice is fixed text; the portable notice is followed by the program's folder
    // with a trailing separator, for example kPortableText + ".../app" + "/".
    std::string NoticeText() const {
        return GetParam().Kind == TCopyKind::PackageManaged
                   ? std::string(kPackageManagedText)
                   : std::string(kPortableText) + folder.Path("app") + kSep;
    }

    // Declared first, so it is constructed before and destroyed after every other member.
    const test::TFreshRegistry registry;
    TTestFolder folder;
    TScriptedDialogs dialogs;
    // Initialised after folder because it is declared after it, so folder.Path can be used here.
    const TInstallation Copy{folder.Path("app") + kSep + "tallyvane", ""};
};

INSTANTIATE_TEST_SUITE_P(
    Markers, MarkedCopyTest,
    testing::Values(TMarkedCopy{"PackageManaged", kPackageMarkerName, TCopyKind::PackageManaged},
                    TMarkedCopy{"Portable", kPortableMarkerName, TCopyKind::Portable}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_P(MarkedCopyTest, TheMarkerIsLookedForBesideTheProgramOnly) {
    EXPECT_EQ(CopyKindOf(Copy.ExecutablePath), GetParam().Kind);
    // Same program name, but in the test folder's root, where no marker lies.
    EXPECT_EQ(CopyKindOf(folder.Path("tallyvane")), TCopyKind::Installed);
    // A bare name gives no folder to look in, so the copy counts as installed.
    EXPECT_EQ(CopyKindOf("tallyvane"), TCopyKind::Installed); // no folder part
    // MakeFolders makes a folder named like the marker; a folder of that name doesn't mark the
    // copy.
    platform::MakeFolders(folder.Path("other") + kSep + std::string(GetParam().Marker));
    EXPECT_EQ(CopyKindOf(folder.Path("other") + kSep + "tallyvane"), TCopyKind::Installed);
}

TEST_P(MarkedCopyTest, StartsWriteNoEntryAndLeavePendingValuesAlone) {
    // An installed copy would write the uninstall key and clear the pending value; a marked copy
    // does neither and shows nothing.
    RegisterUninstallEntry(Copy);
    EXPECT_FALSE(platform::RegistryKeyExists(THive::LocalMachine, kUninstallKey));
    EXPECT_TRUE(RunOnceValueExists());
    EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_P(MarkedCopyTest, UninstallChangesNothingAndSaysHowToRemoveTheCopy) {
    // Exactly one information box is expected, so no confirm box is asked for a marked copy.
    RunUninstallCommand(Copy);
    for (const std::string name : {"tallyvane", "tallyvane-cli", "install.txt"}) {
        EXPECT_TRUE(platform::FileExists(folder.Path("app") + kSep + name)) << name;
    }
    // Checked apart from the loop because the marker's name comes from the parameter.
    EXPECT_TRUE(platform::FileExists(folder.Path("app") + kSep + std::string(GetParam().Marker)));
    EXPECT_TRUE(TopExists());
    EXPECT_TRUE(RunOnceValueExists());
    EXPECT_EQ(dialogs.Shown(),
              (std::vector<TShownBox>{
                  {TBoxKind::Information, platform::ApplicationTitle(), NoticeText()}}));
}

TEST_P(MarkedCopyTest, ResetStillRemovesTheUsersEntries) {
    // The marker doesn't stop the reset: "Top" goes and the usual message shows.
    ResetRegistryEntries();
    EXPECT_FALSE(TopExists());
    EXPECT_EQ(dialogs.Shown(),
              (std::vector<TShownBox>{{TBoxKind::Information, platform::ApplicationTitle(),
                                       "Registry entries has been removed"}}));
}

// Both markers in the same folder: the package kind wins over the portable one.
TEST(CopyKind, BothMarkersMakeAPackageManagedCopy) {
    const TTestFolder folder;
    folder.Write(std::string(kPackageMarkerName), "");
    folder.Write(std::string(kPortableMarkerName), "");
    EXPECT_EQ(CopyKindOf(folder.Path("tallyvane")), TCopyKind::PackageManaged);
}

} // namespace
} // namespace tv
