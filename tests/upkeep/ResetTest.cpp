// The registry reset: the file association, the window values and subkeys of
// the program's per-user key, and its message.

#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "support/Hermetic.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSystem.h"
#include "upkeep/RegistryReset.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace tv {
namespace {

using platform::THive;
using platform::TKeyOpen;
using platform::TRegistryKey;
using test::TBoxKind;
using test::TScriptedDialogs;
using test::TShownBox;

// Tests of RestoreFileAssociation and ResetRegistryEntries against a fresh registry. The ".blk"
// association is put back from its backup value only when its default names this program's type,
// matched case by case, and the ".blk" key itself is never created or removed. The reset drops
// "Top" and "Maximized" but keeps "Height", removes the "Recent", "Options" and "Toolbars" subkeys
// but not others, and shows its message on every run. A backup value that isn't a string makes the
// reset throw before it touches the window values or shows a box.
constexpr const char* kBackup = "Tallyvane_Pro.Back";
// Per-user key holding the window values the reset clears.
constexpr const char* kMain = "Software\\Kelbrook\\Tallyvane\\Main";

class ResetTest : public testing::Test {
protected:
    // Opens with Create, so calling it and dropping the result just makes the key path; a failure
    // is recorded, and the unopened key is still returned.
    static TRegistryKey Key(THive hive, std::string_view path) {
        TRegistryKey key;
        EXPECT_TRUE(key.Open(hive, path, TKeyOpen::Create)) << path;
        return key;
    }

    // The .blk key's default value and backup value; nullopt when missing.
    static std::pair<std::optional<std::string>, std::optional<std::string>> Association() {
        TRegistryKey key;
        if (!key.Open(THive::ClassesRoot, ".blk", TKeyOpen::ReadOnly)) {
            return {};
        }
        auto read = [&](const char* name) -> std::optional<std::string> {
            // The name "" reads the key's default value.
            return key.ValueExists(name) ? std::optional(key.ReadString(name)) : std::nullopt;
        };
        return {read(""), read(kBackup)};
    }

    const test::TFreshRegistry registry;
    TScriptedDialogs dialogs;
};

TEST_F(ResetTest, FileAssociationIsRestoredOnlyWhenItIsOurs) {
    using TValue = std::optional<std::string>;
    struct TCase {
        const char* Name;
        TValue Default, Backup; // before; nullopt: missing
        TValue DefaultAfter, BackupAfter;
    };
    // Worked cases: a matching default with backup "Other.Type" gets "Other.Type" as default and
    // loses the backup; with no backup the default goes; with an empty backup the default goes and
    // the empty backup stays; "blankproject.file" differs only in case and nothing changes.
    const TCase cases[] = {
        {"ours with a backup", "BlankProject.File", "Other.Type", "Other.Type", std::nullopt},
        {"ours without a backup", "BlankProject.File", std::nullopt, std::nullopt, std::nullopt},
        {"ours with an empty backup", "BlankProject.File", "", std::nullopt, ""},
        {"another program's", "blankproject.file", "Other.Type", "blankproject.file", "Other.Type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from no ".blk" key at all.
        platform::DeleteRegistryKey(THive::ClassesRoot, ".blk");
        {
            TRegistryKey key = Key(THive::ClassesRoot, ".blk");
            key.WriteString("", *c.Default);
            if (c.Backup) {
                key.WriteString(kBackup, *c.Backup);
            }
        }
        RestoreFileAssociation("blk", "BlankProject.File");
        // Restoring changes values only; the key itself always remains.
        EXPECT_TRUE(platform::RegistryKeyExists(THive::ClassesRoot, ".blk"));
        const auto [defaultAfter, backupAfter] = Association();
        EXPECT_EQ(defaultAfter, c.DefaultAfter);
        EXPECT_EQ(backupAfter, c.BackupAfter);
    }
    platform::DeleteRegistryKey(THive::ClassesRoot, ".blk");
    // With no ".blk" key, restoring doesn't create one.
    RestoreFileAssociation("blk", "BlankProject.File");
    EXPECT_FALSE(platform::RegistryKeyExists(THive::ClassesRoot, ".blk"));
}

TEST_F(ResetTest, WindowValuesAndSubkeysGoAndTheMessageShowsEveryTime) {
    {
        TRegistryKey main = Key(THive::CurrentUser, kMain);
        main.WriteString("Top", "1");
        main.WriteDword("Maximized", 1);
        main.WriteString("Height", "2");
        Key(THive::CurrentUser, "Software\\Kelbrook\\Tallyvane\\Recent\\Files\\Deep");
        Key(THive::CurrentUser, "Software\\Kelbrook\\Tallyvane\\Options");
        Key(THive::CurrentUser, "Software\\Kelbrook\\Tallyvane\\Other");
    }
    ResetRegistryEntries();
    // A second run on values already cleared still succeeds and shows the message again.
    ResetRegistryEntries();

    TRegistryKey main = Key(THive::CurrentUser, kMain);
    EXPECT_FALSE(main.ValueExists("Top"));
    EXPECT_FALSE(main.ValueExists("Maximized"));
    EXPECT_TRUE(main.ValueExists("Height"));
    // "Toolbars" is never created here, so this only checks that the reset doesn't make it.
    for (const char* gone : {"Recent", "Options", "Toolbars"}) {
        EXPECT_FALSE(platform::RegistryKeyExists(
            THive::CurrentUser, std::string("Software\\Kelbrook\\Tallyvane\\") + gone));
    }
    EXPECT_TRUE(
        platform::RegistryKeyExists(THive::CurrentUser, "Software\\Kelbrook\\Tallyvane\\Other"));
    const TShownBox message{TBoxKind::Information, platform::ApplicationTitle(),
                            "Registry entries has been removed"};
    EXPECT_EQ(dialogs.Shown(), (std::vector<TShownBox>{message, message}));
}

TEST_F(ResetTest, MissingKeysAreCreatedEmpty) {
    // On an empty registry the reset leaves the main key existing, empty, but makes no ".blk" key.
    ResetRegistryEntries();
    EXPECT_TRUE(platform::RegistryKeyExists(THive::CurrentUser, kMain));
    EXPECT_FALSE(platform::RegistryKeyExists(THive::ClassesRoot, ".blk"));
}

TEST_F(ResetTest, ABackupOfAnotherKindStopsTheResetBeforeItsMessage) {
    {
        TRegistryKey key = Key(THive::ClassesRoot, ".blk");
        key.WriteString("", "BlankProject.File");
        // A DWORD where a string backup is expected.
        key.WriteDword(kBackup, 7);
        Key(THive::CurrentUser, kMain).WriteString("Top", "1");
    }
    // ErrorText runs the call and returns the text of the error it throws.
    EXPECT_EQ(test::ErrorText(ResetRegistryEntries), "Invalid data type for 'Tallyvane_Pro.Back'");
    // The throw comes before the window values are cleared.
    EXPECT_TRUE(Key(THive::CurrentUser, kMain).ValueExists("Top"));
    EXPECT_TRUE(dialogs.Shown().empty());
}

} // namespace
} // namespace tv
