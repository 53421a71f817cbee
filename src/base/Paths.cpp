/*
 * Splits a path at its last backslash or slash.
 */
#include "base/Paths.h"

namespace tv {

std::string_view FolderPart(std::string_view path) {
    const auto slash = path.find_last_of("\\/");
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

std::string_view FileNamePart(std::string_view path) {
    // With no separator the folder part is empty, so the whole path comes back.
    return path.substr(FolderPart(path).size());
}

} // namespace tv
