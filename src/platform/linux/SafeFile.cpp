#include "platform/linux/SafeFile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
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

// Creates a new temporary file beside `target`, hidden and named after it.
int CreateTempFile(const std::string& target, std::string& tempPath) {
    static std::atomic<unsigned> counter{0};
    const std::string stem = ParentFolder(target) + "/." + BaseName(target) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
        tempPath = stem + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                   std::to_string(tick % 1000000) + ".tmp";
        // 0666 less the umask: the permissions of a new file.
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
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
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        return Failure(TReplaceResult::CannotCreate, errno);
    }
    const bool written = WriteAll(fd, bytes);
    const int error = errno;
    ::close(fd);
    return written ? TReplaceOutcome{} : Failure(TReplaceResult::CannotWrite, error);
}

// Writes, flushes and closes the temporary file, removing it on failure.
TReplaceOutcome FillTempFile(int fd, const std::string& tempPath, std::string_view bytes) {
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(tempPath.c_str());
        return Failure(TReplaceResult::CannotWrite, error);
    }
    return {};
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

bool ReadFileBytes(const std::string& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bytes.clear();
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return n == 0;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

TReplaceOutcome ReplaceFileContent(const std::string& path, std::string_view bytes) {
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
    std::string tempPath;
    const int fd = CreateTempFile(target, tempPath);
    if (fd < 0) {
        return Failure(TReplaceResult::CannotCreate, errno);
    }
    if (exists) {
        // Owner first: changing it may clear the set-id bits that fchmod sets.
        if (::geteuid() == 0) {
            (void)!::fchown(fd, st.st_uid, st.st_gid);
        }
        ::fchmod(fd, st.st_mode & 07777);
    }
    if (const auto filled = FillTempFile(fd, tempPath, bytes);
        filled.Result != TReplaceResult::Done) {
        return filled;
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
