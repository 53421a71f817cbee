#include "platform/linux/SafeFile.h"

#include "platform/TempNames.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Gives the temporary file the target's owner and permissions.
void TakeAttributes(int fd, bool exists, const struct stat& st) {
    if (exists) {
        // Owner first: changing it may clear the set-id bits that fchmod sets.
        if (::geteuid() == 0) {
            (void)!::fchown(fd, st.st_uid, st.st_gid);
        }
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
    TakeAttributes(fd, exists, st);
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) {
        outcome = Failure(TReplaceResult::CannotWrite, errno);
        ::close(fd);
        return false;
    }
    const bool named = NameTempFile(fd, target, tempPath);
    ::close(fd);
    return named;
}

// Where a write to `path` lands: the target of a symbolic link.
std::string ResolvedTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            std::string target(real);
            std::free(real);
            return target;
        }
    }
    return path;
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
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE); // a hint only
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
    const std::string target = ResolvedTarget(path);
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
        TakeAttributes(fd, exists, st);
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
