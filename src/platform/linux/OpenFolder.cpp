/*
 * Wraps a directory descriptor so that entries are opened, inspected, listed and removed relative
 * to it, one name at a time, rather than by full path. Open starts from a path, and Child descends
 * by a single name, refusing links. An unopened folder hands its openError_ to its children, so a
 * chain of Child calls carries the first failure down. Failing calls report through errno,
 * restored from openError_ when the folder itself is not open. Moving transfers the descriptor and
 * leaves -1 behind, so only one object closes it.
 */
#include "platform/OpenFolder.h"

#include "platform/linux/SafeFile.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tv::platform {

namespace {

// One step inside a folder: not empty, no separator, no NUL, neither "."
// nor ".." (which would lead to the folder itself or out of it).
bool IsOneStep(const std::string& name) {
    // Setting errno here lets every caller report EINVAL before any system call runs.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        !CanNameFile(name)) {
        errno = EINVAL;
        return false;
    }
    return true;
}

} // namespace

TOpenFolder::~TOpenFolder() {
    // Moved-from and failed folders hold -1 and close nothing.
    if (handle_ >= 0) {
        ::close(static_cast<int>(handle_));
    }
}

TOpenFolder::TOpenFolder(TOpenFolder&& other) noexcept
    : handle_(other.handle_), openError_(other.openError_), path_(std::move(other.path_)) {
    other.handle_ = -1;
}

TOpenFolder& TOpenFolder::operator=(TOpenFolder&& other) noexcept {
    // Self-move would otherwise close the descriptor it is about to keep.
    if (this != &other) {
        if (handle_ >= 0) {
            ::close(static_cast<int>(handle_));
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
        folder.openError_ = EINVAL;
        return folder;
    }
    // An empty path opens the current directory.
    const int fd =
        ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
    folder.handle_ = fd;
    // errno is copied at once, before later calls can change it.
    folder.openError_ = fd < 0 ? errno : 0;
    return folder;
}

bool TOpenFolder::IsOpen() const {
    return handle_ >= 0;
}

TOpenFolder TOpenFolder::Child(const std::string& name) const {
    TOpenFolder child;
    child.path_ = path_ + "/" + name;
    if (!IsOpen()) {
        // The parent's failure is reported, not a new one, since no descriptor exists to open
        // from.
        child.openError_ = openError_;
        return child;
    }
    if (!IsOneStep(name)) {
        child.openError_ = errno;
        return child;
    }
    // O_NOFOLLOW: a link in the name's place is refused (ELOOP), not entered.
    const int fd = ::openat(static_cast<int>(handle_), name.c_str(),
                            O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    child.handle_ = fd;
    child.openError_ = fd < 0 ? errno : 0;
    return child;
}

TPathKind TOpenFolder::Kind(const std::string& name) const {
    struct stat st {};
    if (!IsOpen() || !IsOneStep(name) ||
        ::fstatat(static_cast<int>(handle_), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        // A bad name, an unopened folder and a failed stat all count as Missing.
        return TPathKind::Missing;
    }
    if (S_ISLNK(st.st_mode)) {
        return TPathKind::Link;
    }
    // Anything neither a link nor a folder, such as a socket or device, counts as File.
    return S_ISDIR(st.st_mode) ? TPathKind::Folder : TPathKind::File;
}

std::optional<std::vector<TFolderEntry>> TOpenFolder::List() const {
    if (!IsOpen()) {
        errno = openError_;
        return std::nullopt;
    }
    // A directory stream of its own, from the start: the descriptor stays ours.
    const int fd = ::openat(static_cast<int>(handle_), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = fd < 0 ? nullptr : ::fdopendir(fd);
    if (dir == nullptr) {
        // When fdopendir fails the descriptor is still ours to close.
        if (fd >= 0) {
            ::close(fd);
        }
        return std::nullopt;
    }
    std::vector<TFolderEntry> entries;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        bool isFolder = entry->d_type == DT_DIR;
        // Some filesystems leave d_type unknown; a stat without following links then decides, so a
        // link to a folder is not a folder.
        if (entry->d_type == DT_UNKNOWN) {
            struct stat st {};
            isFolder =
                ::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
        }
        entries.push_back({std::string(name), isFolder});
    }
    ::closedir(dir);
    return entries;
}

bool TOpenFolder::RemoveFile(const std::string& name) const {
    if (!IsOpen()) {
        // errno is restored from openError_, so a caller sees why the folder failed to open.
        errno = openError_;
        return false;
    }
    struct stat st {};
    if (!IsOneStep(name) ||
        ::fstatat(static_cast<int>(handle_), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        return false;
    }
    if (!linux_fs::MayRemoveAsFile(st.st_mode)) {
        return false;
    }
    // unlinkat without AT_REMOVEDIR removes a link itself, and refuses a
    // folder that took the name meanwhile (EISDIR).
    return ::unlinkat(static_cast<int>(handle_), name.c_str(), 0) == 0;
}

bool TOpenFolder::RemoveFolder(const std::string& name) const {
    if (!IsOpen()) {
        errno = openError_;
        return false;
    }
    // A link in the name's place is refused (ENOTDIR), never followed.
    return IsOneStep(name) &&
           ::unlinkat(static_cast<int>(handle_), name.c_str(), AT_REMOVEDIR) == 0;
}

} // namespace tv::platform
