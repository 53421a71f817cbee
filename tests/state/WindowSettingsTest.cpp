// The window's state in its settings file: what each value of the file reads
// as, the exact bytes a write gives, and what it leaves alone.

#include "state/WindowSettings.h"

#include "platform/PlatformErrors.h"
#include "support/Hermetic.h"
#include "support/TestSystem.h"

#include <gtest/gtest.h>
#include <ostream>

namespace tv {

// Lets gtest print a TWindowState when a comparison fails; an unset MoreFamilies prints as
// "unset".
void PrintTo(const TWindowState& state, std::ostream* out) {
    const TWindowBounds& b = state.Bounds;
    const TFormatChoices& f = state.Format;
    *out << "{" << b.Top << "," << b.Left << "," << b.Width << "," << b.Height << " | "
         << f.UseFormat << "," << f.Thousands << "," << f.Separator << "," << f.Digits << " | \""
         << state.Family << "\",\"" << state.Unit << "\" | "
         << (state.MoreFamilies ? (*state.MoreFamilies ? "on" : "off") : "unset") << "}";
}

namespace {

using test::TTestFolder;

// A state unlike the defaults in every value, to show what the file leaves.
TWindowState Current() {
    // Differs from a default state in bounds, format, family and unit; MoreFamilies is left unset.
    TWindowState state;
    state.Bounds = {10, 20, 300, 400};
    state.Format = {true, 1, 1, 4};
    state.Family = "Mass";
    state.Unit = "Grams";
    return state;
}

TEST(ReadWindowState, AMissingFileGivesTheCurrentState) {
    const TTestFolder folder;
    // A missing file, or a missing folder, returns the given state unchanged.
    EXPECT_EQ(ReadWindowState(folder.Path("none.ini"), Current()), Current());
    EXPECT_EQ(ReadWindowState(folder.Path("no folder/none.ini"), TWindowState()), TWindowState());
}

TEST(ReadWindowState, TakesEachValueOrKeepsTheCurrentOne) {
    using TChange = void (*)(TWindowState&);
    struct TCase {
        const char* File;
        TChange Expected; // applied to Current()
    };
    // Section and key names match regardless of case, and LF alone ends a line. Spaces and double
    // quotes around a value are dropped. Keys count only in their own section, so Top under
    // [Settings] is ignored.
    const TCase cases[] = {
        {"", [](TWindowState&) {}},
        {"[Other]\r\nTop=1\r\n", [](TWindowState&) {}},
        {"[Form]\r\nTop=300\r\nLeft=-800\r\nWidth=900\r\nHeight=600\r\n",
         [](TWindowState& s) {
             s.Bounds = {300, -800, 900, 600};
         }},
        {"[FORM]\r\nTOP=200\r\n", [](TWindowState& s) { s.Bounds.Top = 200; }},
        {"[form]\nTop = \"250\"\n", [](TWindowState& s) { s.Bounds.Top = 250; }},
        {"[Form]\r\nTop=-2147483648\r\nWidth=$7FFFFFFF\r\n",
         [](TWindowState& s) {
             // The most negative int32 reads as written, and a $ prefix marks hexadecimal.
             s.Bounds.Top = -2147483647 - 1;
             s.Bounds.Width = 2147483647;
         }},
        // No integer: the current value stays.
        {"[Form]\r\nTop=1e3\r\nLeft=12px\r\nWidth=2147483648\r\nHeight=\r\n", [](TWindowState&) {}},
        {"[Settings]\r\nTop=300\r\n", [](TWindowState&) {}},
        {"[Settings]\r\nUseFormat=0\r\n", [](TWindowState& s) { s.Format.UseFormat = false; }},
        {"[Settings]\r\nUseFormat=-1\r\n", [](TWindowState&) {}},
        {"[Settings]\r\nUseFormat=false\r\n", [](TWindowState&) {}},
        {"[Settings]\r\ncb1=0\r\ncb2=0\r\ncb3=0x10\r\n",
         [](TWindowState& s) {
             // 0x is also a hexadecimal prefix, and surrounding spaces are trimmed. UseFormat
             // accepts only 0 or 1: the values -1 and "false" keep the current setting.
             s.Format = {true, 0, 0, 16};
         }},
        {"[Settings]\r\ncb3=$10\r\n", [](TWindowState& s) { s.Format.Digits = 16; }},
        {"[Settings]\r\ncb3=  5  \r\n", [](TWindowState& s) { s.Format.Digits = 5; }},
        {"[Settings]\r\ncb3=junk\r\ncb1=one\r\n", [](TWindowState&) {}},
        // Indexes the lists do not offer are kept as the file has them.
        {"[Settings]\r\ncb1=2\r\ncb2=-3\r\ncb3=17\r\n",
         [](TWindowState& s) {
             // $FFFFFFFF reads as -1. When a section appears twice, the value from the first one
             // is taken.
             s.Format = {true, 2, -3, 17};
         }},
        {"[Settings]\r\ncb3=$FFFFFFFF\r\n", [](TWindowState& s) { s.Format.Digits = -1; }},
        {"[Settings]\r\ncb3=4\r\n[Settings]\r\ncb3=6\r\n",
         [](TWindowState& s) { s.Format.Digits = 4; }},
        {"[Settings]\r\nFamily=Distance\r\nUnit= Feet \r\n",
         [](TWindowState& s) {
             // Text values are trimmed, and an empty value clears the current text.
             s.Family = "Distance";
             s.Unit = "Feet";
         }},
        {"[Settings]\r\nFamily=\r\n", [](TWindowState& s) { s.Family.clear(); }},
        {"[Settings]\r\nMoreFamilies=1\r\n", [](TWindowState& s) { s.MoreFamilies = true; }},
        {"[Settings]\r\nMoreFamilies=0\r\n", [](TWindowState& s) { s.MoreFamilies = false; }},
        {"[Settings]\r\nMoreFamilies=$2\r\n", [](TWindowState& s) { s.MoreFamilies = true; }},
        {"[Settings]\r\nMoreFamilies=on\r\n", [](TWindowState& s) { s.MoreFamilies = false; }},
        {"[Settings]\r\nMoreFamilies=\r\n", [](TWindowState&) {}},
        {"[Settings]\r\nMoreFamilies=  \r\n", [](TWindowState&) {}},
    };
    // MoreFamilies treats a nonzero integer as on and 0 as off. The value "on" turns it off, and
    // an empty or blank value leaves it as it was.
    const TTestFolder folder;
    const std::string file = folder.Path("tallyvane.ini");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.File)));
        // The same file path is rewritten for each case and read against a fresh Current().
        folder.Write("tallyvane.ini", c.File);
        TWindowState expected = Current();
        c.Expected(expected);
        EXPECT_EQ(ReadWindowState(file, Current()), expected);
    }
}

// An unset switch read from a file without the key stays unset; a set one
// stays as it was.
TEST(ReadWindowState, MoreFamiliesWithoutAValueKeepsTheCurrentOne) {
    const TTestFolder folder;
    folder.Write("tallyvane.ini", "[Settings]\r\ncb1=1\r\n");
    TWindowState current;
    current.MoreFamilies = true;
    // A file without MoreFamilies keeps whatever the current state holds, set or unset.
    EXPECT_EQ(ReadWindowState(folder.Path("tallyvane.ini"), current).MoreFamilies, true);
    current.MoreFamilies.reset();
    EXPECT_EQ(ReadWindowState(folder.Path("tallyvane.ini"), current).MoreFamilies, std::nullopt);
}

// The bytes are fixed: [Form] comes before [Settings], and every line ends in CRLF. Booleans are
// written as 0 or 1, negative indexes in decimal, and MoreFamilies only when it is set. A default
// state writes the bounds shown in the first case.
TEST(WriteWindowState, WritesEveryKeyInOrderAndReadsBackTheSame) {
    TWindowState first;
    first.Family = "Area";
    first.Unit = "Acres";
    TWindowState full = Current();
    // The int32 extremes and a zero width must survive the write and the read.
    full.Bounds = {-2147483647 - 1, -5, 0, 2147483647};
    full.Format.Digits = -1;
    full.MoreFamilies = false;
    TWindowState on = first;
    on.MoreFamilies = true;
    // An empty unit is written as an empty value, not dropped.
    on.Unit.clear();
    struct TCase {
        const char* Name;
        TWindowState State;
        const char* Expected;
    };
    const TCase cases[] = {
        {"first close", first,
         "[Form]\r\nTop=115\r\nLeft=193\r\nWidth=1085\r\nHeight=713\r\n"
         "[Settings]\r\nUseFormat=0\r\ncb1=0\r\ncb2=0\r\ncb3=9\r\n"
         "Family=Area\r\nUnit=Acres\r\n"},
        {"every value", full,
         "[Form]\r\nTop=-2147483648\r\nLeft=-5\r\nWidth=0\r\nHeight=2147483647\r\n"
         "[Settings]\r\nUseFormat=1\r\ncb1=1\r\ncb2=1\r\ncb3=-1\r\n"
         "Family=Mass\r\nUnit=Grams\r\nMoreFamilies=0\r\n"},
        {"more families on, no unit", on,
         "[Form]\r\nTop=115\r\nLeft=193\r\nWidth=1085\r\nHeight=713\r\n"
         "[Settings]\r\nUseFormat=0\r\ncb1=0\r\ncb2=0\r\ncb3=9\r\n"
         "Family=Area\r\nUnit=\r\nMoreFamilies=1\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TTestFolder folder;
        const std::string file = folder.Path("tallyvane.ini");
        WriteWindowState(file, c.State);
        EXPECT_EQ(folder.Read("tallyvane.ini"), c.Expected);
        // Reading the written file into a default state gives back every field, and keeps false
        // distinct from unset for MoreFamilies.
        EXPECT_EQ(ReadWindowState(file, TWindowState()), c.State);
    }
}

// Keys are replaced where they stand and others kept; an unset switch leaves
// the file's MoreFamilies line, or its absence, as it was.
TEST(WriteWindowState, ReplacesItsKeysAndLeavesEverythingElse) {
    struct TCase {
        const char* Before;
        const char* After;
    };
    // Existing keys are rewritten in place, and other lines, comments and sections are kept. Keys
    // a section lacks are appended at its end, and a missing [Form] section is appended at the end
    // of the file. An unset switch keeps the file's MoreFamilies=1.
    const TCase cases[] = {
        {"; mine\r\n[Other]\r\nA=1\r\n[Settings]\r\ncb1=1\r\nExtra=x\r\n",
         "; mine\r\n[Other]\r\nA=1\r\n[Settings]\r\ncb1=0\r\nExtra=x\r\n"
         "UseFormat=0\r\ncb2=0\r\ncb3=9\r\nFamily=Area\r\nUnit=Acres\r\n"
         "[Form]\r\nTop=115\r\nLeft=193\r\nWidth=1085\r\nHeight=713\r\n"},
        {"[Settings]\r\nMoreFamilies=1\r\nUnit=Feet\r\n",
         "[Settings]\r\nMoreFamilies=1\r\nUnit=Acres\r\nUseFormat=0\r\ncb1=0\r\ncb2=0\r\n"
         "cb3=9\r\nFamily=Area\r\n"
         "[Form]\r\nTop=115\r\nLeft=193\r\nWidth=1085\r\nHeight=713\r\n"},
    };
    TWindowState state;
    state.Family = "Area";
    state.Unit = "Acres";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Before);
        const TTestFolder folder;
        folder.Write("tallyvane.ini", c.Before);
        WriteWindowState(folder.Path("tallyvane.ini"), state);
        EXPECT_EQ(folder.Read("tallyvane.ini"), c.After);
    }
}

// Writing to a file in a folder that does not exist throws EProfileWriteError, and the folder is
// not created. The helper reads a missing path as "<missing>".
TEST(WriteWindowState, AFileThatCannotBeWrittenThrowsAndCreatesNothing) {
    const TTestFolder folder;
    const std::string file = folder.Path("gone") + "/tallyvane.ini";
    EXPECT_THROW(WriteWindowState(file, TWindowState()), platform::EProfileWriteError);
    EXPECT_EQ(folder.Read("gone"), "<missing>");
}

} // namespace
} // namespace tv
