// Settings files, read and written through the platform's profile functions,
// with the exact bytes of the file before and after. The same cases run
// against Windows' own functions (under Wine) and the Linux backend, so the
// files here are tidy: Windows edits a file in place, Wine rewrites it whole,
// and both agree on these. Untidy files are in linux/IniFileTest.cpp.

#include "platform/Profile.h"

#include "platform/Files.h"
#include "platform/PlatformErrors.h"
#include "support/Hermetic.h"
#include "support/TestSystem.h"

#include <gtest/gtest.h>

namespace tv::platform {
namespace {

using test::ErrorText;
using test::TTestFolder;

TEST(ReadProfileValue, FindsValuesByTheRulesOfTheProfileReader) {
    struct TCase {
        const char* Name;
        const char* File;
        const char* Section;
        const char* Key;
        const char* Expected;
    };
    // "default" in Expected marks a lookup that found nothing. Quotes are dropped only as one
    // matching pair around the whole value. Text after a semicolon stays part of the value.
    // Duplicates resolve toward the first: the first key of a name wins, and only the first
    // section of a name is searched, so Top in the second [Form] is never found.
    const TCase cases[] = {
        {"plain", "[Form]\r\nTop=115\r\n", "Form", "Top", "115"},
        {"names ignore case", "[FORM]\r\nTOP=5\r\n", "Form", "top", "5"},
        {"blanks around name and value", "[Form]\r\n  Top \t=  5 6  \r\n", "Form", "Top", "5 6"},
        {"an empty value is no default", "[Form]\r\nTop=\r\n", "Form", "Top", ""},
        {"no inline comments", "[Form]\r\nTop=100 ; px\r\n", "Form", "Top", "100 ; px"},
        {"double quotes dropped", "[Form]\r\nTop=\" 5 \"\r\n", "Form", "Top", " 5 "},
        {"single quotes dropped", "[Form]\r\nTop='5'\r\n", "Form", "Top", "5"},
        {"only one pair dropped", "[Form]\r\nTop=\"\"5\"\"\r\n", "Form", "Top", "\"5\""},
        {"unbalanced quotes stay", "[Form]\r\nTop=\"5'\r\n", "Form", "Top", "\"5'"},
        {"a lone quote stays", "[Form]\r\nTop=\"\r\n", "Form", "Top", "\""},
        {"first of duplicate keys", "[Form]\r\nTop=1\r\nTop=2\r\n", "Form", "Top", "1"},
        {"only the first section of a name", "[Form]\r\nLeft=1\r\n[Form]\r\nTop=2\r\n", "Form",
         "Top", "default"},
        {"key of another section", "[Form]\r\nTop=1\r\n[Settings]\r\ncb1=2\r\n", "Form", "cb1",
         "default"},
        {"LF line ends", "[Form]\nTop=5\nLeft=6\n", "Form", "Left", "6"},
        {"last line without line end", "[Form]\r\nTop=7", "Form", "Top", "7"},
        {"missing section", "[Form]\r\nTop=7\r\n", "Settings", "Top", "default"},
        {"missing key", "[Form]\r\nTop=7\r\n", "Form", "Left", "default"},
    };
    TTestFolder folder;
    int n = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A file of its own per case: nothing can be served from a cache.
        const std::string name = "case" + std::to_string(++n) + ".ini";
        folder.Write(name, c.File);
        EXPECT_EQ(ReadProfileValue(folder.Path(name), c.Section, c.Key, "default"), c.Expected);
    }
}

TEST(ReadProfileValue, MissingFileGivesTheDefaultWithoutTrailingBlanks) {
    TTestFolder folder;
    // The default's trailing blanks are trimmed, "12  " becoming "12", even though no file was
    // found.
    EXPECT_EQ(ReadProfileValue(folder.Path("none.ini"), "Form", "Top", "12  "), "12");
    EXPECT_EQ(ReadProfileValue(folder.Path("none.ini"), "Form", "Top", ""), "");
    // Read reports the file as absent, so reading never created it.
    EXPECT_EQ(folder.Read("none.ini"), "<missing>");
}

TEST(WriteProfileValue, EditsTheFileAsTheProfileWriterDoes) {
    struct TCase {
        const char* Name;
        const char* Before; // nullptr: no file
        const char* Section;
        const char* Key;
        const char* Value;
        const char* After;
    };
    // Edits keep the rest of the file in place. A replaced key keeps its position and the file's
    // own spelling. A new key goes after the last key of its section, which is matched regardless
    // of case, as "form" finds [Form]. A new section goes at the end of the file. Only the first
    // of two sections with the same name is written to. Every line the writer makes ends in CRLF.
    const TCase cases[] = {
        {"creates a missing file", nullptr, "Form", "Top", "115", "[Form]\r\nTop=115\r\n"},
        {"replaces a key in place", "[Form]\r\nTop=1\r\nLeft=2\r\n", "Form", "Top", "-9",
         "[Form]\r\nTop=-9\r\nLeft=2\r\n"},
        {"keeps the file's spelling of a key", "[Form]\r\ntop=1\r\n", "Form", "TOP", "2",
         "[Form]\r\ntop=2\r\n"},
        {"adds a key at the end of its section", "[Form]\r\nTop=1\r\n[Settings]\r\ncb1=0\r\n",
         "form", "Left", "5", "[Form]\r\nTop=1\r\nLeft=5\r\n[Settings]\r\ncb1=0\r\n"},
        {"adds a section at the end", "[Form]\r\nTop=1\r\n", "Settings", "cb1", "0",
         "[Form]\r\nTop=1\r\n[Settings]\r\ncb1=0\r\n"},
        {"writes into the first of two sections", "[Form]\r\nTop=1\r\n[Form]\r\nLeft=2\r\n", "Form",
         "Left", "3", "[Form]\r\nTop=1\r\nLeft=3\r\n[Form]\r\nLeft=2\r\n"},
        {"an empty value", "[Form]\r\nTop=1\r\n", "Form", "Top", "", "[Form]\r\nTop=\r\n"},
    };
    TTestFolder folder;
    int n = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string name = "case" + std::to_string(++n) + ".ini";
        // With no Before text no file is written, so the first case checks that writing creates
        // the file.
        if (c.Before != nullptr) {
            folder.Write(name, c.Before);
        }
        WriteProfileValue(folder.Path(name), c.Section, c.Key, c.Value);
        EXPECT_EQ(folder.Read(name), c.After);
    }
}

TEST(WriteProfileValue, EightKeysOneByOneGiveTheSettingsFileOfAFirstStart) {
    TTestFolder folder;
    const std::string file = folder.Path("tallyvane.ini");
    const std::pair<const char*, int> form[] = {
        {"Top", 115}, {"Left", 193}, {"Width", 1085}, {"Height", 713}};
    const std::pair<const char*, int> settings[] = {
        {"UseFormat", 0}, {"cb1", 0}, {"cb2", 0}, {"cb3", 9}};
    // Form keys are written before Settings keys. Each call adds its key after the last one of its
    // section, so the file ends up in call order with [Settings] after [Form].
    for (const auto& [key, value] : form) {
        WriteProfileInteger(file, "Form", key, value);
    }
    for (const auto& [key, value] : settings) {
        WriteProfileInteger(file, "Settings", key, value);
    }
    EXPECT_EQ(folder.Read("tallyvane.ini"), "[Form]\r\nTop=115\r\nLeft=193\r\nWidth=1085\r\n"
                                            "Height=713\r\n[Settings]\r\nUseFormat=0\r\ncb1=0\r\n"
                                            "cb2=0\r\ncb3=9\r\n");
    // Names match regardless of case, a 0 reads as false even with a true default, and the absent
    // cb4 gives its default 42.
    EXPECT_EQ(ReadProfileInteger(file, "FORM", "HEIGHT", -1), 713);
    EXPECT_FALSE(ReadProfileBool(file, "Settings", "UseFormat", true));
    EXPECT_EQ(ReadProfileInteger(file, "Settings", "cb4", 42), 42);
}

TEST(WriteProfileValue, FailsWithTheFileNameAndCreatesNothing) {
    TTestFolder folder;
    // The file lies in a folder that does not exist, so the write cannot create it.
    const std::string inMissingFolder = folder.Path("missing") + PathSeparator() + "x.ini";
    // Both the message, which names the file, and the exception type are checked. Then the missing
    // folder is confirmed not to have been made.
    EXPECT_EQ(ErrorText([&] { WriteProfileValue(inMissingFolder, "Form", "Top", "1"); }),
              "Unable to write to " + inMissingFolder);
    EXPECT_THROW(WriteProfileValue(inMissingFolder, "Form", "Top", "1"), EProfileWriteError);
    EXPECT_EQ(folder.Read("missing"), "<missing>");

    // Skipping here keeps the results of the checks above and leaves out only the read-only part.
    if (!test::ReadOnlyBlocksWriting()) {
        GTEST_SKIP() << "read-only files are writable to this user (Wine as root)";
    }
    folder.Write("ro.ini", "[Form]\r\nTop=1\r\n");
    test::SetReadOnly(folder.Path("ro.ini"), true);
    // The refused write leaves the file's bytes unchanged. Once the read-only mark is cleared, the
    // same write succeeds and edits Top in place.
    EXPECT_EQ(ErrorText([&] { WriteProfileValue(folder.Path("ro.ini"), "Form", "Top", "2"); }),
              "Unable to write to " + folder.Path("ro.ini"));
    EXPECT_EQ(folder.Read("ro.ini"), "[Form]\r\nTop=1\r\n");
    test::SetReadOnly(folder.Path("ro.ini"), false);
    WriteProfileValue(folder.Path("ro.ini"), "Form", "Top", "2");
    EXPECT_EQ(folder.Read("ro.ini"), "[Form]\r\nTop=2\r\n");
}

} // namespace
} // namespace tv::platform
