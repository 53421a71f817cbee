// The folder and file-name parts of a path, with "\" and "/" alike.

#include "base/Paths.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(Paths, TheLastSeparatorSplitsFolderAndName) {
    struct TCase {
        std::string_view Path;
        std::string_view Folder;
        std::string_view Name;
    };
    const TCase cases[] = {
        {"C:\\Apps\\tv.exe", "C:\\Apps\\", "tv.exe"},
        {"/usr/bin/tallyvane", "/usr/bin/", "tallyvane"},
        {"a/b\\c", "a/b\\", "c"},
        {"tv.exe", "", "tv.exe"},
        {"", "", ""},
        {"C:\\Apps\\", "C:\\Apps\\", ""},
        {"/", "/", ""},
        {"C:tv.exe", "", "C:tv.exe"}, // a drive is no separator
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        EXPECT_EQ(FolderPart(c.Path), c.Folder);
        EXPECT_EQ(FileNamePart(c.Path), c.Name);
    }
}

} // namespace
} // namespace tv
