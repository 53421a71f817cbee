// The main() of the window tests: a fresh temporary home with HOME, XDG_* and
// the runtime folder inside it, the C locale, Qt's offscreen platform (no
// display is needed or touched), and the program's own application object,
// so that errors reach the default error box as in the program.

#include "Application.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

std::filesystem::path MakeRunFolder() {
    std::random_device seed;
    const auto name = "tallyvane-window-test-" + std::to_string(seed()) + std::to_string(seed());
    auto folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(folder);
    return folder;
}

void SetVariable(const char* name, const std::filesystem::path& value) {
    setenv(name, value.c_str(), 1);
}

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
    const auto runFolder = MakeRunFolder();
    const auto home = runFolder / "home";
    const auto runtime = runFolder / "runtime";
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    SetVariable("HOME", home);
    SetVariable("XDG_CONFIG_HOME", home / ".config");
    SetVariable("XDG_DATA_HOME", home / ".local/share");
    SetVariable("XDG_CACHE_HOME", home / ".cache");
    SetVariable("XDG_STATE_HOME", home / ".local/state");
    SetVariable("XDG_RUNTIME_DIR", runtime);
    SetVariable("LC_ALL", "C");
    SetVariable("QT_QPA_PLATFORM", "offscreen");
    std::setlocale(LC_ALL, "C");
    gStandardMessages = qInstallMessageHandler(QuietMessages);
    int result = 1;
    {
        tv::TApplication application(argc, argv);
        testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    std::error_code ignored;
    std::filesystem::remove_all(runFolder, ignored);
    return result;
}
