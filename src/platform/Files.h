#pragma once
// Files, folders, paths and the shell, as the program needs them.
//
// Paths are byte strings: the ANSI code page on Windows, UTF-8 on Linux. The
// program builds paths with PathSeparator() wherever a Windows path would
// have "\", so that it never tests which system it runs on.
//
// Functions that report failure with `false` leave the system's error code
// for LastErrorCode(), as errno and GetLastError() do.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tv::platform {

// An owner window for the shell: a native window handle, or nullptr.
using TWindowHandle = void*;

// '/' on Linux, '\\' on Windows.
char PathSeparator();

// The file extension of a shortcut (a link to a program on the desktop or in
// the programs menu): ".lnk" on Windows, ".desktop" (a desktop entry) on Linux.
std::string ShortcutExtension();

// The running executable's full path.
std::string ExecutablePath();

// True when `path` names something that is not a folder (following links).
bool FileExists(const std::string& path);
// True when `path` names a folder (following links).
bool FolderExists(const std::string& path);

enum class TPathKind {
    Missing,
    File,   // anything but a folder or a link
    Folder, // a folder of its own
    Link,   // a symbolic link or a junction, whatever it points at
};

// What `path` names, without following a link at its last step: a link is a
// Link even when it points at a folder or at nothing.
TPathKind PathKind(const std::string& path);

// Creates the folder `path` and every missing folder above it, outermost
// first. True when the folder exists afterwards.
bool MakeFolders(const std::string& path);

// Deletes a file, or a link (whatever it points at, which stays untouched). A
// read-only file is refused, as Windows refuses it: on Linux a file without
// any write permission bit counts as read-only, also for root.
bool RemoveFile(const std::string& path);

// Removes an empty folder.
bool RemoveFolder(const std::string& path);

struct TFolderEntry {
    std::string Name;
    // A folder of its own. A link to a folder (a symbolic link, a junction)
    // is not one, so that walking a tree never leaves it.
    bool IsFolder = false;
    bool operator==(const TFolderEntry&) const = default;
};

// Every entry of `folder`, hidden ones included, without "." and "..", in
// the order the system gives. nullopt when the folder cannot be listed (it
// does not exist, is not a folder, or may not be read).
std::optional<std::vector<TFolderEntry>> ListFolder(const std::string& folder);

// False when `name` (a file name or a path) holds a byte that no file name
// can hold on this system: NUL everywhere; on Windows also the control
// characters 1 to 31 and < > " | ? *. The system would cut such a name at
// the NUL or refuse it; the program never passes it on.
bool CanNameFile(std::string_view name);

// The short (8.3) form of an existing path; the empty text when the path does
// not exist. Linux has no short names: an existing path is its own short form.
std::string ShortPathName(const std::string& path);

// Asks the desktop to open `target` (a document, folder or address) with its
// "open" action and returns at once: ShellExecuteA on Windows, a detached
// xdg-open on Linux (which takes no parameters, so `parameters` only count on
// Windows). Failures are not reported.
void OpenInShell(TWindowHandle owner, const std::string& target, const std::string& parameters);

// What ReadWholeFile reads at most unless told otherwise: 64 MiB.
inline constexpr std::size_t kMaxWholeFileBytes = std::size_t{64} << 20;

// The whole content of a file: every reader of the program goes through this.
// Only a regular file, or a link to one, is read, and only when it holds at
// most `maxBytes` bytes; anything else (a folder, a pipe, a device) is refused
// at once, never waited for nor read without end. Other programs may read the
// file meanwhile but not write it (on Windows). Throws EFileOpenError:
//     Cannot open file "<path>". <system text>
// and, for a file larger than `maxBytes`, EFileTooLargeError (one of them):
//     Cannot open file "<path>". File too large
std::string ReadWholeFile(const std::string& path, std::size_t maxBytes = kMaxWholeFileBytes);

// Replaces the content of `path` with `bytes`, creating the file when it is
// missing. The bytes go to a temporary file in the same folder, are flushed
// to disk and the temporary file then takes the place of the target, which
// keeps its permissions. On any failure the temporary file is removed and the
// target is as it was. Throws:
//   EFileCreateError  Cannot create file "<path>". <system text>
//                     (folder missing, read-only file, access denied)
//   EStreamWriteError Stream write error   (the disk is full)
// A target that exists and is not a regular file (a device, a pipe) is
// written directly, as there is nothing to replace.
void WriteWholeFile(const std::string& path, const std::string& bytes);

// The system's error code of the last failed call (errno, GetLastError()).
int LastErrorCode();

// The system's text for an error code, without trailing blanks, line breaks
// and periods: "Permission denied", "Access is denied".
std::string SystemErrorText(int errorCode);

} // namespace tv::platform
