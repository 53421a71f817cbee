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
    // The file is named from the run folder, made the current one: the
    // platform's options split at every colon, which a Windows path has.
    const std::filesystem::path start = std::filesystem::current_path();
    std::filesystem::current_path(tv::test::RunFolder());
    std::ofstream("screens.json")
        << R"({"screens": [)"
        << R"({"name": "primary", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96},)"
        << R"({"name": "small", "x": 1920, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96})"
        << "]}";
    tv::test::SetVariable("QT_QPA_PLATFORM", "offscreen:configfile=screens.json");
    gStandardMessages = qInstallMessageHandler(QuietMessages);
    tv::TApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::filesystem::current_path(start); // Windows removes no current folder
    return result;
}
