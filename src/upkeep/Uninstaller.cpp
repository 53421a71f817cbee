#include "upkeep/Uninstaller.h"

#include "base/AsciiText.h"
#include "base/Lines.h"
#include "base/Paths.h"
#include "base/Version.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/OpenFolder.h"
#include "platform/PlatformErrors.h"
#include "platform/Registry.h"
#include "upkeep/AppFunctions.h"
#include "upkeep/CopyKind.h"
#include "upkeep/RegistryReset.h"

#include <algorithm>
#include <utility>

namespace tv {

namespace {

using platform::THive;
using platform::TKeyOpen;
using platform::TRegistryKey;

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
        if (const std::string desktop = platform::ShellFolderPath("Desktop"); !desktop.empty()) {
            platform::RemoveFile(desktop + shortcut);
        }
    });
    IgnoringFailure([&] {
        if (const std::string programs = platform::ShellFolderPath("Programs"); !programs.empty()) {
            DeleteTree(programs + Separator() + std::string(kProductTitle));
        }
    });
    IgnoringFailure([&] {
        if (const std::string programs = platform::ShellFolderPath("Programs"); !programs.empty()) {
            platform::RemoveFile(programs + shortcut);
        }
    });
}

bool IsFolderEntry(const std::string& entry) {
    return EndsWithText(Separator(), entry);
}

// The steps of an install-list entry; "\\" and "/" both separate them on
// Windows, "/" alone on Linux, and empty steps and "." count for nothing.
std::vector<std::string> EntrySteps(std::string_view entry) {
    const char separators[] = {platform::PathSeparator(), '/', '\0'};
    std::vector<std::string> steps;
    std::size_t start = 0;
    while (start <= entry.size()) {
        const std::size_t end = std::min(entry.find_first_of(separators, start), entry.size());
        if (const auto step = entry.substr(start, end - start); !step.empty() && step != ".") {
            steps.emplace_back(step);
        }
        start = end + 1;
    }
    return steps;
}

// What removing the entries left behind.
struct TLeftovers {
    std::vector<std::string> Scheduled; // could not be removed: retried at the next start
    std::vector<std::string> Unusable;  // no file can have the name: never touched
};

// Removes the last step of `entry` inside `folder` (held open): every step
// before it is entered only when it is a folder of its own at that moment,
// so that no step through a link, nor a link swapped in meanwhile, ever
// leads outside. A link at the last step is removed as a link. Returns false
// for a leftover: a file that could not be removed, or a folder entry whose
// folder is missing or could not be removed while empty; a folder that still
// holds entries is left as it is and is no leftover.
bool RemoveEntry(const platform::TOpenFolder& folder, std::string_view entry, bool isFolder) {
    const std::vector<std::string> steps = EntrySteps(entry);
    if (steps.empty()) {
        return true;
    }
    platform::TOpenFolder held; // the subfolder entered last
    const platform::TOpenFolder* parent = &folder;
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        if (parent->Kind(steps[i]) == platform::TPathKind::Link) {
            return true; // never through a link
        }
        platform::TOpenFolder next = parent->Child(steps[i]);
        if (!next.IsOpen()) {
            // A link put there meanwhile is no leftover: scheduling it would
            // have the next start follow it.
            return !isFolder || parent->Kind(steps[i]) != platform::TPathKind::Missing;
        }
        held = std::move(next);
        parent = &held;
    }
    const std::string& name = steps.back();
    const platform::TPathKind kind = parent->Kind(name);
    if (kind == platform::TPathKind::Link) {
        parent->RemoveFile(name); // the link only, never scheduled
        return true;
    }
    if (!isFolder) {
        return kind != platform::TPathKind::File || parent->RemoveFile(name) ||
               parent->Kind(name) != platform::TPathKind::File;
    }
    // A folder that cannot be listed counts as empty, as IsDirEmpty has it.
    const auto inside = parent->Child(name).List();
    return (inside && !inside->empty()) || parent->RemoveFolder(name) ||
           parent->Kind(name) == platform::TPathKind::Link;
}

// Deletes the listed files and empty folders, files first, folders last to
// first; returns the entries that could not be removed, sorted ignoring
// letter case. A listed link is removed as a link and never scheduled, as a
// deletion at the next start would follow it. An entry that leaves the
// program's folder by its text, or that names no possible file (a NUL byte),
// is never touched; the second kind is reported.
TLeftovers RemoveListedEntries(const std::vector<std::string>& entries, const std::string& folder,
                               const std::string& executableName) {
    TLeftovers leftovers;
    const platform::TOpenFolder root = platform::TOpenFolder::Open(folder);
    const auto remove = [&](const std::string& entry, bool isFolder) {
        const std::string_view name = isFolder ? std::string_view(entry).substr(0, entry.size() - 1)
                                               : std::string_view(entry);
        if (!IsInstallEntryInside(name) || (!isFolder && SameText(entry, executableName))) {
            return;
        }
        if (!platform::CanNameFile(entry)) {
            leftovers.Unusable.push_back(entry);
        } else if (!RemoveEntry(root, name, isFolder)) {
            leftovers.Scheduled.push_back(entry);
        }
    };
    for (const std::string& entry : entries) {
        if (!IsFolderEntry(entry)) {
            remove(entry, false);
        }
    }
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (IsFolderEntry(*it)) {
            remove(*it, true);
        }
    }
    std::stable_sort(
        leftovers.Scheduled.begin(), leftovers.Scheduled.end(),
        [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
    return leftovers;
}

// An entry as the closing box shows it: a NUL as "\0", other control
// characters as "\x" and two hex digits.
std::string Shown(std::string_view entry) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string shown;
    for (const char c : entry) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0) {
            shown += "\\0";
        } else if (byte < 0x20) {
            shown += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 15];
        } else {
            shown += c;
        }
    }
    return shown;
}

std::string CompletionText(const std::vector<std::string>& unusable) {
    std::string text = "Uninstall complete.";
    if (!unusable.empty()) {
        text += "\r\n\r\nLeft alone, as no file can have these names:";
        for (const std::string& entry : unusable) {
            text += "\r\n" + Shown(entry);
        }
    }
    return text;
}

void ScheduleDeletions(const std::string& executable, const std::string& folder,
                       const std::vector<std::string>& leftovers) {
    TRegistryKey runOnce;
    runOnce.Open(THive::LocalMachine, kRunOnceKey, TKeyOpen::Existing);
    runOnce.WriteString(kDeleteValue, ScheduledDeletionCommand(executable, false));
    for (std::size_t n = 0; n < leftovers.size(); ++n) {
        runOnce.WriteString(
            std::string(kDeleteFileValue) + std::to_string(n),
            ScheduledDeletionCommand(folder + leftovers[n], IsFolderEntry(leftovers[n])));
    }
    runOnce.Flush();
}

// The uninstall command as the entry records it, the path in quotes so that
// no part of a path with blanks ("C:\Program Files\...") is taken for the
// program.
std::string UninstallStringOf(const std::string& executable) {
    return "\"" + executable + "\" /uninstall";
}

void WriteEntryValues(TRegistryKey& entry, const std::string& executable) {
    entry.WriteString("DisplayName", kProductTitle);
    entry.WriteString("UninstallString", UninstallStringOf(executable));
}

// Whether an installer put this copy in place: it leaves the install list
// beside the program.
bool HasInstallList(const std::string& executable) {
    return platform::FileExists(std::string(FolderPart(executable)) + "install.txt");
}

} // namespace

std::string ScheduledDeletionCommand(const std::string& path, bool isFolder) {
    return std::string(isFolder ? "cmd.exe /c rd /q \"" : "cmd.exe /c del /f /q \"") +
           platform::ShortPathName(path) + "\"";
}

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
    const std::string& executable = installation.ExecutablePath;
    if (CopyKindOf(executable) != TCopyKind::Installed) {
        return; // the package manager lists it, or a portable copy lists nothing
    }
    if (!installation.DevelopmentPrefix.empty() &&
        StartsWithText(installation.DevelopmentPrefix, executable)) {
        return;
    }
    TRegistryKey entry;
    if (entry.Open(THive::LocalMachine, kUninstallKey, TKeyOpen::Existing)) {
        // An installed copy takes over an entry that names another program
        // (an earlier place, or a copy started by hand); any other copy leaves
        // an existing entry as it is.
        if (HasInstallList(executable) &&
            (entry.ValueKind("UninstallString") != platform::TValueKind::String ||
             entry.ReadString("UninstallString") != UninstallStringOf(executable))) {
            WriteEntryValues(entry, executable);
        }
    } else if (entry.Open(THive::LocalMachine, kUninstallKey, TKeyOpen::Create)) {
        WriteEntryValues(entry, executable);
    }
    entry.Close();
    ClearPendingDeletions();
}

void RunUninstallCommand(const TInstallation& installation) {
    if (const TCopyKind kind = CopyKindOf(installation.ExecutablePath);
        kind != TCopyKind::Installed) {
        ShowNotUninstalledNotice(kind, installation.ExecutablePath);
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
    const TLeftovers leftovers = RemoveListedEntries(
        SplitInstallList(list), folder, std::string(FileNamePart(installation.ExecutablePath)));
    ScheduleDeletions(installation.ExecutablePath, folder, leftovers.Scheduled);
    IgnoringFailure([] { platform::DeleteRegistryKey(THive::LocalMachine, kUninstallKey); });
    platform::InformationBox(CompletionText(leftovers.Unusable));
}

} // namespace tv
