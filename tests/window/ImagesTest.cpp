// The program's pictures: the bare pixels it holds are its PNG drawings to the
// bit, and the tool bar images and the program icon show them.

#include "window/glue/Images.h"

#include "WindowTest.h"

#include <QImage>
#include <QResource>

namespace tv {
namespace {

// The PNG drawing `name` (images/new, icons/tallyvane-16 ...) as committed.
QImage Drawing(const QString& name) {
    return QImage(":/drawings/" + name + ".png", "PNG");
}

TEST(ImagesTest, TheBarePixelsAreTheDrawings) {
    const std::pair<const char*, int> kPictures[] = {
        {"images/new", 24},         {"images/new@2x", 48},      {"images/open", 24},
        {"images/open@2x", 48},     {"images/save", 24},        {"images/save@2x", 48},
        {"images/cut", 24},         {"images/cut@2x", 48},      {"images/copy", 24},
        {"images/copy@2x", 48},     {"images/paste", 24},       {"images/paste@2x", 48},
        {"icons/tallyvane-16", 16}, {"icons/tallyvane-24", 24}, {"icons/tallyvane-32", 32},
        {"icons/tallyvane-48", 48},
    };
    for (const auto& [name, side] : kPictures) {
        SCOPED_TRACE(name);
        const QImage drawing = Drawing(name).convertToFormat(QImage::Format_RGBA8888);
        ASSERT_EQ(drawing.size(), QSize(side, side));
        const QByteArray pixels = QResource(QString(":/%1.rgba").arg(name)).uncompressedData();
        EXPECT_EQ(pixels, QByteArray(reinterpret_cast<const char*>(drawing.constBits()),
                                     drawing.sizeInBytes()));
    }
}

// What the program shows is the drawing as a pixmap shows it.
QImage Shown(const QImage& drawing) {
    return QPixmap::fromImage(drawing).toImage();
}

TEST(ImagesTest, ToolBarImagesAndTheProgramIconShowTheDrawings) {
    const std::pair<int, const char*> kToolImages[] = {{0, "new"},  {1, "save"},  {2, "cut"},
                                                       {3, "copy"}, {4, "paste"}, {15, "open"}};
    for (const auto& [index, name] : kToolImages) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ImageList3(index).pixmap(24, 24).toImage(),
                  Shown(Drawing(QString("images/") + name)));
    }
    for (const int index : {-1, 5, 14, 16}) {
        EXPECT_TRUE(ImageList3(index).isNull()) << index;
    }
    const QIcon icon = ProgramIcon();
    for (const int side : {16, 24, 32, 48}) {
        SCOPED_TRACE(side);
        EXPECT_EQ(icon.pixmap(side, side).toImage(),
                  Shown(Drawing(QString("icons/tallyvane-%1").arg(side))));
    }
}

} // namespace
} // namespace tv
