/*
 * Implements the Windows side of the platform file layer: path queries, folder creation, listing
 * and removal, capped whole-file reads, shell opening and system error text. WriteWholeFile never
 * writes the target directly. It checks that the target may be replaced, removes temporary files
 * left by ended processes, writes and flushes a new temporary file beside it, and only then moves
 * that file over the target. Read and write failures throw the EFile… errors with the system's
 * message, while the other functions return false or empty and leave the error in GetLastError.
 */
#include "platform/Files.h"

#include "base/AsciiText.h"
#include "base/Paths.h"
#include "platform/PlatformErrors.h"
#include "platform/TempNames.h"

#include <algorithm>
#include <windows.h>
// After windows.h, whose types it needs:
#include <shellapi.h>

namespace tv::platform {

namespace {

constexpr DWORD kNoAttributes = INVALID_FILE_ATTRIBUTES;

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// The folder part of `path`: "" for a bare name.
std::string FolderOf(const std::string& path) {
    const std::string_view folder = FolderPart(path);
    // Drops the last character of the folder part, its separator: "C:\a\b.txt" gives "C:\a".
    return std::string(folder.substr(0, folder.empty() ? 0 : folder.size() - 1));
}

[[noreturn]] void ThrowCreateError(const std::string& path, DWORD error) {
    throw EFileCreateError("Cannot create file " + Quoted(path) + ". " +
                           SystemErrorText(static_cast<int>(error)));
}

bool WriteAll(HANDLE file, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // Chunks of at most 1 MiB keep the count within a DWORD for any string size; a write of
        // zero bytes counts as failure so that the loop cannot spin.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
            return false;
        }
        done += written;
    }
    // The content reaches the disk before the file is moved over the target.
    return FlushFileBuffers(file) != 0;
}

// Refuses a target that this user may not replace: a read-only file, a
// folder, a file opened elsewhere without sharing.
void CheckReplaceable(const std::string& path) {
    // A trial open for writing that creates nothing and writes nothing: it fails with the system's
    // error on a read-only file, a folder, or a file held open without write sharing, and that
    // error is thrown before any temporary file exists.
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ThrowCreateError(path, GetLastError());
    }
    CloseHandle(file);
}

// Puts the finished temporary file in the target's place. An existing target
// is replaced by ReplaceFileA, which keeps its attributes and permissions.
bool MoveIntoPlace(const std::string& temp, const std::string& path, bool exists) {
    if (exists && ReplaceFileA(path.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                               nullptr, nullptr)) {
        return true;
    }
    // Reached for a new target, or when ReplaceFileA failed; write-through makes the move return
    // only once it is on disk.
    return MoveFileExA(temp.c_str(), path.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// Whether process `pid` still runs. One that cannot be asked (another
// user's) counts as running.
bool ProcessRuns(DWORD pid) {
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (process == nullptr) {
        // Any other failure, such as no process with that id, counts as ended.
        return GetLastError() == ERROR_ACCESS_DENIED;
    }
    DWORD code = 0;
    const bool runs = GetExitCodeProcess(process, &code) == 0 || code == STILL_ACTIVE;
    CloseHandle(process);
    return runs;
}

// Removes the temporary files of `path` whose process has ended: a save that
// was killed half-way leaves one.
void RemoveStaleTempFiles(const std::string& path) {
    const std::string folder(FolderPart(path));
    const std::string targetName(FileNamePart(path));
    WIN32_FIND_DATAA found;
    // Matches the named temporary files of this target in its folder: ".<name>.*.tmp".
    const HANDLE search = FindFirstFileA((folder + "." + targetName + ".*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const DWORD owner = TempFileOwner(found.cFileName, targetName);
        // Names that TempFileOwner maps to 0, and this process's own files, are kept; a failed
        // delete is ignored.
        if (owner != 0 && owner != GetCurrentProcessId() && !ProcessRuns(owner)) {
            DeleteFileA((folder + found.cFileName).c_str());
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

// Creates a new temporary file beside `path`, named after it (TempNames.h).
HANDLE CreateTempFile(const std::string& path, std::string& temp) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = NewTempFileName(path, GetCurrentProcessId());
        // CREATE_NEW fails on an existing name, and share mode 0 keeps others from opening the
        // file while it is written.
        const HANDLE file = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        // Only a name collision retries; any other error returns at once with its last error,
        // which ThrowCreateError then reports.
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) {
            return file;
        }
    }
    return INVALID_HANDLE_VALUE;
}

} // namespace

char PathSeparator() {
    return '\\';
}

std::string ShortcutExtension() {
    return ".lnk";
}

std::string ExecutablePath() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        // A truncated result returns the full buffer size, so the buffer doubles until the name
        // fits: 260, then 520, and so on.
        const DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) {
            return {};
        }
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

bool FileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != kNoAttributes && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool FolderExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != kNoAttributes && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

TPathKind PathKind(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == kNoAttributes) {
        return TPathKind::Missing;
    }
    // Tested before the folder bit, so a link to a folder reports Link, not Folder.
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return TPathKind::Link;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? TPathKind::Folder : TPathKind::File;
}

bool MakeFolders(const std::string& path) {
    std::string folder = path;
    // "C:\a\" becomes "C:\a"; a path of separators only becomes empty and fails.
    while (!folder.empty() && IsSeparator(folder.back())) {
        folder.pop_back();
    }
    if (folder.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    if (FolderExists(folder)) {
        return true;
    }
    const std::string parent = FolderOf(folder);
    // Stop at a drive ("C:") or the root; the system reports what is missing.
    if (!parent.empty() && parent.back() != ':' && !FolderExists(parent)) {
        // Its result is ignored: if the parent still is missing, CreateDirectoryA fails and the
        // final check reports it. A folder made meanwhile by another process also counts as
        // success.
        MakeFolders(parent);
    }
    CreateDirectoryA(folder.c_str(), nullptr);
    return FolderExists(folder);
}

bool RemoveFile(const std::string& path) {
    if (DeleteFileA(path.c_str())) {
        return true;
    }
    const DWORD error = GetLastError();
    const DWORD attributes = GetFileAttributesA(path.c_str());
    const DWORD link = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    if (attributes != kNoAttributes && (attributes & link) == link) {
        return RemoveDirectoryA(path.c_str()) != 0; // a link to a folder: only the link goes
    }
    // Puts back DeleteFileA's error, which GetFileAttributesA may have overwritten.
    SetLastError(error);
    return false;
}

bool RemoveFolder(const std::string& path) {
    return RemoveDirectoryA(path.c_str()) != 0;
}

std::optional<std::vector<TFolderEntry>> ListFolder(const std::string& folder) {
    WIN32_FIND_DATAA data;
    const HANDLE find = FindFirstFileA((folder + "\\*.*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) {
        // A root folder without entries has no "." either.
        return GetLastError() == ERROR_FILE_NOT_FOUND
                   ? std::optional<std::vector<TFolderEntry>>(std::in_place)
                   : std::nullopt;
    }
    std::vector<TFolderEntry> entries;
    do {
        const std::string_view name = data.cFileName;
        if (name != "." && name != "..") {
            const DWORD attributes = data.dwFileAttributes;
            // A link to a folder is listed as a non-folder, matching PathKind's Link.
            const bool folderEntry = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
                                     (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
            entries.push_back({std::string(name), folderEntry});
        }
    } while (FindNextFileA(find, &data));
    FindClose(find);
    return entries;
}

bool CanNameFile(std::string_view name) {
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // Separators and ':' pass, because whole paths are checked here too (ShortPathName).
        if (byte < 0x20 || std::string_view("<>\"|?*").find(c) != std::string_view::npos) {
            return false;
        }
    }
    return true;
}

std::string ShortPathName(const std::string& path) {
    if (!CanNameFile(path)) {
        return {};
    }
    // Asked with no buffer, the call gives the size with the terminator; the second call returns
    // the length without it. A result of size or more means the answer changed between the calls.
    const DWORD size = GetShortPathNameA(path.c_str(), nullptr, 0);
    if (size == 0) {
        return {};
    }
    std::string shortPath(size, '\0');
    const DWORD n = GetShortPathNameA(path.c_str(), shortPath.data(), size);
    if (n == 0 || n >= size) {
        return {};
    }
    shortPath.resize(n);
    return shortPath;
}

void OpenInShell(TWindowHandle owner, const std::string& target, const std::string& parameters) {
    // Failures are not reported; an empty parameter string is passed as none.
    ShellExecuteA(static_cast<HWND>(owner), "open", target.c_str(),
                  parameters.empty() ? nullptr : parameters.c_str(), nullptr, SW_SHOW);
}

std::string ReadWholeFile(const std::string& path, std::size_t maxBytes) {
    // Never returns: a size refusal throws EFileTooLargeError, and every other error throws
    // EFileOpenError.
    const auto fail = [&](DWORD error) {
        const std::string message =
            "Cannot open file " + Quoted(path) + ". " + SystemErrorText(static_cast<int>(error));
        if (error == ERROR_FILE_TOO_LARGE) {
            throw EFileTooLargeError(message);
        }
        throw EFileOpenError(message);
    };
    // Only read sharing is allowed, so a file that another process holds open for writing fails to
    // open.
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        fail(GetLastError());
    }
    // Only a file on disk: a pipe or a device is refused, not waited for.
    LARGE_INTEGER size{};
    DWORD refusal = 0;
    if (GetFileType(file) != FILE_TYPE_DISK) {
        refusal = ERROR_INVALID_FUNCTION;
    } else if (!GetFileSizeEx(file, &size)) {
        refusal = GetLastError();
    } else if (static_cast<unsigned long long>(size.QuadPart) > maxBytes) {
        refusal = ERROR_FILE_TOO_LARGE;
    }
    if (refusal != 0) {
        CloseHandle(file);
        fail(refusal);
    }
    std::string bytes;
    // The size taken before reading is only a hint; the checks inside the loop bound the real
    // total.
    bytes.reserve(static_cast<std::size_t>(size.QuadPart));
    char buffer[65536];
    DWORD n = 0;
    BOOL ok = TRUE;
    while ((ok = ReadFile(file, buffer, sizeof buffer, &n, nullptr)) && n > 0) {
        // bytes.size() never exceeds maxBytes here, so the subtraction cannot wrap.
        if (n > maxBytes - bytes.size()) {
            CloseHandle(file);
            fail(ERROR_FILE_TOO_LARGE); // it grew while being read
        }
        bytes.append(buffer, n);
    }
    // Taken before CloseHandle can change it; it is used only when ReadFile failed.
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (!ok) {
        fail(error);
    }
    return bytes;
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    // A folder also exists here, so CheckReplaceable throws for it.
    const bool exists = GetFileAttributesA(path.c_str()) != kNoAttributes;
    if (exists) {
        CheckReplaceable(path);
    }
    RemoveStaleTempFiles(path);
    std::string temp;
    const HANDLE file = CreateTempFile(path, temp);
    if (file == INVALID_HANDLE_VALUE) {
        ThrowCreateError(path, GetLastError());
    }
    const bool written = WriteAll(file, bytes);
    CloseHandle(file);
    if (!written) {
        // The target is untouched; only the temporary file goes.
        DeleteFileA(temp.c_str());
        throw EStreamWriteError();
    }
    if (!MoveIntoPlace(temp, path, exists)) {
        // Taken before DeleteFileA can overwrite it.
        const DWORD error = GetLastError();
        DeleteFileA(temp.c_str());
        ThrowCreateError(path, error);
    }
}

int LastErrorCode() {
    return static_cast<int>(GetLastError());
}

std::string SystemErrorText(int errorCode) {
    char* text = nullptr;
    const DWORD n = FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(errorCode), 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = n > 0 && text != nullptr ? std::string(text, n) : std::string();
    LocalFree(text);
    // Trailing blanks, CR, LF and periods go, so "Access is denied.\r\n" gives "Access is denied";
    // with no system text the result is "System error " and the code.
    message.resize(TrimRight(message, " \t\r\n.").size());
    return message.empty() ? "System error " + std::to_string(errorCode) : message;
}

} // namespace tv::platform
