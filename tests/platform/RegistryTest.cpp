// The registry's rules, run against Windows' registry (under Wine) and the
// Linux backend's hive files alike. Every test has a registry of its own
// (TFreshRegistry) and works below a key of its own, removed at the end.

#include "platform/Registry.h"

#include "platform/PlatformErrors.h"
#include "support/Hermetic.h"
#include "support/TestSystem.h"

#include <gtest/gtest.h>
#include <random>

namespace tv::platform {
namespace {

using test::ErrorText;

// Gives each test a key of its own. The counter makes every call within one process differ. The
// random number, drawn once per process, keeps keys of separate runs apart, though not with
// certainty.
std::string UniqueKeyPath() {
    static const unsigned run = std::random_device{}();
    static int counter = 0;
    return "Software\\Tallyvane Tests\\run" + std::to_string(run) + "-" + std::to_string(++counter);
}

class RegistryTest : public testing::Test {
protected:
    // Deletes the whole tree under Root after each test. TearDown runs before the members are
    // destroyed, so registry_ still stands when this deletion happens.
    void TearDown() override { DeleteRegistryKey(Hive, Root); }

    // A path below this test's own key.
    std::string Path(std::string_view relative) const {
        return Root + "\\" + std::string(relative);
    }

    // Opens with Create by default, which also makes missing parents. A failed open is recorded as
    // a test failure, but the closed key is still returned.
    TRegistryKey OpenKey(std::string_view relative, TKeyOpen how = TKeyOpen::Create) const {
        TRegistryKey key;
        EXPECT_TRUE(key.Open(Hive, Path(relative), how)) << relative;
        return key;
    }

    // Declared first, so it is constructed before Hive and Root and destroyed after them.
    const test::TFreshRegistry registry_;
    THive Hive = THive::CurrentUser;
    const std::string Root = UniqueKeyPath();
};

class RegistryHiveTest : public RegistryTest, public testing::WithParamInterface<THive> {
protected:
    // Hive is set from the parameter before any test body runs, so OpenKey and Path act on that
    // hive. Root was already fixed at construction and does not depend on the hive.
    void SetUp() override { Hive = GetParam(); }
};

TEST_P(RegistryHiveTest, ValuesOfEveryKindGoInAndComeOut) {
    {
        // This writing key is closed at the end of the scope, before the same key is reopened
        // read-only under a name in other letter case.
        TRegistryKey key = OpenKey("Key");
        key.WriteString("Text", "Tallyvane Pro");
        key.WriteExpandString("Path", "%SystemRoot%\\tv");
        // 0xFFFFFFFF checks that the full unsigned 32-bit range survives a round trip.
        key.WriteDword("Number", 0xFFFFFFFFu);
        // The empty name writes the key's default value.
        key.WriteString("", "default value");
        key.Flush();
    }
    TRegistryKey key = OpenKey("key", TKeyOpen::ReadOnly);
    EXPECT_EQ(key.ReadString("Text"), "Tallyvane Pro");
    EXPECT_EQ(key.ValueKind("Text"), TValueKind::String);
    EXPECT_EQ(key.ReadString("Path"), "%SystemRoot%\\tv"); // never expanded
    EXPECT_EQ(key.ValueKind("Path"), TValueKind::ExpandString);
    EXPECT_EQ(key.ReadDword("Number", 0), 0xFFFFFFFFu);
    EXPECT_EQ(key.ValueKind("Number"), TValueKind::Dword);
    EXPECT_EQ(key.ReadString(""), "default value");
    EXPECT_TRUE(RegistryKeyExists(Hive, Path("KEY")));
}

INSTANTIATE_TEST_SUITE_P(Hives, RegistryHiveTest,
                         testing::Values(THive::CurrentUser, THive::LocalMachine,
                                         THive::ClassesRoot));

TEST_F(RegistryTest, OpeningFollowsPathsAndModes) {
    // Creates A\B first so the Existing and ReadOnly cases have something to find.
    OpenKey("A\\B");
    struct TCase {
        const char* Name;
        std::string Path;
        TKeyOpen How;
        bool Opens;
    };
    // Cases run in order and share state: "created before" relies on the earlier Create of C\D\E
    // having made its parents. One leading and one trailing backslash are accepted. A second
    // leading one is refused even with Create, and nothing is created then.
    const TCase cases[] = {
        {"existing key", Path("A\\B"), TKeyOpen::Existing, true},
        {"read only", Path("A\\B"), TKeyOpen::ReadOnly, true},
        {"leading backslash", "\\" + Path("A\\B"), TKeyOpen::Existing, true},
        {"trailing backslash", Path("A\\B\\"), TKeyOpen::Existing, true},
        {"both", "\\" + Path("A\\"), TKeyOpen::Existing, true},
        {"names ignore case", Path("a\\b"), TKeyOpen::Existing, true},
        {"missing key", Path("A\\C"), TKeyOpen::Existing, false},
        {"missing key, read only", Path("A\\C"), TKeyOpen::ReadOnly, false},
        {"created with its parents", Path("C\\D\\E"), TKeyOpen::Create, true},
        {"created before", Path("C\\D"), TKeyOpen::Existing, true},
        {"two leading backslashes", "\\\\" + Path("A\\B"), TKeyOpen::Existing, false},
        {"created, two leading backslashes", "\\\\" + Path("Z"), TKeyOpen::Create, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRegistryKey key;
        // Each case checks three views: the result of Open, IsOpen afterwards, and a separate
        // existence check.
        EXPECT_EQ(key.Open(Hive, c.Path, c.How), c.Opens);
        EXPECT_EQ(key.IsOpen(), c.Opens);
        EXPECT_EQ(RegistryKeyExists(Hive, c.Path), c.Opens);
    }
}

TEST_F(RegistryTest, ValueNamesIgnoreCaseAndMissingValuesReadAsNothing) {
    TRegistryKey key = OpenKey("Key");
    key.WriteString("DisplayName", "one");
    // The second write, under a name that differs only in case, replaces the first value.
    key.WriteString("DISPLAYNAME", "two");
    key.WriteString("Empty", "");
    // A byte above 127 must come back unchanged.
    key.WriteString("Bytes", "caf\xE9");
    EXPECT_EQ(key.ReadString("displayname"), "two");
    EXPECT_TRUE(key.ValueExists("Empty"));
    EXPECT_EQ(key.ReadString("Empty"), "");
    EXPECT_EQ(key.ReadString("Bytes"), "caf\xE9");

    EXPECT_FALSE(key.ValueExists("Missing"));
    EXPECT_EQ(key.ValueKind("Missing"), TValueKind::Missing);
    // A missing value reads as an empty string, while ReadDword gives back the caller's default.
    EXPECT_EQ(key.ReadString("Missing"), "");
    EXPECT_EQ(key.ReadDword("Missing", 7), 7u);
    EXPECT_FALSE(key.ValueExists("")); // no default value yet
}

TEST_F(RegistryTest, ValuesOfAnotherKindRaiseInvalidDataType) {
    TRegistryKey key = OpenKey("Key");
    key.WriteDword("Number", 1);
    key.WriteDword("", 2);
    key.WriteString("Text", "1");
    // The message quotes the value name, so the empty name of the default value shows as ''.
    EXPECT_EQ(ErrorText([&] { key.ReadString("Number"); }), "Invalid data type for 'Number'");
    EXPECT_EQ(ErrorText([&] { key.ReadString(""); }), "Invalid data type for ''");
    EXPECT_EQ(ErrorText([&] { key.ReadDword("Text", 0); }), "Invalid data type for 'Text'");
    EXPECT_THROW(key.ReadString("Number"), ERegistryError);
}

TEST_F(RegistryTest, RefusedWritesRaiseFailedToSetData) {
    // A write is refused in three ways here: through a key opened read-only, through one never
    // opened, and through one whose key was deleted after it was opened.
    OpenKey("Key");
    TRegistryKey readOnly = OpenKey("Key", TKeyOpen::ReadOnly);
    TRegistryKey closed;
    TRegistryKey deleted = OpenKey("Gone");
    ASSERT_TRUE(DeleteRegistryKey(Hive, Path("Gone")));

    EXPECT_EQ(ErrorText([&] { readOnly.WriteString("DisplayName", "x"); }),
              "Failed to set data for 'DisplayName'");
    EXPECT_EQ(ErrorText([&] { closed.WriteString("Delete Tallyvane Pro", "x"); }),
              "Failed to set data for 'Delete Tallyvane Pro'");
    EXPECT_EQ(ErrorText([&] { closed.WriteDword("Top", 1); }), "Failed to set data for 'Top'");
    EXPECT_EQ(ErrorText([&] { closed.WriteExpandString("", "x"); }), "Failed to set data for ''");
    EXPECT_EQ(ErrorText([&] { deleted.WriteString("Value", "x"); }),
              "Failed to set data for 'Value'");
    EXPECT_THROW(readOnly.WriteDword("Top", 1), ERegistryError);
    // The refused write through the deleted key did not bring the key back.
    EXPECT_FALSE(RegistryKeyExists(Hive, Path("Gone")));
}

TEST_F(RegistryTest, DeletingValuesAndKeyTrees) {
    TRegistryKey key = OpenKey("Main");
    key.WriteString("Top", "1");
    key.WriteString("Kept", "2");
    for (const char* path : {"Main\\Recent\\One", "Main\\Recent\\Two\\Deep", "Main\\Options"}) {
        OpenKey(path).WriteDword("Value", 1);
    }
    // The value name matches regardless of case. The second deletion returns false because the
    // value is already gone.
    EXPECT_TRUE(key.DeleteValue("TOP"));
    EXPECT_FALSE(key.DeleteValue("Top"));
    EXPECT_TRUE(key.DeleteKey("recent")); // with all of its subkeys and values
    EXPECT_FALSE(key.DeleteKey("Recent"));
    EXPECT_FALSE(key.DeleteKey("Toolbars"));
    EXPECT_FALSE(RegistryKeyExists(Hive, Path("Main\\Recent")));
    EXPECT_TRUE(RegistryKeyExists(Hive, Path("Main\\Options")));
    EXPECT_EQ(key.ReadString("Kept"), "2");

    // An empty path never means the key itself, nor the hive's root.
    EXPECT_FALSE(key.DeleteKey(""));
    EXPECT_FALSE(key.DeleteKey("\\"));
    EXPECT_FALSE(DeleteRegistryKey(Hive, ""));
    EXPECT_FALSE(DeleteRegistryKey(Hive, "\\"));
    EXPECT_TRUE(RegistryKeyExists(Hive, Path("Main\\Options")));

    // A value needs a key opened for writing; a subkey goes all the same.
    TRegistryKey readOnly = OpenKey("Main", TKeyOpen::ReadOnly);
    EXPECT_FALSE(readOnly.DeleteValue("Kept"));
    EXPECT_TRUE(readOnly.DeleteKey("Options"));
    EXPECT_EQ(key.ReadString("Kept"), "2");

    // A leading and a trailing backslash are both accepted here. The repeated deletion then fails
    // because nothing is left, while Root itself survives.
    EXPECT_TRUE(DeleteRegistryKey(Hive, "\\" + Path("Main\\")));
    EXPECT_FALSE(DeleteRegistryKey(Hive, Path("Main")));
    EXPECT_FALSE(RegistryKeyExists(Hive, Path("Main")));
    EXPECT_TRUE(RegistryKeyExists(Hive, Root));
}

TEST_F(RegistryTest, CreateKeyMakesTheWholePathOrRaises) {
    CreateRegistryKey(Hive, "\\" + Path("X\\Y"));
    EXPECT_TRUE(RegistryKeyExists(Hive, Path("X\\Y")));
    // A second creation under other letter case finds the key and raises nothing.
    CreateRegistryKey(Hive, Path("x\\y")); // already there: nothing to do

    // The system takes one leading backslash away, and refuses a second.
    const std::string refused = "\\\\" + Path("Z");
    // A refused creation raises, with the refused path in the message.
    EXPECT_EQ(ErrorText([&] { CreateRegistryKey(Hive, refused); }),
              "Failed to create key " + refused);
    EXPECT_FALSE(RegistryKeyExists(Hive, Path("Z")));
}

// The shell's folders as the registry keeps them: strings as stored, missing
// ones empty, a value of another kind an error.
TEST(ShellFolderPath, ReadsStringValuesAsStored) {
    // A fresh registry keeps these test values out of any real one. The key path is the one
    // ShellFolderPath reads from.
    const test::TFreshRegistry registry;
    constexpr const char* kKey =
        "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
    TRegistryKey key;
    ASSERT_TRUE(key.Open(THive::CurrentUser, kKey, TKeyOpen::Create));
    key.WriteString("Tallyvane Test", "C:\\Data\\Test");
    key.WriteExpandString("Tallyvane Expand", "%USERPROFILE%\\Test");
    key.WriteDword("Tallyvane Number", 1);

    // Names match regardless of case, an expandable string comes back unexpanded, a missing name
    // gives an empty string, and a DWORD raises.
    EXPECT_EQ(ShellFolderPath("TALLYVANE TEST"), "C:\\Data\\Test");
    EXPECT_EQ(ShellFolderPath("Tallyvane Expand"), "%USERPROFILE%\\Test");
    EXPECT_EQ(ShellFolderPath("Tallyvane Missing"), "");
    EXPECT_EQ(ErrorText([] { ShellFolderPath("Tallyvane Number"); }),
              "Invalid data type for 'Tallyvane Number'");
    // AppData is expected to be present already in a fresh registry.
    EXPECT_FALSE(ShellFolderPath("AppData").empty());
    // The test values are deleted again, while the key itself stays.
    for (const char* name : {"Tallyvane Test", "Tallyvane Expand", "Tallyvane Number"}) {
        key.DeleteValue(name);
    }
}

} // namespace
} // namespace tv::platform
