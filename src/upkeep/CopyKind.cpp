/*
 * Tells the copy kind from marker files in the executable's folder, and shows how to remove a copy
 * that "/uninstall" leaves alone.
 */
#include "upkeep/CopyKind.h"

#include "base/Paths.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"

namespace tv {

TCopyKind CopyKindOf(const std::string& executablePath) {
    const std::string folder(FolderPart(executablePath));
    // With no folder part there is nowhere to look for a marker, so the copy counts as installed.
    if (folder.empty()) {
        return TCopyKind::Installed;
    }
    // The package marker is checked first, so it wins when both markers exist.
    if (platform::FileExists(folder + std::string(kPackageMarkerName))) {
        return TCopyKind::PackageManaged;
    }
    if (platform::FileExists(folder + std::string(kPortableMarkerName))) {
        return TCopyKind::Portable;
    }
    return TCopyKind::Installed;
}

void ShowNotUninstalledNotice(TCopyKind kind, const std::string& executablePath) {
    if (kind == TCopyKind::PackageManaged) {
        platform::InformationBox(std::string(kPackageManagedText));
    } else {
        platform::InformationBox(std::string(kPortableText) +
                                 std::string(FolderPart(executablePath)));
    }
}

} // namespace tv
