#include "platform/OpenFolder.h"

#include "base/AsciiText.h"

#include <windows.h>

namespace tv::platform {

namespace {

// Held folders share reading and writing but not deletion, so that they can
// be neither renamed nor removed while they are held.
constexpr DWORD kShareButDelete = FILE_SHARE_READ | FILE_SHARE_WRITE;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// Folders can only be opened with backup semantics; a reparse point (a
// symbolic link, a junction) is opened itself, never what it points at.
constexpr DWORD kNoFollow = FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT;

HANDLE AsHandle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

// One step inside a folder: not empty, no separator, nothing no file name
// can hold, neither "." nor "..".
bool IsOneStep(const std::string& name) {
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of("\\/") != std::string::npos || !CanNameFile(name)) {
        SetLastError(ERROR_INVALID_NAME);
        return false;
    }
    return true;
}

std::string Joined(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    const char last = folder.back();
    return last == '\\' || last == '/' ? folder + name : folder + "\\" + name;
}

// The attributes of an open file or folder; INVALID_FILE_ATTRIBUTES on failure.
DWORD AttributesOf(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION info{};
    return GetFileInformationByHandle(handle, &info) ? info.dwFileAttributes
                                                     : INVALID_FILE_ATTRIBUTES;
}

// Whether the name itself is a reparse point by its path. Wine opens the
// target of a Unix symbolic link even with FILE_FLAG_OPEN_REPARSE_POINT, so
// that its handle shows a plain folder or file; only the path's attributes
// show the link there. Both are asked, before and after opening.
bool IsLinkByPath(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

// The full path of what `handle` is open on, as the system resolves it; ""
// when it cannot tell.
std::string FinalPath(HANDLE handle) {
    std::string path(MAX_PATH, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        const DWORD n =
            GetFinalPathNameByHandleA(handle, path.data(), static_cast<DWORD>(path.size()), 0);
        if (n == 0) {
            return {};
        }
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(n + 1);
    }
    return {};
}

// Whether `entry`, just opened by the name `name` inside the folder
// `folder`, is that folder's entry indeed: its final path is the folder's
// and the name. Under Wine, where a process outside Wine may rename a held
// folder and the opening follows Unix links, the name can lead elsewhere by
// the time it is opened; the handle's own path shows it. When the system
// cannot tell, the attributes alone decide.
bool IsEntryOf(HANDLE folder, HANDLE entry, const std::string& name) {
    std::string expected = FinalPath(folder);
    const std::string actual = FinalPath(entry);
    if (expected.empty() || actual.empty()) {
        return true;
    }
    if (expected.back() != '\\') {
        expected += '\\';
    }
    return SameText(actual, expected + name);
}

bool IsFolderOfItsOwn(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

// Closes `handle` and returns `result` with `error` as the last error.
template <typename T>
T ClosingWith(HANDLE handle, T result, DWORD error) {
    CloseHandle(handle);
    SetLastError(error);
    return result;
}

} // namespace

TOpenFolder::~TOpenFolder() {
    if (IsOpen()) {
        CloseHandle(AsHandle(handle_));
    }
}

TOpenFolder::TOpenFolder(TOpenFolder&& other) noexcept
    : handle_(other.handle_), openError_(other.openError_), path_(std::move(other.path_)) {
    other.handle_ = -1;
}

TOpenFolder& TOpenFolder::operator=(TOpenFolder&& other) noexcept {
    if (this != &other) {
        if (IsOpen()) {
            CloseHandle(AsHandle(handle_));
        }
        handle_ = other.handle_;
        openError_ = other.openError_;
        path_ = std::move(other.path_);
        other.handle_ = -1;
    }
    return *this;
}

TOpenFolder TOpenFolder::Open(const std::string& path) {
    TOpenFolder folder;
    folder.path_ = path;
    if (!CanNameFile(path)) {
        folder.openError_ = ERROR_INVALID_NAME;
        return folder;
    }
    const HANDLE handle =
        CreateFileA(path.empty() ? "." : path.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                    kShareButDelete, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        folder.openError_ = static_cast<int>(GetLastError());
    } else if ((AttributesOf(handle) & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        CloseHandle(handle);
        folder.openError_ = ERROR_DIRECTORY;
    } else {
        folder.handle_ = reinterpret_cast<std::intptr_t>(handle);
    }
    return folder;
}

bool TOpenFolder::IsOpen() const {
    return handle_ != -1;
}

TOpenFolder TOpenFolder::Child(const std::string& name) const {
    TOpenFolder child;
    child.path_ = Joined(path_, name);
    if (!IsOpen()) {
        child.openError_ = openError_;
        return child;
    }
    if (!IsOneStep(name)) {
        child.openError_ = static_cast<int>(GetLastError());
        return child;
    }
    // This folder is held, so the name is looked up inside it.
    const HANDLE handle =
        IsLinkByPath(child.path_)
            ? INVALID_HANDLE_VALUE
            : CreateFileA(child.path_.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                          kShareButDelete, nullptr, OPEN_EXISTING, kNoFollow, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        child.openError_ = static_cast<int>(GetLastError());
    } else if (!IsFolderOfItsOwn(AttributesOf(handle)) || IsLinkByPath(child.path_) ||
               !IsEntryOf(AsHandle(handle_), handle, name)) {
        CloseHandle(handle);
        child.openError_ = ERROR_DIRECTORY;
    } else {
        child.handle_ = reinterpret_cast<std::intptr_t>(handle);
    }
    return child;
}

TPathKind TOpenFolder::Kind(const std::string& name) const {
    if (!IsOpen() || !IsOneStep(name)) {
        return TPathKind::Missing;
    }
    const HANDLE handle = CreateFileA(Joined(path_, name).c_str(), FILE_READ_ATTRIBUTES, kShareAll,
                                      nullptr, OPEN_EXISTING, kNoFollow, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return TPathKind::Missing;
    }
    const DWORD attributes = AttributesOf(handle);
    CloseHandle(handle);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        return TPathKind::Missing;
    }
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 || IsLinkByPath(Joined(path_, name))) {
        return TPathKind::Link;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? TPathKind::Folder : TPathKind::File;
}

std::optional<std::vector<TFolderEntry>> TOpenFolder::List() const {
    if (!IsOpen()) {
        SetLastError(static_cast<DWORD>(openError_));
        return std::nullopt;
    }
    return ListFolder(path_); // held: the path names this very folder
}

bool TOpenFolder::RemoveFile(const std::string& name) const {
    if (!IsOpen()) {
        SetLastError(static_cast<DWORD>(openError_));
        return false;
    }
    if (!IsOneStep(name)) {
        return false;
    }
    const std::string path = Joined(path_, name);
    if (IsLinkByPath(path)) {
        // The link itself, by its name: a handle to it may be its target's
        // (Wine), and the system removes a link, never what it points at.
        return DeleteFileA(path.c_str()) || RemoveDirectoryA(path.c_str());
    }
    const HANDLE handle = CreateFileA(path.c_str(), DELETE | FILE_READ_ATTRIBUTES, kShareAll,
                                      nullptr, OPEN_EXISTING, kNoFollow, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    // What is deleted is what was looked at: the same handle.
    const DWORD attributes = AttributesOf(handle);
    const bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (attributes == INVALID_FILE_ATTRIBUTES || IsFolderOfItsOwn(attributes) ||
        (!link && (attributes & FILE_ATTRIBUTE_READONLY) != 0) || (!link && IsLinkByPath(path)) ||
        !IsEntryOf(AsHandle(handle_), handle, name)) {
        return ClosingWith(handle, false, ERROR_ACCESS_DENIED);
    }
    FILE_DISPOSITION_INFO disposition{TRUE};
    const bool deleted = SetFileInformationByHandle(handle, FileDispositionInfo, &disposition,
                                                    sizeof disposition) != 0;
    return ClosingWith(handle, deleted, GetLastError());
}

bool TOpenFolder::RemoveFolder(const std::string& name) const {
    if (!IsOpen()) {
        SetLastError(static_cast<DWORD>(openError_));
        return false;
    }
    if (!IsOneStep(name)) {
        return false;
    }
    const std::string path = Joined(path_, name);
    if (IsLinkByPath(path)) {
        SetLastError(ERROR_DIRECTORY);
        return false;
    }
    const HANDLE handle = CreateFileA(path.c_str(), DELETE | FILE_READ_ATTRIBUTES, kShareAll,
                                      nullptr, OPEN_EXISTING, kNoFollow, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    if (!IsFolderOfItsOwn(AttributesOf(handle)) || IsLinkByPath(path) ||
        !IsEntryOf(AsHandle(handle_), handle, name)) {
        return ClosingWith(handle, false, ERROR_DIRECTORY);
    }
    // A folder with entries refuses (ERROR_DIR_NOT_EMPTY).
    FILE_DISPOSITION_INFO disposition{TRUE};
    const bool removed = SetFileInformationByHandle(handle, FileDispositionInfo, &disposition,
                                                    sizeof disposition) != 0;
    return ClosingWith(handle, removed, GetLastError());
}

} // namespace tv::platform
