/*
 * Finds the user's home, config, data and desktop folders from the environment and the account
 * database, reading them again at each call. DesktopFolder reads the desktop's user-dirs.dirs
 * under ConfigHome and falls back to ~/Desktop whenever that file is missing, too large or gives
 * no usable line.
 */
#include "platform/linux/XdgFolders.h"

#include "platform/linux/SafeFile.h"

#include <cstdlib>
#include <pwd.h>
#include <string_view>
#include <unistd.h>

namespace tv::platform::xdg {

namespace {

// The desktop's list of user folders is a few lines long.
constexpr std::size_t kMaxUserDirsBytes = std::size_t{64} * 1024;

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string AbsoluteOr(const char* name, const std::string& fallback) {
    const std::string value = Variable(name);
    // An unset, empty or relative value takes the fallback.
    return value.starts_with('/') ? value : fallback;
}

// The value of `XDG_DESKTOP_DIR="..."` in the text of user-dirs.dirs, with a
// leading $HOME replaced; empty when absent.
std::string DesktopFromUserDirs(std::string_view text) {
    constexpr std::string_view kKey = "XDG_DESKTOP_DIR=\"";
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The last line may lack a newline; then the rest of the text is taken and the loop ends.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.starts_with(kKey)) {
            continue;
        }
        const auto close = line.rfind('"');
        // Only the opening quote was found, so the first matching line decides and yields empty.
        if (close < kKey.size()) {
            return {};
        }
        const auto value = line.substr(kKey.size(), close - kKey.size());
        if (value.starts_with("$HOME")) {
            // Example: "$HOME/Work" becomes HomeFolder() + "/Work".
            return HomeFolder() + std::string(value.substr(5));
        }
        // Any other relative value is refused, so DesktopFolder uses ~/Desktop.
        return value.starts_with('/') ? std::string(value) : std::string();
    }
    return {};
}

} // namespace

std::string HomeFolder() {
    std::string home = Variable("HOME");
    if (home.empty()) {
        if (const passwd* account = ::getpwuid(::getuid())) {
            // With neither $HOME nor an account entry, the result stays empty.
            home = account->pw_dir;
        }
    }
    return home;
}

std::string ConfigHome() {
    return AbsoluteOr("XDG_CONFIG_HOME", HomeFolder() + "/.config");
}

std::string DataHome() {
    return AbsoluteOr("XDG_DATA_HOME", HomeFolder() + "/.local/share");
}

std::string DesktopFolder() {
    std::string text;
    if (linux_fs::ReadFileBytes(ConfigHome() + "/user-dirs.dirs", text, kMaxUserDirsBytes)) {
        if (std::string desktop = DesktopFromUserDirs(text); !desktop.empty()) {
            return desktop;
        }
    }
    return HomeFolder() + "/Desktop";
}

} // namespace tv::platform::xdg
