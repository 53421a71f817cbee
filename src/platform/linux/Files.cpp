/*
 * Implements the file functions on Linux as thin wrappers over stat, lstat, unlink, rmdir, opendir
 * and std::filesystem. Reading and replacing whole files go to the linux_fs helpers, whose
 * failures become the platform exceptions. Some failures set errno explicitly (ENOENT, EINVAL,
 * ENOTDIR) for LastErrorCode and SystemErrorText. OpenInShell starts xdg-open through a double
 * fork, so the program waits only for a brief middle child.
 */
#include "platform/Files.h"

#include "platform/PlatformErrors.h"
#include "platform/linux/SafeFile.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tv::platform {

namespace {

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

// The child of a double fork: a new session, no terminal, then xdg-open.
[[noreturn]] void ExecOpener(const char* target) {
    ::setsid();
    // dup2 clears close-on-exec on descriptors 0 to 2, so xdg-open keeps them; the original
    // O_CLOEXEC descriptor closes at exec.
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null >= 0) {
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
    }
    ::execlp("xdg-open", "xdg-open", target, static_cast<char*>(nullptr));
    ::_exit(127);
}

bool IsFolderEntry(int folderFd, const dirent& entry) {
    // Some file systems report DT_UNKNOWN. Only then is fstatat called, without following links,
    // so a link to a folder is never taken for a folder.
    if (entry.d_type != DT_UNKNOWN) {
        return entry.d_type == DT_DIR;
    }
    struct stat st {};
    return ::fstatat(folderFd, entry.d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

char PathSeparator() {
    return '/';
}

std::string ShortcutExtension() {
    return ".desktop";
}

std::string ExecutablePath() {
    std::error_code error;
    // On failure `error` is set and an empty path comes back, giving the empty text.
    return std::filesystem::read_symlink("/proc/self/exe", error).string();
}

bool FileExists(const std::string& path) {
    struct stat st {};
    // stat follows links, so a broken link counts as neither file nor folder.
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool FolderExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TPathKind PathKind(const std::string& path) {
    struct stat st {};
    // CanNameFile is checked first, since c_str() would cut the path at a NUL and lstat a
    // different, shorter path.
    if (!CanNameFile(path) || ::lstat(path.c_str(), &st) != 0) {
        return TPathKind::Missing;
    }
    if (S_ISLNK(st.st_mode)) {
        return TPathKind::Link;
    }
    return S_ISDIR(st.st_mode) ? TPathKind::Folder : TPathKind::File;
}

bool MakeFolders(const std::string& path) {
    if (path.empty()) {
        errno = ENOENT;
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // create_directories returns false when the folder already exists, so success is judged by the
    // folder being there afterwards.
    if (FolderExists(path)) {
        return true;
    }
    // When the call failed without reporting an error (for example, a file stands in the way),
    // ENOTDIR is given.
    errno = error ? error.value() : ENOTDIR;
    return false;
}

bool RemoveFile(const std::string& path) {
    struct stat st {};
    if (!CanNameFile(path)) {
        errno = EINVAL;
        return false;
    }
    // lstat judges a link itself rather than its target, and unlink then removes only the link.
    if (::lstat(path.c_str(), &st) != 0) {
        return false;
    }
    if (!linux_fs::MayRemoveAsFile(st.st_mode)) {
        return false;
    }
    return ::unlink(path.c_str()) == 0;
}

bool RemoveFolder(const std::string& path) {
    if (!CanNameFile(path)) {
        errno = EINVAL;
        return false;
    }
    return ::rmdir(path.c_str()) == 0;
}

std::optional<std::vector<TFolderEntry>> ListFolder(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return std::nullopt;
    }
    std::vector<TFolderEntry> entries;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            // dirfd lets fstatat resolve each name relative to the open folder rather than through
            // the path again.
            entries.push_back({std::string(name), IsFolderEntry(::dirfd(dir), *entry)});
        }
    }
    ::closedir(dir);
    return entries;
}

bool CanNameFile(std::string_view name) {
    return name.find('\0') == std::string_view::npos;
}

std::string ShortPathName(const std::string& path) {
    struct stat st {};
    return !path.empty() && CanNameFile(path) && ::stat(path.c_str(), &st) == 0 ? path
                                                                                : std::string();
}

void OpenInShell(TWindowHandle, const std::string& target, const std::string&) {
    // A double fork: the opener belongs to no one, is reaped by init, and
    // this process waits only for the short-lived middle child.
    const pid_t child = ::fork();
    if (child < 0) {
        return;
    }
    if (child == 0) {
        if (::fork() == 0) {
            ExecOpener(target.c_str());
        }
        ::_exit(0);
    }
    int status = 0;
    // waitpid is retried when a signal interrupts it. The middle child exits right after its fork,
    // so this wait is short, and the orphaned opener is reparented and reaped elsewhere.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

std::string ReadWholeFile(const std::string& path, std::size_t maxBytes) {
    std::string bytes;
    if (!linux_fs::ReadFileBytes(path, bytes, maxBytes)) {
        // errno is saved at once, since building the message may change it. EFBIG from
        // ReadFileBytes is what marks a file over `maxBytes`.
        const int error = errno;
        const std::string message =
            "Cannot open file " + Quoted(path) + ". " + SystemErrorText(error);
        if (error == EFBIG) {
            throw EFileTooLargeError(message);
        }
        throw EFileOpenError(message);
    }
    return bytes;
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    const auto outcome = linux_fs::ReplaceFileContent(path, bytes);
    // Each result returns or throws; CannotCreate carries the errno of the failed step in
    // outcome.Error.
    switch (outcome.Result) {
    case linux_fs::TReplaceResult::Done:
        return;
    case linux_fs::TReplaceResult::CannotCreate:
        throw EFileCreateError("Cannot create file " + Quoted(path) + ". " +
                               SystemErrorText(outcome.Error));
    case linux_fs::TReplaceResult::CannotWrite:
        throw EStreamWriteError();
    }
}

int LastErrorCode() {
    return errno;
}

std::string SystemErrorText(int errorCode) {
    char buffer[256];
    // The GNU strerror_r returns the text, not always in `buffer`.
    std::string text = ::strerror_r(errorCode, buffer, sizeof buffer);
    // Trims trailing blanks, line breaks and periods, so the error box can add its own final
    // period.
    while (!text.empty() && std::strchr(" \t\r\n.", text.back()) != nullptr) {
        text.pop_back();
    }
    return text;
}

} // namespace tv::platform
