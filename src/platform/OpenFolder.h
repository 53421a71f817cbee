#pragma once
// A folder held open, and what is done inside it by name: looking at an
// entry, listing, opening a subfolder, deleting. Every name is one step (no
// separator), taken inside the folder that is held, never through a link.
// What is deleted this way stays inside that folder whatever happens to the
// names meanwhile: a subfolder renamed and a link to somewhere else put in
// its place between a look and a deletion makes the deletion fail or remove
// the link itself, never anything the link points at.
//
// On Linux the folder is a descriptor and every call works relative to it
// (openat with O_NOFOLLOW, fstatat and unlinkat without following links). On
// Windows the folder is a handle that does not share deletion, so that the
// folder can be neither renamed nor removed while it is held; entries are
// opened without following reparse points (FILE_FLAG_OPEN_REPARSE_POINT),
// looked at through their handle and deleted through it
// (SetFileInformationByHandle, FileDispositionInfo). Wine opens the target of
// a Unix symbolic link even with FILE_FLAG_OPEN_REPARSE_POINT, but shows the
// link in the attributes of its path: a name is taken for a link when either
// says so, looked at before and after opening, and a link is removed by its
// name (which Wine refuses for a link to a folder: it stays). Every entry
// opened must also have the held folder's final path and its name as its
// own final path (GetFinalPathNameByHandle), which under Wine shows a name
// that led elsewhere by the time it was opened.
//
// Names holding a byte that no file name can hold (CanNameFile) are refused
// with the system's "invalid" error, never cut short.

#include "platform/Files.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tv::platform {

class TOpenFolder {
public:
    TOpenFolder() = default;
    ~TOpenFolder();
    TOpenFolder(TOpenFolder&& other) noexcept;
    TOpenFolder& operator=(TOpenFolder&& other) noexcept;
    TOpenFolder(const TOpenFolder&) = delete;
    TOpenFolder& operator=(const TOpenFolder&) = delete;

    // Opens the folder `path` ("" is the current folder). Its steps are
    // followed as the system follows them, links included: the caller trusts
    // the place it starts from (the program's folder, a shell folder). A
    // closed object when it cannot be opened; its calls then fail with the
    // error of the opening.
    static TOpenFolder Open(const std::string& path);

    bool IsOpen() const;
    // The path the folder was opened by, for messages.
    const std::string& Path() const { return path_; }

    // The subfolder `name`, opened only when it is a folder of its own at
    // that moment: a link, a file or a missing name gives a closed object.
    TOpenFolder Child(const std::string& name) const;

    // What `name` is, without following a link.
    TPathKind Kind(const std::string& name) const;

    // The entries, as ListFolder gives them.
    std::optional<std::vector<TFolderEntry>> List() const;

    // Deletes the file or link `name`; a folder is refused, and so is a
    // read-only file (RemoveFile).
    bool RemoveFile(const std::string& name) const;

    // Removes the empty folder `name`; a link, a file or a folder with
    // entries is refused.
    bool RemoveFolder(const std::string& name) const;

private:
    std::intptr_t handle_ = -1; // a descriptor, or a HANDLE
    int openError_ = 0;         // why it is closed
    std::string path_;
};

} // namespace tv::platform
