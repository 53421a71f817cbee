// The main() of the window tests: a hermetic run as for every test program
// (Hermetic.h), Qt's offscreen platform (no display is needed or touched) with
// one screen of a common size, and the program's own application object, so
// that errors reach the default error box as in the program.

#include "support/Hermetic.h"
#include "window/glue/Application.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// The offscreen platform says so whenever a window asks for what it lacks
// (raising, grabbing the keyboard, size hints): not worth a line per test.
QtMessageHandler gStandardMessages = nullptr;

void QuietMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!message.startsWith("This plugin does not support") && gStandardMessages) {
        gStandardMessages(type, context, message);
    }
}

} // namespace

int main(int argc, char** argv) {
    const tv::test::THermeticRun run;
    // A primary screen of 1920 by 1080 pixels, where the layout's window fits
    // (the platform's own screen is 800 by 800), and a second one of 1024 by
    // 768 to its right; both at 96 pixels per inch.
    const auto screens = tv::test::RunFolder() / "screens.json";
    std::ofstream(screens)
        << R"({"screens": [)"
        << R"({"name": "primary", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96},)"
        << R"({"name": "small", "x": 1920, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96})"
        << "]}";
    // Qt splits the platform's options at ':', as a Windows path has one after
    // its drive letter: the file goes by its name, from the run folder.
    std::filesystem::current_path(tv::test::RunFolder());
    tv::test::SetVariable("QT_QPA_PLATFORM", "offscreen:configfile=screens.json");
    gStandardMessages = qInstallMessageHandler(QuietMessages);
    tv::TApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
