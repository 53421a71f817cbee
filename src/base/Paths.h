#pragma once
// Parts of a file path. Both "\" and "/" separate folders, as on Windows, so
// that the same rule holds for Windows paths and for Linux ones.

#include <string_view>

namespace tv {

// The folder part of `path` with its final separator; "" for a bare name.
//
//     FolderPart("C:\\Apps\\tv.exe") == "C:\\Apps\\"     FolderPart("tv.exe") == ""
std::string_view FolderPart(std::string_view path);

// What follows the last separator: FileNamePart("C:\\Apps\\tv.exe") == "tv.exe".
std::string_view FileNamePart(std::string_view path);

} // namespace tv
