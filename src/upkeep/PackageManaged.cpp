/*
 * Decides whether a copy is package-managed by testing for the marker file beside the executable,
 * and shows the fixed notice for such a copy.
 */
#include "upkeep/PackageManaged.h"

#include "base/Paths.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"

namespace tv {

bool IsPackageManaged(const std::string& executablePath) {
    const std::string_view folder = FolderPart(executablePath);
    // A path with no folder part is never package-managed.
    if (folder.empty()) {
        return false;
    }
    return platform::FileExists(std::string(folder) + std::string(kPackageMarkerName));
}

void ShowPackageManagedNotice() {
    platform::InformationBox(std::string(kPackageManagedText));
}

} // namespace tv
