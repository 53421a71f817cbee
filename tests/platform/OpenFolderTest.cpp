// Held folders and what is done inside them, on both backends (the Win32 one
// deletes by handle).

#include "platform/OpenFolder.h"

#include "support/Hermetic.h"
#include "support/TestSystem.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace tv::platform {
namespace {

using test::TTestFolder;

// One-character string of the platform's separator, so nested names such as "sub" + kSep + "b.txt"
// use the backend's own form of a path.
const std::string kSep(1, PathSeparator());

// folder/a.txt, folder/sub/b.txt, folder/empty, folder/locked.txt (read-only)
struct THeldTree {
    // "sub" is made before sub/b.txt is written into it, and locked.txt is marked read-only only
    // after its content is written.
    THeldTree() {
        MakeFolders(Folder.Path("sub"));
        MakeFolders(Folder.Path("empty"));
        Folder.Write("a.txt", "a");
        Folder.Write("sub" + kSep + "b.txt", "b");
        Folder.Write("locked.txt", "locked");
        test::SetReadOnly(Folder.Path("locked.txt"), true);
    }
    // Clears the read-only mark; Folder is destroyed only after this body runs, so by then the
    // file is writable again.
    ~THeldTree() { test::SetReadOnly(Folder.Path("locked.txt"), false); }
    TTestFolder Folder;
};

TEST(OpenFolder, LooksListsAndEntersByName) {
    THeldTree tree;
    const TOpenFolder held = TOpenFolder::Open(tree.Folder.Path());
    ASSERT_TRUE(held.IsOpen());
    EXPECT_EQ(held.Kind("a.txt"), TPathKind::File);
    EXPECT_EQ(held.Kind("sub"), TPathKind::Folder);
    EXPECT_EQ(held.Kind("missing"), TPathKind::Missing);
    // List gives an optional, and an empty vector stands in on failure so the comparison fails.
    // Entries come in no promised order, so they are sorted by name first. The second field is
    // true for folders.
    auto entries = held.List().value_or(std::vector<TFolderEntry>{});
    std::sort(entries.begin(), entries.end(),
              [](const TFolderEntry& x, const TFolderEntry& y) { return x.Name < y.Name; });
    EXPECT_EQ(entries,
              (std::vector<TFolderEntry>{
                  {"a.txt", false}, {"empty", true}, {"locked.txt", false}, {"sub", true}}));
    const TOpenFolder sub = held.Child("sub");
    ASSERT_TRUE(sub.IsOpen());
    EXPECT_EQ(sub.Kind("b.txt"), TPathKind::File);
    // Child opens only an existing folder named by one step. A file, a missing name, the empty
    // name and ".." all give a closed result.
    for (const char* notAFolder : {"a.txt", "missing", "", ".."}) {
        EXPECT_FALSE(held.Child(notAFolder).IsOpen()) << notAFolder;
    }
    // Open of a path that does not exist gives a closed folder, not an error.
    EXPECT_FALSE(TOpenFolder::Open(tree.Folder.Path("missing")).IsOpen());
}

// Each removal takes only what its kind allows; a name of more than one
// step, or one that no file can have, is refused and never cut short.
TEST(OpenFolder, RemovesOnlyWhatItsKindAllows) {
    THeldTree tree;
    const TOpenFolder held = TOpenFolder::Open(tree.Folder.Path());
    struct TCase {
        const char* Name;
        std::string Entry;
        bool Folder; // RemoveFolder, else RemoveFile
        bool Removed;
    };
    const TCase cases[] = {
        {"a file", "a.txt", false, true},
        {"a folder as a file", "empty", false, false},
        {"a file as a folder", "sub" + kSep + "b.txt", true, false},
        {"a read-only file", "locked.txt", false, !test::ReadOnlyBlocksDeleting()},
        {"a folder with entries", "sub", true, false},
        {"an empty folder", "empty", true, true},
        {"two steps", "sub" + kSep + "b.txt", false, false},
        {"a NUL", std::string("sub\0x", 5), true, false},
        {"a missing file", "missing", false, false},
    };
    // Cases run in order against one tree. "empty" is first refused as a file and only then
    // removed as a folder. The read-only case expects removal only where the platform lets
    // read-only files be deleted.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Folder ? held.RemoveFolder(c.Entry) : held.RemoveFile(c.Entry), c.Removed);
    }
    // b.txt survives both the folder removal and the two-step file removal aimed at it.
    EXPECT_EQ(tree.Folder.Read("sub" + kSep + "b.txt"), "b");
    EXPECT_EQ(held.Kind("a.txt"), TPathKind::Missing);
    EXPECT_EQ(held.Kind("empty"), TPathKind::Missing);
}

} // namespace
} // namespace tv::platform
