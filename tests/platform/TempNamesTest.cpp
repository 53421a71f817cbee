// The names of the temporary files of saves, which a later save must know
// again to clear up after a save that was killed.

#include "platform/TempNames.h"

#include <gtest/gtest.h>

namespace tv::platform {
namespace {

TEST(TempNames, NameTheTargetAndTheProcess) {
    EXPECT_EQ(TempFileName("C:\\Notes\\lines.txt", 4242, 0, 17),
              "C:\\Notes\\.lines.txt.4242-0-17.tmp");
    EXPECT_EQ(TempFileName("/home/u/.config/Tallyvane Pro/tallyvane.ini", 7, 3, 5),
              "/home/u/.config/Tallyvane Pro/.tallyvane.ini.7-3-5.tmp");
    EXPECT_EQ(TempFileName("lines.txt", 4294967295U, 1, 0), ".lines.txt.4294967295-1-0.tmp");
}

TEST(TempNames, OnlyATargetsOwnTemporaryFilesHaveAnOwner) {
    struct TCase {
        const char* Name;
        std::uint32_t Owner;
    };
    const TCase cases[] = {
        {".lines.txt.4242-0-17.tmp", 4242},
        {".lines.txt.999999999-0-0.tmp", 999999999},
        {".lines.txt.1000000000-0-0.tmp", 0}, // ten digits: no process of ours
        {".lines.txt.4242-0.tmp", 0},
        {".lines.txt.4242-0-17-1.tmp", 0},
        {".lines.txt.-0-17.tmp", 0},
        {".lines.txt.4242--17.tmp", 0},
        {".lines.txt.4242-0-.tmp", 0},
        {".lines.txt.x-0-17.tmp", 0},
        {".lines.txt.4242-0-17.tmp.bak", 0},
        {".lines.txt..tmp", 0},
        {".other.txt.4242-0-17.tmp", 0},
        {"lines.txt.4242-0-17.tmp", 0},
        {"lines.txt", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TempFileOwner(c.Name, "lines.txt"), c.Owner);
    }
    EXPECT_EQ(TempFileOwner(TempFileName("lines.txt", 12, 3, 4), "lines.txt"), 12U);
}

} // namespace
} // namespace tv::platform
