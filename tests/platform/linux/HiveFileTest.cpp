// The Linux backend's registry files: their text, hives that cannot be used,
// the per-user hive's first content, and several writers at once.

#include "platform/Files.h"
#include "platform/Registry.h"
#include "support/Hermetic.h"
#include "support/TestSystem.h"
#include "support/linux/LinuxSystem.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tv::platform {
namespace {

using test::ErrorText;
using test::TScopedVariable;
using test::TTestFolder;

// The first line of every hive file the backend writes, followed by a blank line, both with CRLF
// ends.
constexpr const char* kHeader = "Windows Registry Editor Version 5.00\r\n\r\n";

// Every test gets its own registry folder and configuration folder.
class HiveFileTest : public testing::Test {
protected:
    // Path of a hive's file under the data folder that DataHome sets. The file name is the hive's
    // root name plus ".reg".
    std::string HiveFile(const char* root) const {
        return Folder.Path("data/tallyvane/registry/") + root + ".reg";
    }
    std::string HiveText(const char* root) const {
        return Folder.Read(std::string("data/tallyvane/registry/") + root + ".reg");
    }
    // Makes the registry folder first, because a test may write a hive before the backend has
    // created any.
    void WriteHive(const char* root, const std::string& text) const {
        MakeFolders(Folder.Path("data/tallyvane/registry"));
        Folder.Write(std::string("data/tallyvane/registry/") + root + ".reg", text);
    }

    // Declared before DataHome and ConfigHome because their initializers call Folder.Path, and
    // members are built in declaration order. For the same reason the two variables are restored
    // before Folder is destroyed.
    TTestFolder Folder;
    TScopedVariable DataHome{"XDG_DATA_HOME", Folder.Path("data")};
    TScopedVariable ConfigHome{"XDG_CONFIG_HOME", Folder.Path("config")};
};

TEST_F(HiveFileTest, ChangesAreWrittenInTheRegistryExportFormat) {
    TRegistryKey key;
    // The leading backslash is taken away. The parent Software key appears in the file as a
    // section of its own with no values.
    ASSERT_TRUE(key.Open(THive::ClassesRoot, "\\Software\\Tallyvane Pro", TKeyOpen::Create));
    key.WriteString("DisplayName", "Tallyvane Pro");
    key.WriteString("UninstallString", "/opt/\"tv\"\\tallyvane /uninstall");
    key.WriteDword("Count", 10);
    key.WriteExpandString("Path", "%A%");
    key.WriteString("Lines", "a\r\nb");
    key.WriteString("", "default");
    key.WriteString("displayname", "Tallyvane"); // replaced where it stands
    // Quote marks and backslashes inside a quoted string are escaped. A DWORD is written as eight
    // lowercase hex digits, so 10 gives 0000000a. Expandable strings, and strings holding a line
    // break, are written as hex bytes. The default value is written as @, and every section ends
    // with a blank line.
    EXPECT_EQ(HiveText("HKEY_CLASSES_ROOT"),
              std::string(kHeader) +
                  "[HKEY_CLASSES_ROOT\\Software]\r\n\r\n"
                  "[HKEY_CLASSES_ROOT\\Software\\Tallyvane Pro]\r\n"
                  "\"DisplayName\"=\"Tallyvane\"\r\n"
                  "\"UninstallString\"=\"/opt/\\\"tv\\\"\\\\tallyvane /uninstall\"\r\n"
                  "\"Count\"=dword:0000000a\r\n"
                  "\"Path\"=hex(2):25,00,41,00,25,00,00,00\r\n"
                  "\"Lines\"=hex(1):61,00,0d,00,0a,00,62,00,00,00\r\n"
                  "@=\"default\"\r\n\r\n");
    // The string stored as hex bytes still reads back with its line break.
    EXPECT_EQ(key.ReadString("Lines"), "a\r\nb");
}

TEST_F(HiveFileTest, AnExportWrittenByHandIsReadAndOtherKindsOfValueAreKept) {
    // The hand-written file has a byte-order mark, LF line ends, a comment line, and a hex value
    // continued on a second line after a trailing backslash. It also has value kinds the API has
    // no writer for, and a section spelled in lower case.
    WriteHive("HKEY_CURRENT_USER", "\xEF\xBB\xBFWindows Registry Editor Version 5.00\n\n"
                                   "; written by hand\n"
                                   "[HKEY_CURRENT_USER\\Software\\Kelbrook\\Tallyvane\\Main]\n"
                                   "\"Top\"=dword:00000073\n"
                                   "\"Blob\"=hex:01,02,\\\n"
                                   "  03\n"
                                   "\"List\"=hex(7):61,00,00,00,00,00\n"
                                   "\"Say\"=\"He said \\\"hi\\\" in C:\\\\Temp\"\n"
                                   "@=hex(2):78,00,00,00\n\n"
                                   "[hkey_current_user\\software\\kelbrook\\tallyvane\\Recent]\n");
    TRegistryKey key;
    ASSERT_TRUE(
        key.Open(THive::CurrentUser, "Software\\Kelbrook\\Tallyvane\\Main", TKeyOpen::Existing));
    // Value names match regardless of case, and the DWORD 00000073 reads as 115.
    EXPECT_EQ(key.ReadDword("top", 0), 115u);
    // Binary data reads as Other, and reading it as a string raises.
    EXPECT_EQ(key.ValueKind("Blob"), TValueKind::Other);
    EXPECT_EQ(ErrorText([&] { key.ReadString("Blob"); }), "Invalid data type for 'Blob'");
    EXPECT_EQ(key.ReadString("Say"), "He said \"hi\" in C:\\Temp");
    EXPECT_EQ(key.ReadString(""), "x");
    EXPECT_TRUE(RegistryKeyExists(THive::CurrentUser, "Software\\Kelbrook\\Tallyvane\\Recent"));

    // One write makes the whole hive be written out again in the backend's own form. That form has
    // CRLF ends, no byte-order mark and no comment, with the continued value joined on one line
    // and the values of other kinds kept byte for byte. The ancestors Software, Kelbrook and
    // Tallyvane get sections of their own. The lower-case Recent section takes the spelling of the
    // keys above it. The new value goes after the last value of its key.
    key.WriteDword("Left", 1);
    EXPECT_EQ(HiveText("HKEY_CURRENT_USER"),
              std::string(kHeader) +
                  "[HKEY_CURRENT_USER\\Software]\r\n\r\n"
                  "[HKEY_CURRENT_USER\\Software\\Kelbrook]\r\n\r\n"
                  "[HKEY_CURRENT_USER\\Software\\Kelbrook\\Tallyvane]\r\n\r\n"
                  "[HKEY_CURRENT_USER\\Software\\Kelbrook\\Tallyvane\\Main]\r\n"
                  "\"Top\"=dword:00000073\r\n"
                  "\"Blob\"=hex:01,02,03\r\n"
                  "\"List\"=hex(7):61,00,00,00,00,00\r\n"
                  "\"Say\"=\"He said \\\"hi\\\" in C:\\\\Temp\"\r\n"
                  "@=hex(2):78,00,00,00\r\n"
                  "\"Left\"=dword:00000001\r\n\r\n"
                  "[HKEY_CURRENT_USER\\Software\\Kelbrook\\Tallyvane\\Recent]\r\n\r\n");
}

// "[HKEY_CURRENT_USER\k\k...]": a key `depth` levels deep.
std::string DeepSection(std::size_t depth) {
    // DeepSection(513) is one level past the limit, and DeepSection(1000000) makes one very long
    // line.
    std::string line = "[HKEY_CURRENT_USER";
    for (std::size_t i = 0; i < depth; ++i) {
        line += "\\k";
    }
    return line + "]\r\n";
}

TEST_F(HiveFileTest, AHiveThatCannotBeParsedOrReadIsNeverWritten) {
    const std::string header = "Windows Registry Editor Version 5.00\r\n\r\n";
    struct TCase {
        const char* Name;
        std::string Text; // or "<folder>", "<pipe>", "<endless>", "<huge>" in its place
    };
    // Each case is a hive that must be refused whole. It is either text that is not an export, a
    // key or value the backend does not accept, a key too deep, or a file that is not a plain file
    // or is too big. The placeholder texts are turned into those special files below.
    const TCase cases[] = {
        {"not an export", "hello\r\n"},
        {"an empty file", ""},
        {"a key of another hive", header + "[HKEY_LOCAL_MACHINE\\Software\\K]\r\n"},
        {"a deletion", header + "[-HKEY_CURRENT_USER\\Software\\K]\r\n"},
        {"a broken number", header + "[HKEY_CURRENT_USER\\Software\\K]\r\n\"V\"=dword:xyz\r\n"},
        {"an unclosed string", header + "[HKEY_CURRENT_USER\\Software\\K]\r\n\"V\"=\"x\r\n"},
        {"a value outside keys", header + "\"V\"=\"x\"\r\n"},
        {"a UTF-16 export", std::string("\xFF\xFEW\0i\0n\0", 8)},
        {"a folder in its place", "<folder>"},
        {"a key deeper than Windows allows", header + DeepSection(513)},
        {"a million levels on one line", header + DeepSection(1000000)},
        {"a pipe in its place", "<pipe>"},
        {"a link to an endless device", "<endless>"},
        {"a file past the size limit", "<huge>"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Clears what the previous case left, so Create below makes a fresh, usable hive and an
        // opened key through which writing is then tried.
        DeleteRegistryKey(THive::CurrentUser, "Software\\K");
        std::remove(HiveFile("HKEY_CURRENT_USER").c_str());
        TRegistryKey opened;
        ASSERT_TRUE(opened.Open(THive::CurrentUser, "Software\\K", TKeyOpen::Create));
        const std::string file = HiveFile("HKEY_CURRENT_USER");
        // The hive just written is removed again and replaced by the case's content, while opened
        // stays open on the key.
        std::remove(file.c_str());
        if (c.Text == "<folder>") {
            MakeFolders(file);
        } else if (c.Text == "<pipe>") {
            ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        } else if (c.Text == "<endless>") {
            // A link to /dev/zero, which never reaches an end when read.
            std::filesystem::create_symlink("/dev/zero", file);
        } else if (c.Text == "<huge>") {
            WriteHive("HKEY_CURRENT_USER", header);
            // truncate extends the file to one byte over 16 MiB, (16 << 20) + 1 = 16777217 bytes,
            // without writing the zeros out.
            ASSERT_EQ(::truncate(file.c_str(), (std::int64_t{16} << 20) + 1), 0); // sparse
        } else {
            WriteHive("HKEY_CURRENT_USER", c.Text);
        }

        // Every operation must fail: opening in each mode, checking existence, creating, and
        // writing or deleting through the key opened before the hive went bad.
        for (const TKeyOpen how : {TKeyOpen::Existing, TKeyOpen::ReadOnly, TKeyOpen::Create}) {
            EXPECT_FALSE(TRegistryKey().Open(THive::CurrentUser, "Software\\K", how));
        }
        // Even Software, which the usable hive held a moment before, is not seen.
        EXPECT_FALSE(RegistryKeyExists(THive::CurrentUser, "Software"));
        EXPECT_EQ(ErrorText([] { CreateRegistryKey(THive::CurrentUser, "Software\\New"); }),
                  "Failed to create key Software\\New");
        EXPECT_EQ(ErrorText([&] { opened.WriteString("V", "x"); }), "Failed to set data for 'V'");
        EXPECT_FALSE(opened.DeleteValue("V"));
        EXPECT_FALSE(DeleteRegistryKey(THive::CurrentUser, "Software\\K"));
        // The file must be left exactly as it was: still a folder, a FIFO or a link, still of the
        // same size, or still the same text byte for byte. The folder is removed so the next case
        // starts without it.
        if (c.Text == "<folder>") {
            EXPECT_TRUE(FolderExists(file));
            RemoveFolder(file);
        } else if (c.Text == "<pipe>") {
            EXPECT_TRUE(std::filesystem::is_fifo(file));
        } else if (c.Text == "<endless>") {
            EXPECT_TRUE(std::filesystem::is_symlink(file));
        } else if (c.Text == "<huge>") {
            EXPECT_EQ(std::filesystem::file_size(file), (std::uintmax_t{16} << 20) + 1);
        } else {
            EXPECT_EQ(HiveText("HKEY_CURRENT_USER"), c.Text);
        }
    }
}

// Windows' 512 levels: a key that deep is kept, a deeper one is never made.
TEST_F(HiveFileTest, KeysGoDownTo512LevelsAndNoFurther) {
    // "k" plus 511 more "\k" steps gives a key 512 levels deep.
    std::string path = "k";
    for (int i = 1; i < 512; ++i) {
        path += "\\k";
    }
    TRegistryKey deepest;
    ASSERT_TRUE(deepest.Open(THive::CurrentUser, path, TKeyOpen::Create));
    deepest.WriteDword("Depth", 512);
    // A 513th level is refused by both ways of creating a key.
    EXPECT_EQ(ErrorText([&] { CreateRegistryKey(THive::CurrentUser, path + "\\k"); }),
              "Failed to create key " + path + "\\k");
    EXPECT_FALSE(TRegistryKey().Open(THive::CurrentUser, path + "\\k", TKeyOpen::Create));
    CreateRegistryKey(THive::CurrentUser, "Software\\Other"); // read and written again

    // The reader confirms that the 512-level key survived the rewrite. Deleting "k" then takes the
    // whole chain with it.
    TRegistryKey reader;
    ASSERT_TRUE(reader.Open(THive::CurrentUser, path, TKeyOpen::ReadOnly));
    EXPECT_EQ(reader.ReadDword("Depth", 0), 512u);
    EXPECT_TRUE(DeleteRegistryKey(THive::CurrentUser, "k"));
    EXPECT_FALSE(RegistryKeyExists(THive::CurrentUser, "k"));
}

// Reading takes time in proportion to the text: keys with many values and
// many subkeys (a quadratic reader takes a minute here).
TEST_F(HiveFileTest, WideHivesAreReadWhole) {
    // 50,000 values in one key and 50,000 subkeys under one parent.
    constexpr int kCount = 50000;
    std::string text = kHeader;
    text += "[HKEY_CURRENT_USER\\Wide]\r\n";
    for (int i = 0; i < kCount; ++i) {
        text += "\"v" + std::to_string(i) + "\"=dword:00000001\r\n";
    }
    // A later value with the same name in other case, whose data the test expects to win.
    text += "\"V7\"=dword:00000002\r\n\r\n"; // the last of a name counts
    for (int i = 0; i < kCount; ++i) {
        text += "[HKEY_CURRENT_USER\\Many\\k" + std::to_string(i) + "]\r\n";
    }
    // A second section for the same key, spelled in other case, adds its value to Many\k7.
    text += "[HKEY_CURRENT_USER\\many\\K7]\r\n\"In\"=\"seven\"\r\n";
    WriteHive("HKEY_CURRENT_USER", text);

    TRegistryKey wide;
    ASSERT_TRUE(wide.Open(THive::CurrentUser, "Wide", TKeyOpen::ReadOnly));
    // v7 reads 2 from the later "V7" line, and the last of the 50,000 values is present.
    EXPECT_EQ(wide.ReadDword("v7", 0), 2u);
    EXPECT_EQ(wide.ReadDword("v49999", 0), 1u);
    TRegistryKey seven;
    ASSERT_TRUE(seven.Open(THive::CurrentUser, "Many\\k7", TKeyOpen::Existing));
    EXPECT_EQ(seven.ReadString("In"), "seven");
    EXPECT_TRUE(RegistryKeyExists(THive::CurrentUser, "Many\\k49999"));

    // Written back in the order read, with nothing doubled.
    seven.WriteString("In", "7");
    // After one write, the "V7" line stands in v7's first place, before v8, with no "v7" line
    // left. The second k7 section has been merged into the first one, before k8, in the first
    // one's spelling.
    const std::string written = HiveText("HKEY_CURRENT_USER");
    EXPECT_EQ(written.find("\"v7\""), std::string::npos);
    EXPECT_LT(written.find("\"V7\"=dword:00000002"), written.find("\"v8\"=dword:00000001"));
    EXPECT_LT(written.find("Many\\k7]\r\n\"In\"=\"7\""), written.find("Many\\k8]"));
}

// A string value with a NUL inside reads up to the NUL, and its data is kept
// whole however often the hive is written again.
TEST_F(HiveFileTest, AStringWithANulIsReadUpToItAndKeptWhole) {
    // The hex(1) data that a quoted string with a NUL is expected to become once the hive is
    // written again.
    const std::string stored = "hex(1):61,00,62,00,00,00,63,00,64,00,0d,00,65,00,66,00,00,00";
    struct TCase {
        const char* Name;
        std::string Data;
        std::string Kept;
        std::string Text;
    };
    // Text is what ReadString is expected to give. Kept is the data expected after a rewrite, and
    // it differs from Data only for the quoted form.
    const TCase cases[] = {
        {"a quoted string", std::string("\"ab\0cd\ref\"", 10), stored, "ab"},
        {"a stored string", stored, stored, "ab"},
        {"without its closing NUL", "hex(1):61,00,62,00", "hex(1):61,00,62,00", "ab"},
        {"an odd byte", "hex(2):61,00,62", "hex(2):61,00,62", "a"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteHive("HKEY_CURRENT_USER",
                  std::string(kHeader) + "[HKEY_CURRENT_USER\\K]\r\n\"v\"=" + c.Data + "\r\n");
        TRegistryKey key;
        ASSERT_TRUE(key.Open(THive::CurrentUser, "K", TKeyOpen::Existing));
        EXPECT_EQ(key.ReadString("v"), c.Text);
        // Writing another value forces a rewrite. Writing n as 2 and then back to 1 must give the
        // same bytes again, so stored data does not drift over repeated rewrites.
        key.WriteDword("n", 1);
        const std::string once = HiveText("HKEY_CURRENT_USER");
        EXPECT_NE(once.find("\"v\"=" + c.Kept + "\r\n"), std::string::npos) << once;
        key.WriteDword("n", 2);
        key.WriteDword("n", 1);
        EXPECT_EQ(HiveText("HKEY_CURRENT_USER"), once);
        EXPECT_EQ(key.ReadString("v"), c.Text);
    }
}

TEST_F(HiveFileTest, AReadOnlyHiveCanOnlyBeRead) {
    TRegistryKey key;
    // Creates the machine hive's file with one value before it is made read-only.
    ASSERT_TRUE(key.Open(THive::LocalMachine, "Software\\K", TKeyOpen::Create));
    key.WriteString("V", "1");
    const std::string before = HiveText("HKEY_LOCAL_MACHINE");
    test::SetReadOnly(HiveFile("HKEY_LOCAL_MACHINE"), true);

    // With the file read-only, Existing and Create opens are refused along with writing and
    // deleting. Only a ReadOnly open succeeds, and the file stays byte for byte as before.
    EXPECT_FALSE(TRegistryKey().Open(THive::LocalMachine, "Software\\K", TKeyOpen::Existing));
    EXPECT_FALSE(TRegistryKey().Open(THive::LocalMachine, "Software\\K", TKeyOpen::Create));
    EXPECT_EQ(ErrorText([&] { key.WriteString("V", "2"); }), "Failed to set data for 'V'");
    EXPECT_FALSE(DeleteRegistryKey(THive::LocalMachine, "Software\\K"));
    TRegistryKey reader;
    ASSERT_TRUE(reader.Open(THive::LocalMachine, "Software\\K", TKeyOpen::ReadOnly));
    EXPECT_EQ(reader.ReadString("V"), "1");
    EXPECT_EQ(HiveText("HKEY_LOCAL_MACHINE"), before);

    test::SetReadOnly(HiveFile("HKEY_LOCAL_MACHINE"), false);
    // Clearing the mark makes an Existing open work again.
    EXPECT_TRUE(TRegistryKey().Open(THive::LocalMachine, "Software\\K", TKeyOpen::Existing));
}

TEST_F(HiveFileTest, TheUserHiveStartsWithTheShellFoldersOfTheDesktop) {
    // The expectations take $HOME to be this folder.
    const std::string home = test::RunFolder().string() + "/home";
    struct TCase {
        const char* Name;
        const char* UserDirs; // nullptr: no user-dirs.dirs
        std::string Desktop;
    };
    // With no user-dirs.dirs the desktop is $HOME/Desktop. Otherwise XDG_DESKTOP_DIR is taken with
    // $HOME expanded, and other entries such as XDG_DOCUMENTS_DIR do not interfere.
    const TCase cases[] = {
        {"no user-dirs.dirs", nullptr, home + "/Desktop"},
        {"relative to $HOME",
         "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Bureau\"\n", home + "/Bureau"},
        {"an absolute path", "XDG_DOCUMENTS_DIR=\"/srv/docs\"\nXDG_DESKTOP_DIR=\"/srv/desk\"\n",
         "/srv/desk"},
    };
    int n = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A data folder of its own per case (data1, data2, ...) means no user hive exists yet, so
        // each case sees the hive's first content.
        const std::string data = Folder.Path("data" + std::to_string(++n));
        TScopedVariable dataHome("XDG_DATA_HOME", data);
        MakeFolders(Folder.Path("config"));
        // The shared configuration folder's user-dirs.dirs is removed so a file from the previous
        // case cannot carry over.
        std::remove(Folder.Path("config/user-dirs.dirs").c_str());
        if (c.UserDirs != nullptr) {
            Folder.Write("config/user-dirs.dirs", c.UserDirs);
        }
        TRegistryKey key;
        ASSERT_TRUE(
            key.Open(THive::CurrentUser,
                     "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                     TKeyOpen::Existing));
        // AppData is the configuration folder, and Programs is the applications folder under the
        // case's data folder.
        EXPECT_EQ(key.ReadString("AppData"), Folder.Path("config"));
        EXPECT_EQ(key.ReadString("Desktop"), c.Desktop);
        EXPECT_EQ(key.ReadString("Programs"), data + "/applications");

        // Stored when the hive was created, not worked out again.
        TScopedVariable otherConfig("XDG_CONFIG_HOME", "/elsewhere");
        EXPECT_EQ(key.ReadString("AppData"), Folder.Path("config"));
        // The user hive's file sits under the case's own data folder.
        EXPECT_TRUE(FileExists(data + "/tallyvane/registry/HKEY_CURRENT_USER.reg"));
        // The machine-wide hive starts with the key the uninstaller writes into.
        EXPECT_TRUE(RegistryKeyExists(THive::LocalMachine,
                                      "Software\\Microsoft\\Windows\\CurrentVersion\\RunOnce"));
    }
}

TEST_F(HiveFileTest, WritersInSeveralProcessesLoseNothing) {
    // Four processes each write 20 values of their own names into the same key, 80 in all.
    constexpr int kProcesses = 4;
    constexpr int kValues = 20;
    CreateRegistryKey(THive::LocalMachine, "Software\\Race");
    // A throw inside the lambda is how a process reports that it could not open the key.
    ASSERT_TRUE(test::RunInProcesses(kProcesses, [](int process) {
        TRegistryKey key;
        if (!key.Open(THive::LocalMachine, "Software\\Race", TKeyOpen::Existing)) {
            throw std::runtime_error("cannot open");
        }
        for (int i = 0; i < kValues; ++i) {
            // Each value is unique to its process and index: process 2, index 5 writes "p2-5" =
            // 205.
            key.WriteDword("p" + std::to_string(process) + "-" + std::to_string(i),
                           static_cast<std::uint32_t>(process * 100 + i));
        }
    }));
    TRegistryKey key;
    ASSERT_TRUE(key.Open(THive::LocalMachine, "Software\\Race", TKeyOpen::ReadOnly));
    for (int process = 0; process < kProcesses; ++process) {
        for (int i = 0; i < kValues; ++i) {
            const std::string name = "p" + std::to_string(process) + "-" + std::to_string(i);
            // 9999 is above every written value (the largest is 3 * 100 + 19 = 319), so a lost
            // value reads as 9999 and fails.
            EXPECT_EQ(key.ReadDword(name, 9999), static_cast<std::uint32_t>(process * 100 + i))
                << name;
        }
    }
}

} // namespace
} // namespace tv::platform
