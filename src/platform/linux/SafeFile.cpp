#include "platform/linux/SafeFile.h"

#include "platform/TempNames.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace tv::platform::linux_fs {

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string BaseName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A fresh name for a temporary file of `target`, beside it (TempNames.h).
std::string TempName(const std::string& target) {
    return NewTempFileName(target, static_cast<std::uint32_t>(::getpid()));
}

// Creates a new named temporary file beside `target`, hidden and named after it.
int CreateTempFile(const std::string& target, std::string& tempPath) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = TempName(target);
        // 0666 less the umask: the permissions of a new file.
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Gives the complete unnamed file `fd` a temporary name beside `target`.
bool NameTempFile(int fd, const std::string& target, std::string& tempPath) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = TempName(target);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, tempPath.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
            ::linkat(fd, "", AT_FDCWD, tempPath.c_str(), AT_EMPTY_PATH) == 0) {
            return true;
        }
        if (errno != EEXIST) {
            return false;
        }
    }
    return false;
}

// Removes the named temporary files of `target` whose process has ended: a
// save that was killed half-way leaves one.
void RemoveStaleTempFiles(const std::string& target) {
    const std::string targetName = BaseName(target);
    DIR* dir = ::opendir(ParentFolder(target).c_str());
    if (dir == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const auto owner = static_cast<pid_t>(TempFileOwner(entry->d_name, targetName));
        if (owner > 0 && owner != ::getpid() && ::kill(owner, 0) != 0 && errno == ESRCH) {
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

TReplaceOutcome Failure(TReplaceResult result, int error) {
    return {result, error};
}

TReplaceOutcome WriteInPlace(const std::string& path, std::string_view bytes) {
    // Without blocking: a pipe that nobody reads refuses at once (ENXIO).
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return Failure(TReplaceResult::CannotCreate, errno);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const bool written = WriteAll(fd, bytes);
    const int error = errno;
    ::close(fd);
    return written ? TReplaceOutcome{} : Failure(TReplaceResult::CannotWrite, error);
}

// Writes, flushes and closes the temporary file, removing it on failure
// (an unnamed one, with an empty `tempPath`, goes with its closing).
TReplaceOutcome FillTempFile(int fd, const std::string& tempPath, std::string_view bytes) {
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        if (!tempPath.empty()) {
            ::unlink(tempPath.c_str());
        }
        return Failure(TReplaceResult::CannotWrite, error);
    }
    return {};
}

// Copies the extended attributes of `from` (ACLs and security labels among
// them) to the file `fd`, as far as the file system and the user's rights
// allow; what cannot be copied is left out.
void CopyExtendedAttributes(const std::string& from, int fd) {
    const ssize_t size = ::listxattr(from.c_str(), nullptr, 0);
    if (size <= 0) {
        return;
    }
    std::string names(static_cast<std::size_t>(size), '\0');
    const ssize_t listed = ::listxattr(from.c_str(), names.data(), names.size());
    for (std::size_t at = 0; listed > 0 && at < static_cast<std::size_t>(listed);) {
        const char* name = names.c_str() + at;
        at += std::strlen(name) + 1;
        const ssize_t length = ::getxattr(from.c_str(), name, nullptr, 0);
        if (length < 0) {
            continue;
        }
        std::string value(static_cast<std::size_t>(length), '\0');
        const ssize_t got = ::getxattr(from.c_str(), name, value.data(), value.size());
        if (got >= 0) {
            (void)!::fsetxattr(fd, name, value.data(), static_cast<std::size_t>(got), 0);
        }
    }
}

// Gives the temporary file the target's owner, extended attributes and
// permissions. Only root may give a file another owner; any user may keep
// the target's group when they belong to it.
void TakeAttributes(int fd, const std::string& target, bool exists, const struct stat& st) {
    if (exists) {
        // Owner first: changing it may clear the set-id bits that fchmod sets.
        if (::geteuid() == 0) {
            (void)!::fchown(fd, st.st_uid, st.st_gid);
        } else {
            (void)!::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
        }
        CopyExtendedAttributes(target, fd);
        ::fchmod(fd, st.st_mode & 07777);
    }
}

// The bytes in an unnamed temporary file, which gets its name only once it is
// complete. False (nothing left behind) when the file system has no unnamed
// files or the file cannot be named; `outcome` then tells a write failure.
bool WriteUnnamed(const std::string& target, std::string_view bytes, bool exists,
                  const struct stat& st, std::string& tempPath, TReplaceOutcome& outcome) {
    // 0666 less the umask: the permissions of a new file.
    const int fd = ::open(ParentFolder(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    TakeAttributes(fd, target, exists, st);
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        outcome = Failure(TReplaceResult::CannotWrite, errno);
        ::close(fd);
        return false;
    }
    const bool named = NameTempFile(fd, target, tempPath);
    ::close(fd);
    return named;
}

// Whether the link `link` (its lstat in `st`) may be followed: not when it
// lies in a sticky folder that others may write (such as /tmp) and belongs
// neither to this user nor to the folder's owner. This is the kernel's
// protected_symlinks rule, which a link resolved here would escape.
bool MayFollow(const std::string& link, const struct stat& st) {
    struct stat folder {};
    if (::stat(ParentFolder(link).c_str(), &folder) != 0) {
        return true;
    }
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    return !shared || st.st_uid == ::geteuid() || st.st_uid == folder.st_uid;
}

// Where a write to `path` lands: the target of a symbolic link, link after
// link, also when the last one points at nothing (the file is then created
// there). False with errno set: EACCES for a link that may not be followed
// (MayFollow), ELOOP after 40 links, as the kernel counts.
bool ResolveTarget(const std::string& path, std::string& target) {
    target = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return true;
        }
        if (!MayFollow(target, st)) {
            errno = EACCES;
            return false;
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
        if (n < 0) {
            return false;
        }
        link.resize(static_cast<std::size_t>(n));
        if (!link.starts_with('/')) {
            link.insert(0, ParentFolder(target) + "/");
        }
        target = std::move(link);
    }
    errno = ELOOP;
    return false;
}

// Whether a save must write into the file itself rather than put a new file
// in its place: when the file has other hard links, which a new file would
// part from the content, or belongs to another user, whose ownership a new
// file would take away (root gives the new file the old owner instead).
bool MustWriteInPlace(const struct stat& st) {
    return st.st_nlink > 1 || (::geteuid() != 0 && st.st_uid != ::geteuid());
}

// Overwrites the regular file `target` (`st` its stat) with `bytes`. The
// space for a larger content is reserved first, so that a full disk refuses
// before any byte changes; then the bytes, the new length and a flush.
TReplaceOutcome OverwriteFile(const std::string& target, const struct stat& st,
                              std::string_view bytes) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0) {
        return Failure(TReplaceResult::CannotCreate, errno);
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || opened.st_ino != st.st_ino || opened.st_dev != st.st_dev) {
        ::close(fd);
        return Failure(TReplaceResult::CannotCreate, EAGAIN); // replaced meanwhile
    }
    const auto size = static_cast<off_t>(bytes.size());
    if (size > opened.st_size) {
        const int error = ::posix_fallocate(fd, 0, size);
        if (error != 0 && error != EOPNOTSUPP && error != EINVAL) {
            ::close(fd);
            return Failure(TReplaceResult::CannotWrite, error);
        }
    }
    bool ok = WriteAll(fd, bytes) && ::ftruncate(fd, size) == 0 && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    return ok ? TReplaceOutcome{} : Failure(TReplaceResult::CannotWrite, error);
}

} // namespace

std::string ParentFolder(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsReadOnlyMode(unsigned mode) {
    return (mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

bool MayRemoveAsFile(unsigned mode) {
    if (S_ISDIR(mode)) {
        errno = EISDIR;
        return false;
    }
    if (!S_ISLNK(mode) && IsReadOnlyMode(mode)) {
        errno = EACCES;
        return false;
    }
    return true;
}

namespace {

// Asks the kernel to back the whole 2 MiB pages of a buffer of `size` bytes
// at `data` with huge pages (where transparent huge pages are offered on
// request): a buffer of tens of MiB then costs a few page faults instead of
// one for every 4 KiB, which take longer than reading the file into it.
void AdviseHugePages(char* data, std::size_t size) {
    constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (start + size) & ~(kHugePage - 1);
    if (last > first) {
        // The same buffer, from its first whole huge page: an offset into it
        // rather than a pointer made of a number.
        char* const from = data + (first - start);
        ::madvise(from, last - first, MADV_HUGEPAGE); // a hint only
    }
}

} // namespace

bool ReadFileBytes(const std::string& path, std::string& bytes, std::size_t maxBytes) {
    // Looked at before opening, as opening some devices does something; and
    // again after, as the path may have changed meanwhile.
    const auto refuse = [](const struct stat& st, std::size_t limit) {
        if (!S_ISREG(st.st_mode)) {
            errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
            return true;
        }
        if (static_cast<std::uintmax_t>(st.st_size) > limit) {
            errno = EFBIG;
            return true;
        }
        return false;
    };
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || refuse(st, maxBytes)) {
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return false;
    }
    const auto fail = [fd](int error) {
        ::close(fd);
        errno = error;
        return false;
    };
    if (::fstat(fd, &st) != 0 || refuse(st, maxBytes)) {
        return fail(errno);
    }
    bytes.clear();
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    AdviseHugePages(bytes.data(), bytes.capacity());
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return fail(errno);
        }
        if (n == 0) {
            ::close(fd);
            return true;
        }
        if (static_cast<std::size_t>(n) > maxBytes - bytes.size()) {
            return fail(EFBIG); // it grew while being read
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

TReplaceOutcome ReplaceFileContent(const std::string& path, std::string_view bytes,
                                   TTempFile temp) {
    std::string target;
    if (!ResolveTarget(path, target)) {
        return Failure(TReplaceResult::CannotCreate, errno);
    }
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) {
        return Failure(TReplaceResult::CannotCreate, errno);
    }
    if (exists) {
        if (S_ISDIR(st.st_mode)) {
            return Failure(TReplaceResult::CannotCreate, EISDIR);
        }
        if (!S_ISREG(st.st_mode)) {
            return WriteInPlace(target, bytes);
        }
        if (IsReadOnlyMode(st.st_mode) || ::access(target.c_str(), W_OK) != 0) {
            return Failure(TReplaceResult::CannotCreate, EACCES);
        }
        if (MustWriteInPlace(st)) {
            return OverwriteFile(target, st, bytes);
        }
    }
    RemoveStaleTempFiles(target);
    std::string tempPath;
    TReplaceOutcome outcome;
    if (temp == TTempFile::Named || !WriteUnnamed(target, bytes, exists, st, tempPath, outcome)) {
        if (outcome.Result != TReplaceResult::Done) {
            return outcome;
        }
        const int fd = CreateTempFile(target, tempPath);
        if (fd < 0) {
            return Failure(TReplaceResult::CannotCreate, errno);
        }
        TakeAttributes(fd, target, exists, st);
        if (const auto filled = FillTempFile(fd, tempPath, bytes);
            filled.Result != TReplaceResult::Done) {
            return filled;
        }
    }
    if (::rename(tempPath.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(tempPath.c_str());
        return Failure(TReplaceResult::CannotCreate, error);
    }
    SyncFolder(ParentFolder(target));
    return {};
}

TFolderLock::TFolderLock(const std::string& folder) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        return;
    }
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR) {
            const int error = errno;
            ::close(fd_);
            fd_ = -1;
            errno = error;
            return;
        }
    }
}

TFolderLock::~TFolderLock() {
    if (fd_ >= 0) {
        ::close(fd_); // releases the lock
    }
}

} // namespace tv::platform::linux_fs
