// Files, folders and paths through the platform layer, on both backends.

#include "platform/Files.h"

#include "platform/PlatformErrors.h"
#include "support/Hermetic.h"
#include "support/TestSystem.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace tv::platform {
namespace {

using test::ErrorText;
using test::TTestFolder;

// The names in `folder`, sorted, each folder marked with a trailing "/".
std::vector<std::string> Names(const std::string& folder) {
    // A folder that cannot be listed gives no names instead of failing.
    std::vector<std::string> names;
    for (const TFolderEntry& entry : ListFolder(folder).value_or(std::vector<TFolderEntry>{})) {
        names.push_back(entry.Name + (entry.IsFolder ? "/" : ""));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// "<start><system text>", where the system text is not empty and ends in no
// blank, line break or period.
void ExpectMessage(const std::string& message, const std::string& start) {
    ASSERT_TRUE(message.starts_with(start)) << message;
    const std::string systemText = message.substr(start.size());
    ASSERT_FALSE(systemText.empty()) << message;
    // The last character must not be a blank, line break or period. If every character is one of
    // those, find_last_not_of returns npos, which never equals size() - 1.
    EXPECT_EQ(systemText.find_last_not_of(" \t\r\n."), systemText.size() - 1) << message;
}

TEST(WholeFiles, WriteThenReadGiveBackEveryByte) {
    TTestFolder folder;
    const std::string file = folder.Path("notes.txt");
    // The explicit length keeps the bytes after the embedded NUL; without it, construction from
    // the literal would stop at that NUL.
    const std::string bytes("line 1\r\nline\t2\r\n\0\xFF end", 23);
    WriteWholeFile(file, bytes);
    EXPECT_EQ(ReadWholeFile(file), bytes);
    // A shorter write must replace the old content whole, leaving no tail of it behind.
    WriteWholeFile(file, "short");
    EXPECT_EQ(folder.Read("notes.txt"), "short");
    WriteWholeFile(file, "");
    EXPECT_EQ(ReadWholeFile(file), "");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"notes.txt"}); // no temporary left
}

TEST(WholeFiles, FailuresNameTheFileAndTheSystemsReason) {
    TTestFolder folder;
    const std::string missing = folder.Path("missing.txt");
    // The message must be the quoted path, a period and a space, then the system's reason.
    ExpectMessage(ErrorText([&] { ReadWholeFile(missing); }),
                  "Cannot open file \"" + missing + "\". ");
    EXPECT_THROW(ReadWholeFile(missing), EFileOpenError);

    // The folder "none" is never made, so creating a file inside it fails.
    const std::string inMissingFolder = folder.Path("none") + PathSeparator() + "notes.txt";
    ExpectMessage(ErrorText([&] { WriteWholeFile(inMissingFolder, "x"); }),
                  "Cannot create file \"" + inMissingFolder + "\". ");
    EXPECT_THROW(WriteWholeFile(inMissingFolder, "x"), EFileCreateError);

    MakeFolders(folder.Path("sub"));
    // Writing to a path that names a folder fails too, and the listing below shows that the failed
    // write left no file behind.
    ExpectMessage(ErrorText([&] { WriteWholeFile(folder.Path("sub"), "x"); }),
                  "Cannot create file \"" + folder.Path("sub") + "\". ");
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"sub/"});
}

// A save killed half-way leaves its temporary file; the next save of the
// same file removes it, and only it: not another live save's, not another
// file's, not a name that merely looks alike.
TEST(WholeFiles, ASaveRemovesTheTemporaryFilesOfEndedSaves) {
    TTestFolder folder;
    // Process 99999996 does not run.
    const std::string ended = ".notes.txt.99999996-0-1.tmp";
    // This one carries the running test's own process id, so it belongs to a live save and must
    // survive.
    const std::string live = ".notes.txt." + std::to_string(test::ThisProcessId()) + "-7-1.tmp";
    // These must all survive: the live save's file, one whose process field is not a number, and
    // one that belongs to another file.
    std::vector<std::string> kept{live, ".notes.txt.x-0-1.tmp", ".other.txt.99999996-0-1.tmp"};
    for (const std::string& name : kept) {
        folder.Write(name, "left by a save");
    }
    folder.Write(ended, "left by a save");
    // Of the temporary files, this save may remove only `ended`.
    WriteWholeFile(folder.Path("notes.txt"), "saved");
    kept.push_back("notes.txt");
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Names(folder.Path()), kept);
    EXPECT_EQ(folder.Read("notes.txt"), "saved");
}

TEST(WholeFiles, AReadOnlyFileIsNotReplaced) {
    if (!test::ReadOnlyBlocksWriting()) {
        GTEST_SKIP() << "read-only files are writable to this user (Wine as root)";
    }
    TTestFolder folder;
    const std::string file = folder.Path("notes.txt");
    folder.Write("notes.txt", "old");
    test::SetReadOnly(file, true);
    ExpectMessage(ErrorText([&] { WriteWholeFile(file, "new"); }),
                  "Cannot create file \"" + file + "\". ");
    EXPECT_EQ(folder.Read("notes.txt"), "old");
    EXPECT_EQ(ReadWholeFile(file), "old"); // reading is fine
    EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"notes.txt"});
}

TEST(Folders, ListingShowsHiddenEntriesAndTellsFoldersApart) {
    TTestFolder folder;
    // An empty folder gives an empty list, which differs from the nullopt given for a missing
    // folder or, below, for a plain file.
    EXPECT_EQ(ListFolder(folder.Path()), std::optional(std::vector<TFolderEntry>{}));
    EXPECT_EQ(ListFolder(folder.Path("missing")), std::nullopt);

    folder.Write(".hidden", "h");
    // Hidden entries are still listed.
    test::SetHidden(folder.Path(".hidden"));
    folder.Write("plain.txt", "p");
    ASSERT_TRUE(MakeFolders(folder.Path("sub")));
    EXPECT_EQ(Names(folder.Path()), (std::vector<std::string>{".hidden", "plain.txt", "sub/"}));
    EXPECT_EQ(ListFolder(folder.Path("plain.txt")), std::nullopt);
}

TEST(Folders, MakeAndRemove) {
    TTestFolder folder;
    const char sep = PathSeparator();
    const std::string deep = folder.Path("a") + sep + "b" + sep + "c";
    EXPECT_TRUE(MakeFolders(deep));
    // Making a folder that already exists counts as success.
    EXPECT_TRUE(MakeFolders(deep + sep)); // there already; a trailing separator is fine
    EXPECT_TRUE(FolderExists(deep));
    EXPECT_FALSE(FileExists(deep));

    folder.Write("file", "x");
    // Making folders fails when a component of the path is a file.
    EXPECT_FALSE(MakeFolders(folder.Path("file") + sep + "sub"));
    EXPECT_TRUE(FileExists(folder.Path("file")));
    EXPECT_FALSE(FolderExists(folder.Path("file")));

    // Only an empty folder is removed. Removing `deep` takes away "c" alone, which is why a/b
    // remains afterwards.
    EXPECT_FALSE(RemoveFolder(folder.Path("a"))); // not empty
    EXPECT_TRUE(RemoveFolder(deep));
    EXPECT_FALSE(RemoveFolder(deep));
    EXPECT_FALSE(FolderExists(deep));
    EXPECT_TRUE(FolderExists(folder.Path("a") + sep + "b"));
}

TEST(Files, RemoveFileRefusesReadOnlyFilesAndFolders) {
    TTestFolder folder;
    folder.Write("plain", "x");
    EXPECT_TRUE(RemoveFile(folder.Path("plain")));
    // A second removal fails because the file is gone.
    EXPECT_FALSE(RemoveFile(folder.Path("plain")));
    EXPECT_FALSE(FileExists(folder.Path("plain")));

    MakeFolders(folder.Path("sub"));
    // RemoveFile refuses a folder and leaves it in place.
    EXPECT_FALSE(RemoveFile(folder.Path("sub")));
    EXPECT_TRUE(FolderExists(folder.Path("sub")));

    // This is only checked where a read-only file cannot be deleted.
    if (test::ReadOnlyBlocksDeleting()) {
        folder.Write("ro", "x");
        test::SetReadOnly(folder.Path("ro"), true);
        EXPECT_FALSE(RemoveFile(folder.Path("ro")));
        EXPECT_TRUE(FileExists(folder.Path("ro")));
    }
}

TEST(Paths, ShortPathNamesOfExistingPathsOnly) {
    TTestFolder folder;
    folder.Write("A Long File Name.text", "x");
    // The short form must name the same existing file; a missing path or an empty path gives "".
    const std::string shortName = ShortPathName(folder.Path("A Long File Name.text"));
    EXPECT_FALSE(shortName.empty());
    EXPECT_TRUE(FileExists(shortName)) << shortName;
    EXPECT_TRUE(FolderExists(ShortPathName(folder.Path()))) << ShortPathName(folder.Path());
    EXPECT_EQ(ShortPathName(folder.Path("missing.txt")), "");
    EXPECT_EQ(ShortPathName(""), "");
}

TEST(Paths, TheExecutableIsThisTestProgram) {
    const std::string path = ExecutablePath();
    EXPECT_TRUE(FileExists(path)) << path;
    // A full path is expected: it holds the test binary's name and at least one separator.
    EXPECT_NE(path.find("platform_tests"), std::string::npos) << path;
    EXPECT_NE(path.find(PathSeparator()), std::string::npos) << path;
}

} // namespace
} // namespace tv::platform
