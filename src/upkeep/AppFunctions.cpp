#include "upkeep/AppFunctions.h"

#include "base/AsciiText.h"
#include "platform/Dialogs.h"
#include "platform/PlatformErrors.h"
#include "platform/Registry.h"

namespace tv {

namespace {

constexpr std::string_view kShellFoldersKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Deletes one file, asking Retry / Ignore for as long as it resists.
void DeleteFileAsking(const std::string& path) {
    while (!platform::RemoveFile(path)) {
        if (platform::Dialogs().RetryIgnore("Cannot delete " + path) ==
            platform::TRetryIgnore::Ignore) {
            return;
        }
    }
}

} // namespace

void ShellOpen(platform::TWindowHandle owner, const std::string& target,
               const std::string& parameters) {
    platform::OpenInShell(owner, target, parameters);
}

void DeleteTree(const std::string& folder) {
    if (platform::PathKind(folder) == platform::TPathKind::Link) {
        // Never entered: the link goes, what it points at stays.
        if (!platform::RemoveFile(folder)) {
            const int error = platform::LastErrorCode();
            throw platform::EInOutError("Cannot remove folder \"" + folder + "\". " +
                                            platform::SystemErrorText(error),
                                        error);
        }
        return;
    }
    const auto entries = platform::ListFolder(folder);
    for (const platform::TFolderEntry& entry :
         entries.value_or(std::vector<platform::TFolderEntry>{})) {
        const std::string path = folder + platform::PathSeparator() + entry.Name;
        if (entry.IsFolder) {
            DeleteTree(path);
        } else {
            DeleteFileAsking(path);
        }
    }
    if (!platform::RemoveFolder(folder)) {
        const int error = platform::LastErrorCode();
        throw platform::EInOutError(
            "Cannot remove folder \"" + folder + "\". " + platform::SystemErrorText(error), error);
    }
}

bool IsDirEmpty(const std::string& folder) {
    const auto entries = platform::ListFolder(folder);
    return !entries || entries->empty();
}

bool ConfirmYesNo(const std::string& question) {
    return platform::Dialogs().ConfirmYesNo(question);
}

std::string ShellFolderPath(std::string_view name) {
    platform::TRegistryKey key;
    if (!key.Open(platform::THive::CurrentUser, kShellFoldersKey, platform::TKeyOpen::Existing)) {
        return {};
    }
    return key.ReadString(name);
}

std::string ReplaceAll(std::string_view source, std::string_view find,
                       std::string_view replacement) {
    if (find.empty()) {
        return std::string(source);
    }
    std::string result;
    std::size_t position = 0;
    for (auto match = source.find(find); match != std::string_view::npos;
         match = source.find(find, position)) {
        result.append(source.substr(position, match - position)).append(replacement);
        position = match + find.size();
    }
    return result.append(source.substr(position));
}

bool StartsWithText(std::string_view prefix, std::string_view text) {
    return text.size() >= prefix.size() && SameText(text.substr(0, prefix.size()), prefix);
}

bool EndsWithText(std::string_view suffix, std::string_view text) {
    return text.size() >= suffix.size() &&
           SameText(text.substr(text.size() - suffix.size()), suffix);
}

std::string StripTrailingSlash(std::string_view path) {
    if (!path.empty() && (path.back() == '\\' || path.back() == '/')) {
        path.remove_suffix(1);
    }
    return std::string(path);
}

} // namespace tv
