#pragma once
// Whole-file reads and crash-safe replacement of a file's content, shared by
// the Linux backend's files, settings files and registry hives.

#include <cstddef>
#include <string>
#include <string_view>

namespace tv::platform::linux_fs {

// The folder part of `path` ("." for a bare name).
std::string ParentFolder(const std::string& path);

// Whether a file with this mode counts as read-only: no write permission bit
// at all. This is the Linux form of Windows' read-only attribute, which binds
// administrators as well, so root is refused too.
bool IsReadOnlyMode(unsigned mode);

// Whether an entry of this mode (as lstat gives it) may be removed as a file:
// not a folder (errno EISDIR), and not read-only unless it is a link (EACCES).
bool MayRemoveAsFile(unsigned mode);

// Reads the whole file into `bytes`: the one way the Linux backend reads a
// file. Only a regular file (or a link to one) of at most `maxBytes` bytes is
// read; it is opened without blocking, so a pipe or a device never stalls the
// program nor fills its memory. On failure returns false with errno set:
// ENOENT (missing), EISDIR (a folder), EINVAL (a pipe, a device, a socket),
// EFBIG (more than `maxBytes`), or whatever open and read report.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::size_t maxBytes);

enum class TReplaceResult { Done, CannotCreate, CannotWrite };

// How the temporary file of a replacement is made. Unnamed (O_TMPFILE) files
// have no name until they are complete, so a process killed while writing
// leaves nothing behind; where the file system has none, a named hidden file
// ".<name>.<pid>-<n>-<tick>.tmp" is used instead. Named forces the second way
// (for tests).
enum class TTempFile { Unnamed, Named };

struct TReplaceOutcome {
    TReplaceResult Result = TReplaceResult::Done;
    int Error = 0; // errno of the failure
};

// Replaces the content of `path`: a temporary file in the same folder gets
// the bytes, is flushed, takes the target's group (its owner too when root
// saves), extended attributes and permissions, and is renamed over it; the
// folder is flushed after. A read-only target (IsReadOnlyMode) or one the
// user may not write is refused with EACCES. On failure nothing but the
// temporary file was touched, and that is removed. Named temporary files of
// the target left by processes that no longer run (killed while saving) are
// removed first.
//
// A symbolic link is followed, link after link, to where it points, also
// when that does not exist yet (it is then created there); a link in a
// sticky folder that others may write (/tmp) is followed only when it belongs
// to the user or to the folder's owner, as the kernel's protected_symlinks
// rule has it, else EACCES.
//
// Some targets are written in place instead, as a new file in their place
// would change what they are: a file with other hard links (which would keep
// the old content) and another user's file that this user may write (which
// would become this user's). The space for a larger content is reserved
// first, so that a full disk refuses before any byte changes, but a save
// killed half-way leaves such a file part written. An existing target that
// is not a regular file (a device, a pipe) is written in place too, without
// waiting for a reader of a pipe (ENXIO when there is none).
TReplaceOutcome ReplaceFileContent(const std::string& path, std::string_view bytes,
                                   TTempFile temp = TTempFile::Unnamed);

// An exclusive advisory lock (flock) on a folder, held for the lifetime of the
// object, so that read-modify-write cycles of several processes on files in
// that folder run one after the other. The lock is on the folder, not on the
// file, because a rename puts a new file in the old one's place.
class TFolderLock {
public:
    explicit TFolderLock(const std::string& folder);
    ~TFolderLock();
    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;
    // False when the folder could not be opened or locked (errno set).
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace tv::platform::linux_fs
