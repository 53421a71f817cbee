#include "Images.h"

#include <array>
#include <utility>

namespace tv {

QIcon ImageList3(int index) {
    static constexpr std::array<std::pair<int, const char*>, 6> kImages{{
        {0, ":/images/new.png"},
        {1, ":/images/save.png"},
        {2, ":/images/cut.png"},
        {3, ":/images/copy.png"},
        {4, ":/images/paste.png"},
        {15, ":/images/open.png"},
    }};
    for (const auto& [imageIndex, path] : kImages) {
        if (imageIndex == index) {
            return QIcon(QString::fromLatin1(path));
        }
    }
    return {};
}

QIcon ProgramIcon() {
    QIcon icon;
    for (const int size : {16, 24, 32, 48}) {
        icon.addFile(QStringLiteral(":/icons/tallyvane-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace tv
