#include "upkeep/Uninstaller.h"

#include "base/AsciiText.h"
#include "base/Lines.h"
#include "base/Paths.h"
#include "base/Version.h"
#include "platform/Dialogs.h"
#include "platform/PlatformErrors.h"
#include "platform/Registry.h"
#include "upkeep/AppFunctions.h"
#include "upkeep/PackageManaged.h"
#include "upkeep/RegistryReset.h"

#include <algorithm>

namespace tv {

namespace {

using platform::THive;
using platform::TKeyOpen;
using platform::TRegistryKey;

const std::string kDeleteCommand = "command.com /c del ";
// An install list names the program's files, a few lines; a larger file is
// taken as missing.
constexpr std::size_t kMaxInstallListBytes = std::size_t{4} << 20;

std::string Separator() {
    return std::string(1, platform::PathSeparator());
}

void ClearPendingDeletions() {
    TRegistryKey runOnce;
    if (!runOnce.Open(THive::LocalMachine, kRunOnceKey, TKeyOpen::Existing) ||
        !runOnce.ValueExists(kDeleteValue)) {
        return;
    }
    runOnce.DeleteValue(kDeleteValue);
    for (int n = 0;; ++n) {
        const std::string name = std::string(kDeleteFileValue) + std::to_string(n);
        if (!runOnce.ValueExists(name)) {
            break;
        }
        runOnce.DeleteValue(name);
    }
}

// Runs one clean-up step whose failures do not matter.
template <typename Step>
void IgnoringFailure(Step step) {
    try {
        step();
    } catch (...) {
    }
}

// Steps 1 to 3: the shortcuts on the desktop and in the programs menu, and
// the program group. An unknown shell folder skips its step.
void RemoveShortcuts() {
    const std::string shortcut =
        Separator() + std::string(kProductTitle) + platform::ShortcutExtension();
    IgnoringFailure([&] {
        if (const std::string desktop = ShellFolderPath("Desktop"); !desktop.empty()) {
            platform::RemoveFile(desktop + shortcut);
        }
    });
    IgnoringFailure([&] {
        if (const std::string programs = ShellFolderPath("Programs"); !programs.empty()) {
            DeleteTree(programs + Separator() + std::string(kProductTitle));
        }
    });
    IgnoringFailure([&] {
        if (const std::string programs = ShellFolderPath("Programs"); !programs.empty()) {
            platform::RemoveFile(programs + shortcut);
        }
    });
}

bool IsFolderEntry(const std::string& entry) {
    return EndsWithText(Separator(), entry);
}

// Whether `entry` leads to a place inside `folder`: it stays inside by its
// text (IsInstallEntryInside), and no step of it but the last is a link, so
// that nothing is ever reached through a link. A link at the last step is
// the entry itself, removed as a link.
bool IsEntryReachable(const std::string& folder, std::string_view entry) {
    if (!IsInstallEntryInside(entry)) {
        return false;
    }
    const char separators[] = {platform::PathSeparator(), '/', '\0'};
    for (auto step = entry.find_first_of(separators); step != std::string_view::npos;
         step = entry.find_first_of(separators, step + 1)) {
        if (platform::PathKind(folder + std::string(entry.substr(0, step))) ==
            platform::TPathKind::Link) {
            return false;
        }
    }
    return true;
}

// Deletes the listed files and empty folders; returns the entries that could
// not be removed, sorted ignoring letter case. A listed link is removed as a
// link and never scheduled, as a deletion at the next start would follow it.
std::vector<std::string> RemoveListedEntries(const std::vector<std::string>& entries,
                                             const std::string& folder,
                                             const std::string& executableName) {
    std::vector<std::string> leftovers;
    for (const std::string& entry : entries) {
        if (IsFolderEntry(entry) || !IsEntryReachable(folder, entry) ||
            SameText(entry, executableName)) {
            continue;
        }
        const platform::TPathKind kind = platform::PathKind(folder + entry);
        if (kind == platform::TPathKind::Link) {
            platform::RemoveFile(folder + entry);
        } else if (kind == platform::TPathKind::File && !platform::RemoveFile(folder + entry)) {
            leftovers.push_back(entry);
        }
    }
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!IsFolderEntry(*it) || !IsEntryReachable(folder, StripTrailingSlash(*it))) {
            continue;
        }
        const std::string path = folder + StripTrailingSlash(*it);
        if (platform::PathKind(path) == platform::TPathKind::Link) {
            platform::RemoveFile(path);
        } else if (IsDirEmpty(path) && !platform::RemoveFolder(path)) {
            leftovers.push_back(*it);
        }
    }
    std::stable_sort(
        leftovers.begin(), leftovers.end(),
        [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
    return leftovers;
}

void ScheduleDeletions(const std::string& executable, const std::string& folder,
                       const std::vector<std::string>& leftovers) {
    TRegistryKey runOnce;
    runOnce.Open(THive::LocalMachine, kRunOnceKey, TKeyOpen::Existing);
    runOnce.WriteString(kDeleteValue, kDeleteCommand + platform::ShortPathName(executable));
    for (std::size_t n = 0; n < leftovers.size(); ++n) {
        runOnce.WriteString(std::string(kDeleteFileValue) + std::to_string(n),
                            kDeleteCommand + platform::ShortPathName(folder + leftovers[n]));
    }
    runOnce.Flush();
}

} // namespace

bool IsInstallEntryInside(std::string_view entry) {
    if (!entry.empty() && (entry.front() == '\\' || entry.front() == '/')) {
        return false;
    }
    if (entry.find(':') != std::string_view::npos) {
        return false; // a drive ("C:"), or a stream name
    }
    std::size_t start = 0;
    while (start <= entry.size()) {
        const std::size_t end = std::min(entry.find_first_of("\\/", start), entry.size());
        if (entry.substr(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::vector<std::string> SplitInstallList(std::string_view text) {
    return SplitLines(text);
}

void RegisterUninstallEntry(const TInstallation& installation) {
    if (IsPackageManaged(installation.ExecutablePath)) {
        return; // the package manager lists it
    }
    if (!installation.DevelopmentPrefix.empty() &&
        StartsWithText(installation.DevelopmentPrefix, installation.ExecutablePath)) {
        return;
    }
    TRegistryKey entry;
    if (!entry.Open(THive::LocalMachine, kUninstallKey, TKeyOpen::Existing) &&
        entry.Open(THive::LocalMachine, kUninstallKey, TKeyOpen::Create)) {
        entry.WriteString("DisplayName", kProductTitle);
        entry.WriteString("UninstallString", installation.ExecutablePath + " /uninstall");
    }
    entry.Close();
    ClearPendingDeletions();
}

void RunUninstallCommand(const TInstallation& installation) {
    if (IsPackageManaged(installation.ExecutablePath)) {
        ShowPackageManagedNotice();
        return;
    }
    if (ConfirmYesNo("Are you sure to remove " + std::string(kProductTitle) + "?")) {
        ResetRegistryEntries();
        RunUninstall(installation);
    }
}

void RunUninstall(const TInstallation& installation) {
    RemoveShortcuts();
    const std::string folder(FolderPart(installation.ExecutablePath));
    std::string list;
    try {
        list = platform::ReadWholeFile(folder + "install.txt", kMaxInstallListBytes);
    } catch (...) {
        platform::InformationBox(
            "Can't find install.txt\r\n\r\nYou need to delete the files manually");
        ShellOpen(nullptr, folder);
        return;
    }
    const auto leftovers = RemoveListedEntries(
        SplitInstallList(list), folder, std::string(FileNamePart(installation.ExecutablePath)));
    ScheduleDeletions(installation.ExecutablePath, folder, leftovers);
    IgnoringFailure([] { platform::DeleteRegistryKey(THive::LocalMachine, kUninstallKey); });
    platform::InformationBox("Uninstall complete.");
}

} // namespace tv
