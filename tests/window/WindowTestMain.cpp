// The main() of the window tests: a hermetic run as for every test program
// (Hermetic.h), Qt's offscreen platform (no display is needed or touched), and
// the program's own application object, so that errors reach the default
// error box as in the program.

#include "support/Hermetic.h"
#include "window/Application.h"

#include <cstdlib>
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
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    gStandardMessages = qInstallMessageHandler(QuietMessages);
    tv::TApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
