#pragma once
// Whole-file reads and crash-safe replacement of a file's content, shared by
// the Linux backend's files, settings files and registry hives.

#include <string>
#include <string_view>

namespace tv::platform::linux_fs {

// The folder part of `path` ("." for a bare name).
std::string ParentFolder(const std::string& path);

// Whether a file with this mode counts as read-only: no write permission bit
// at all. This is the Linux form of Windows' read-only attribute, which binds
// administrators as well, so root is refused too.
bool IsReadOnlyMode(unsigned mode);

// Reads the whole file into `bytes`. On failure returns false with errno set
// (a folder gives EISDIR).
bool ReadFileBytes(const std::string& path, std::string& bytes);

enum class TReplaceResult { Done, CannotCreate, CannotWrite };

struct TReplaceOutcome {
    TReplaceResult Result = TReplaceResult::Done;
    int Error = 0; // errno of the failure
};

// Replaces the content of `path` (following a symbolic link to its target):
// a temporary file in the same folder gets the bytes, is flushed, takes the
// target's permissions and is renamed over it; the folder is flushed after.
// A read-only target (IsReadOnlyMode) or one the user may not write is
// refused with EACCES. On failure nothing but the temporary file was touched,
// and that is removed. An existing target that is not a regular file (a
// device, a pipe) is written in place.
TReplaceOutcome ReplaceFileContent(const std::string& path, std::string_view bytes);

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
