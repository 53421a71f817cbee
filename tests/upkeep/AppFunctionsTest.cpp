// The helper routines of AppFunctions, on both backends.

#include "upkeep/AppFunctions.h"

#include "platform/PlatformErrors.h"
#include "platform/Registry.h"
#include "support/FileRaces.h"
#include "support/Hermetic.h"
#include "support/ScriptedDialogs.h"
#include "support/TestSystem.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace tv {
namespace {

using platform::TRetryIgnore;
using test::ErrorText;
using test::TBoxKind;
using test::TScriptedDialogs;
using test::TShownBox;
using test::TTestFolder;

// The platform's path separator, used by Join and to build link paths from the case table.
const char kSep = platform::PathSeparator();

// Appends each name after a separator, e.g. Join("tree", {"one", "b.txt"}) gives tree, one and
// b.txt joined by kSep. Names given without the folder stay relative to it, as Write and Read take
// them.
std::string Join(std::string path, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        path += kSep;
        path += name;
    }
    return path;
}

// tree/a.txt, tree/.hidden, tree/one/b.txt, tree/one/two/c.txt, tree/empty
std::string MakeTree(const TTestFolder& folder) {
    const std::string tree = folder.Path("tree");
    platform::MakeFolders(Join(tree, {"one", "two"}));
    platform::MakeFolders(Join(tree, {"empty"}));
    // Each file holds its own name as its bytes.
    for (const char* file : {"a.txt", ".hidden"}) {
        folder.Write(Join("tree", {file}), file);
    }
    folder.Write(Join("tree", {"one", "b.txt"}), "b");
    folder.Write(Join("tree", {"one", "two", "c.txt"}), "c");
    // Marked hidden after it is written; on Linux the leading dot already hides it.
    test::SetHidden(Join(tree, {".hidden"}));
    return tree;
}

TEST(DeleteTree, RemovesNestedFoldersHiddenFilesAndTheFolderItself) {
    TTestFolder folder;
    const std::string tree = MakeTree(folder);
    TScriptedDialogs dialogs;
    DeleteTree(tree);
    EXPECT_FALSE(platform::FolderExists(tree));
    // The parent must survive: only the named folder and what is below it go.
    EXPECT_TRUE(platform::FolderExists(folder.Path()));
    EXPECT_TRUE(dialogs.Shown().empty());
}

TEST(DeleteTree, AMissingFolderRaisesTheInputOutputError) {
    TTestFolder folder;
    TScriptedDialogs dialogs;
    const std::string missing = folder.Path("missing");
    try {
        DeleteTree(missing);
        ADD_FAILURE() << "no error";
    } catch (const platform::EInOutError& error) {
        EXPECT_NE(error.ErrorCode, 0);
        // The message must begin with the quoted path and a full stop; any system text may follow.
        EXPECT_TRUE(
            std::string(error.what()).starts_with("Cannot remove folder \"" + missing + "\". "))
            << error.what();
    }
    EXPECT_TRUE(dialogs.Shown().empty());
}

class DeleteTreeResisting : public testing::Test {
protected:
    void SetUp() override {
        // Skipped where deleting a read-only file succeeds, since then nothing resists.
        if (!test::ReadOnlyBlocksDeleting()) {
            GTEST_SKIP() << "read-only files can be deleted by this user";
        }
        Tree = MakeTree(Folder);
        Stuck = Join(Tree, {"one", "two", "c.txt"});
        // The deepest file is the one that resists.
        test::SetReadOnly(Stuck, true);
    }
    TShownBox Warning() const {
        // The text the warning for the stuck file must carry, with the caption "Warning" that the
        // scripted answerer records.
        return {TBoxKind::RetryIgnore, "Warning", "Cannot delete " + Stuck};
    }

    TTestFolder Folder;
    std::string Tree;
    std::string Stuck;
};

TEST_F(DeleteTreeResisting, IgnoreLeavesTheFileAndTheRemovalFails) {
    TScriptedDialogs dialogs;
    dialogs.AnswerRetryIgnore(TRetryIgnore::Retry); // still read-only: asked again
    dialogs.AnswerRetryIgnore(TRetryIgnore::Ignore);
    // After Ignore, the failure surfaces as the input/output error.
    EXPECT_THROW(DeleteTree(Tree), platform::EInOutError);
    EXPECT_EQ(dialogs.Shown(), (std::vector<TShownBox>{Warning(), Warning()}));
    EXPECT_TRUE(platform::FileExists(Stuck));
    // The error left from "two": the folders above it were not removed.
    EXPECT_TRUE(platform::FolderExists(Join(Tree, {"one"})));
}

TEST_F(DeleteTreeResisting, RetryAfterTheCauseIsGoneDeletesEverything) {
    TScriptedDialogs dialogs;
    // The callback clears the mark before Retry is returned, so the second attempt succeeds and
    // only one warning is shown.
    dialogs.AnswerRetryIgnore(TRetryIgnore::Retry, [&] { test::SetReadOnly(Stuck, false); });
    DeleteTree(Tree);
    EXPECT_EQ(dialogs.Shown(), std::vector<TShownBox>{Warning()});
    EXPECT_FALSE(platform::FolderExists(Tree));
}

TEST(DeleteTree, ALinkToAFolderIsRemovedNotFollowed) {
    struct TCase {
        const char* Name;
        const char* Link; // where the link to "outside" is made
        const char* Tree; // what DeleteTree is given
    };
    // In Link, the byte '\x01' is replaced by kSep below, so the first case puts the link at
    // tree/link.
    const TCase cases[] = {
        {"a link inside the tree", "tree\x01link", "tree"},
        {"the tree itself a link", "tree", "tree"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestFolder folder;
        platform::MakeFolders(folder.Path("outside"));
        folder.Write(Join("outside", {"keep.txt"}), "keep");
        std::string link = c.Link;
        std::replace(link.begin(), link.end(), '\x01', kSep);
        // A separate tree folder is made only when the link sits inside it; otherwise the link
        // itself takes the tree's name.
        if (link != c.Tree) {
            platform::MakeFolders(folder.Path(c.Tree));
        }
        std::error_code error;
        std::filesystem::create_directory_symlink(folder.Path("outside"), folder.Path(link), error);
        // Where folder links cannot be made, the test is skipped rather than failed.
        if (error) {
            GTEST_SKIP() << "no folder links here: " << error.message();
        }
        TScriptedDialogs dialogs;
        DeleteTree(folder.Path(c.Tree));
        // Missing means that neither the folder nor a leftover link remains at the name.
        EXPECT_EQ(platform::PathKind(folder.Path(c.Tree)), platform::TPathKind::Missing);
        // The target's file is untouched, so the link was removed rather than followed.
        EXPECT_EQ(folder.Read(Join("outside", {"keep.txt"})), "keep");
        EXPECT_TRUE(dialogs.Shown().empty());
    }
}

TEST(IsDirEmpty, CountsEveryEntryAndTakesAMissingFolderAsEmpty) {
    TTestFolder folder;
    const std::string hidden = folder.Path("hidden");
    platform::MakeFolders(hidden);
    folder.Write(Join("hidden", {".secret"}), "s");
    test::SetHidden(Join(hidden, {".secret"}));
    platform::MakeFolders(Join(folder.Path("nested"), {"empty"}));
    platform::MakeFolders(folder.Path("empty"));
    folder.Write("file", "f");

    // A folder whose only entry is a hidden file and one holding just an empty folder both count
    // as non-empty.
    const std::pair<std::string, bool> cases[] = {
        {hidden, false},
        {folder.Path("nested"), false},
        {folder.Path("empty"), true},
        {folder.Path("missing"), true},
        {folder.Path("file"), true}, // cannot be listed
    };
    for (const auto& [path, empty] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(IsDirEmpty(path), empty);
    }
}

TEST(ConfirmYesNo, AsksOnceAndIsTrueOnlyForYes) {
    TScriptedDialogs dialogs;
    dialogs.AnswerConfirm(true);
    dialogs.AnswerConfirm(false);
    EXPECT_TRUE(ConfirmYesNo("Are you sure to remove Tallyvane Pro?"));
    EXPECT_FALSE(ConfirmYesNo("Again?"));
    // Both questions are shown with the caption "Confirm", in the order they were asked.
    EXPECT_EQ(dialogs.Shown(), (std::vector<TShownBox>{{TBoxKind::Confirm, "Confirm",
                                                        "Are you sure to remove Tallyvane Pro?"},
                                                       {TBoxKind::Confirm, "Confirm", "Again?"}}));
}

TEST(TextRoutines, ReplaceAll) {
    struct TCase {
        const char* Source;
        const char* Find;
        const char* Replacement;
        const char* Expected;
    };
    // Runs of the pattern are replaced one by one, as the doubled space shows.
    const TCase cases[] = {
        {"Tallyvane Pro", " ", "_", "Tallyvane_Pro"},
        {"a b  c ", " ", "_", "a_b__c_"},
        {"a", "a", "aa", "aa"},           // the inserted text is not searched again
        {"aaa", "aa", "b", "ba"},         // left to right, no overlaps
        {"Abc abc", "abc", "x", "Abc x"}, // letter case counts
        {"", "a", "b", ""},
        {"abc", "abc", "", ""},
        {"abc", "abcd", "x", "abc"},
        {"abc", "", "x", "abc"}, // nothing to find: nothing changes
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Source) + " / " + c.Find);
        EXPECT_EQ(ReplaceAll(c.Source, c.Find, c.Replacement), c.Expected);
    }
}

TEST(TextRoutines, StartsAndEndsWithTextIgnoreTheCaseOfAToZOnly) {
    struct TCase {
        const char* Affix;
        const char* Text;
        bool Starts;
        bool Ends;
    };
    // StartsWithText and EndsWithText take the affix first; an empty affix matches any text, and a
    // longer affix never matches.
    const TCase cases[] = {
        {"c:\\dev\\", "C:\\DEV\\TV.EXE", true, false},
        {"\\", "", false, false},
        {"\\", "folder\\", false, true},
        {"", "", true, true},
        {"", "abc", true, true},
        {"abcd", "abc", false, false},
        {"ABC", "abc", true, true},
        {"\xC9", "\xE9", false, false}, // accented letters compare as they are
        {"[", "{", false, false},       // not letters: no folding
        {"x.TXT", "x.txt", true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Affix) + " / " + c.Text);
        EXPECT_EQ(StartsWithText(c.Affix, c.Text), c.Starts);
        EXPECT_EQ(EndsWithText(c.Affix, c.Text), c.Ends);
    }
}

TEST(TextRoutines, StripTrailingSlashDropsOneSeparator) {
    // Either separator is dropped, but only one of them, and a lone separator leaves an empty
    // string.
    const std::pair<const char*, const char*> cases[] = {
        {"a\\", "a"}, {"a/", "a"}, {"a\\\\", "a\\"}, {"a", "a"},
        {"", ""},     {"\\", ""},  {"a\\b", "a\\b"},
    };
    for (const auto& [path, expected] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(StripTrailingSlash(path), expected);
    }
}

// The folder being deleted (a program group) and a link to a decoy folder
// holding the same names swap places over and over while DeleteTree runs:
// it may fail, but it deletes nothing of the decoy. Rounds for about two
// seconds.
TEST(DeleteTree, AFolderSwappedWithALinkMeanwhileNeverLeadsOutside) {
    TTestFolder folder;
    // 150 files at the top and 150 in "deep" make the deletion take long enough for swaps to
    // happen while it runs.
    const auto fill = [&](const std::string& top, const char* content) {
        platform::MakeFolders(Join(folder.Path(top), {"deep"}));
        for (int i = 0; i < 150; ++i) {
            const std::string name = "v" + std::to_string(i);
            folder.Write(Join(top, {name.c_str()}), content);
            folder.Write(Join(top, {"deep", name.c_str()}), content);
        }
    };
    fill("decoy", "decoy");
    // Taken once, before any round, as the reference that every round must still match.
    const std::uint64_t checksum = test::TreeChecksum(folder.Path("decoy"));
    const auto start = std::chrono::steady_clock::now();
    // At least three rounds, and more until two seconds have passed.
    for (int round = 0;
         round < 3 || std::chrono::steady_clock::now() - start < std::chrono::seconds(2); ++round) {
        SCOPED_TRACE(round);
        // Leftovers of the previous round: "group.swap" is the name TNameSwap parks "group" under
        // between renames.
        for (const char* name : {"group", "grouplink", "group.swap"}) {
            std::filesystem::remove_all(folder.Path(name)); // a link itself only
        }
        std::error_code error;
        // A fresh link to the decoy each round, since the clean-up above removes it.
        std::filesystem::create_directory_symlink(folder.Path("decoy"), folder.Path("grouplink"),
                                                  error);
        if (error) {
            GTEST_SKIP() << "no folder links here: " << error.message();
        }
        fill("group", "ours");
        TScriptedDialogs dialogs;
        {
            // The inner scope destroys the swapper, stopping and joining its thread, before the
            // checksum is taken, so the names no longer move.
            const test::TNameSwap swap(folder.Path("group"), folder.Path("grouplink"));
            try {
                DeleteTree(folder.Path("group"));
            } catch (const platform::EInOutError&) {
                // the name was a link, or missing, at the wrong moment
            }
        }
        // ASSERT ends the test at the first round that changed the decoy.
        ASSERT_EQ(test::TreeChecksum(folder.Path("decoy")), checksum);
    }
}

} // namespace
} // namespace tv
