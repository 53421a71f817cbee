#include "upkeep/AppFunctions.h"

#include "base/AsciiText.h"
#include "base/Paths.h"
#include "platform/Dialogs.h"
#include "platform/OpenFolder.h"
#include "platform/PlatformErrors.h"
#include "platform/Registry.h"

namespace tv {

namespace {

// Deletes one file of `folder`, asking Retry / Ignore for as long as it
// resists; `path` names it in the question.
void DeleteFileAsking(const platform::TOpenFolder& folder, const std::string& name,
                      const std::string& path) {
    while (!folder.RemoveFile(name)) {
        if (folder.Kind(name) == platform::TPathKind::Missing) {
            return; // gone meanwhile
        }
        if (platform::Dialogs().RetryIgnore("Cannot delete " + path) ==
            platform::TRetryIgnore::Ignore) {
            return;
        }
    }
}

[[noreturn]] void ThrowCannotRemove(const std::string& path) {
    const int error = platform::LastErrorCode();
    throw platform::EInOutError(
        "Cannot remove folder \"" + path + "\". " + platform::SystemErrorText(error), error);
}

// Deletes the folder `name` of `parent` with everything in it; `path` names
// it in messages. Everything is done inside folders held open, never through
// a link: a link found in the name's place, or put there meanwhile, is
// removed or makes the removal fail, and what it points at stays.
void DeleteTreeIn(const platform::TOpenFolder& parent, const std::string& name,
                  const std::string& path) {
    if (parent.Kind(name) == platform::TPathKind::Link) {
        if (!parent.RemoveFile(name)) {
            ThrowCannotRemove(path);
        }
        return;
    }
    if (const platform::TOpenFolder folder = parent.Child(name); folder.IsOpen()) {
        for (const platform::TFolderEntry& entry :
             folder.List().value_or(std::vector<platform::TFolderEntry>{})) {
            const std::string entryPath = path + platform::PathSeparator() + entry.Name;
            if (entry.IsFolder) {
                DeleteTreeIn(folder, entry.Name, entryPath);
            } else {
                DeleteFileAsking(folder, entry.Name, entryPath);
            }
        }
    }
    if (!parent.RemoveFolder(name)) {
        ThrowCannotRemove(path);
    }
}

// The folder that holds the last step of `path`: "C:\a\b" -> "C:\a", "/b"
// -> "/", "b" -> "".
std::string ParentPath(const std::string& path) {
    const std::string_view folder = FolderPart(path);
    if (folder.size() <= 1 || folder[folder.size() - 2] == ':') {
        return std::string(folder); // the root keeps its separator
    }
    return std::string(folder.substr(0, folder.size() - 1));
}

} // namespace

void ShellOpen(platform::TWindowHandle owner, const std::string& target,
               const std::string& parameters) {
    platform::OpenInShell(owner, target, parameters);
}

void DeleteTree(const std::string& folder) {
    const std::string name(FileNamePart(folder));
    DeleteTreeIn(platform::TOpenFolder::Open(ParentPath(folder)), name, folder);
}

bool IsDirEmpty(const std::string& folder) {
    const auto entries = platform::ListFolder(folder);
    return !entries || entries->empty();
}

bool ConfirmYesNo(const std::string& question) {
    return platform::Dialogs().ConfirmYesNo(question);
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
