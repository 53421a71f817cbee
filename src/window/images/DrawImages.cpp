// Draws the program's pictures into PNG files: the tool bar images (24x24 and,
// for screens of twice the density, 48x48 as name@2x.png) and the program icon
// at 16, 24, 32 and 48 pixels. Beside each PNG file it writes the same pixels
// uncompressed (name.rgba: RGBA, 8 bits a channel, not premultiplied, row by
// row, no header), which is what the program reads: the PNG files are for
// people, packages and the Windows icon. Both are committed; run this again
// after changing a drawing:
//
//     cmake --build build-window --target tallyvane_draw_images
//     build-window/src/window/tallyvane_draw_images src/window
//
// Every picture is drawn on a 24-unit grid (the icon on a 48-unit one) and
// scaled, with strokes on half units so that 1-unit lines stay sharp at 1x.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <cstdio>

namespace {

const QColor kOutline(0x4a, 0x55, 0x62);
const QColor kPaperTop(0xff, 0xff, 0xff);
const QColor kPaperBottom(0xe8, 0xed, 0xf2);
const QColor kTextLine(0x8f, 0xa6, 0xbf);

QLinearGradient Vertical(double top, double bottom, const QColor& from, const QColor& to) {
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    return gradient;
}

void Stroke(QPainter& painter, const QColor& colour, double width = 1) {
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// A sheet of paper with its top right corner folded over.
void DrawPage(QPainter& painter, double left, double top, double right, double bottom,
              double fold) {
    QPainterPath page;
    page.moveTo(left, top);
    page.lineTo(right - fold, top);
    page.lineTo(right, top + fold);
    page.lineTo(right, bottom);
    page.lineTo(left, bottom);
    page.closeSubpath();
    Stroke(painter, kOutline);
    painter.setBrush(Vertical(top, bottom, kPaperTop, kPaperBottom));
    painter.drawPath(page);
    QPainterPath corner;
    corner.moveTo(right - fold, top);
    corner.lineTo(right - fold, top + fold);
    corner.lineTo(right, top + fold);
    corner.closeSubpath();
    painter.setBrush(QColor(0xcf, 0xd7, 0xe0));
    painter.drawPath(corner);
}

void DrawTextLines(QPainter& painter, double left, double right, double top, int count) {
    Stroke(painter, kTextLine);
    for (int i = 0; i < count; ++i) {
        const double y = top + 3 * i;
        painter.drawLine(QPointF(left, y), QPointF(right, y));
    }
}

void DrawNew(QPainter& painter) {
    DrawPage(painter, 4.5, 1.5, 19.5, 22.5, 5);
    // A spark in the corner says "new".
    Stroke(painter, QColor(0xe0, 0x9a, 0x00), 1.5);
    painter.drawLine(QPointF(19, 14), QPointF(19, 22));
    painter.drawLine(QPointF(15, 18), QPointF(23, 18));
    painter.drawLine(QPointF(16.2, 15.2), QPointF(21.8, 20.8));
    painter.drawLine(QPointF(16.2, 20.8), QPointF(21.8, 15.2));
}

void DrawOpen(QPainter& painter) {
    const QColor edge(0x9a, 0x66, 0x08);
    QPainterPath back;
    back.moveTo(1.5, 19.5);
    back.lineTo(1.5, 4.5);
    back.lineTo(8.5, 4.5);
    back.lineTo(10.5, 6.5);
    back.lineTo(19.5, 6.5);
    back.lineTo(19.5, 19.5);
    back.closeSubpath();
    Stroke(painter, edge);
    painter.setBrush(Vertical(4, 20, QColor(0xe9, 0xb0, 0x3a), QColor(0xc9, 0x8a, 0x18)));
    painter.drawPath(back);
    Stroke(painter, kOutline);
    painter.setBrush(kPaperTop);
    painter.drawRect(QRectF(4.5, 8.5, 12, 6));
    const QPolygonF flap{QPointF(5.5, 11.5), QPointF(23.5, 11.5), QPointF(19.5, 20.5),
                         QPointF(1.5, 20.5)};
    Stroke(painter, edge);
    painter.setBrush(Vertical(11, 21, QColor(0xff, 0xdc, 0x6e), QColor(0xf2, 0xb5, 0x30)));
    painter.drawPolygon(flap);
}

void DrawSave(QPainter& painter) {
    const QColor edge(0x17, 0x3d, 0x73);
    Stroke(painter, edge);
    painter.setBrush(Vertical(2, 22, QColor(0x4a, 0x86, 0xd8), QColor(0x23, 0x56, 0x9e)));
    QPainterPath body;
    body.moveTo(2.5, 2.5);
    body.lineTo(18.5, 2.5);
    body.lineTo(21.5, 5.5);
    body.lineTo(21.5, 21.5);
    body.lineTo(2.5, 21.5);
    body.closeSubpath();
    painter.drawPath(body);
    painter.setBrush(Vertical(2, 9, QColor(0xf0, 0xf3, 0xf6), QColor(0xc4, 0xcd, 0xd6)));
    painter.drawRect(QRectF(6.5, 2.5, 10, 6));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2f, 0x66, 0xb3));
    painter.drawRect(QRectF(12.5, 3.5, 2.5, 4));
    Stroke(painter, edge);
    painter.setBrush(kPaperTop);
    painter.drawRect(QRectF(5.5, 12.5, 13, 9));
    DrawTextLines(painter, 7.5, 16.5, 15.5, 2);
}

void DrawCut(QPainter& painter) {
    const QColor blade(0x5d, 0x6b, 0x78);
    Stroke(painter, blade, 2);
    painter.drawLine(QPointF(9, 14.5), QPointF(16, 1.5));
    painter.drawLine(QPointF(15, 14.5), QPointF(8, 1.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2b, 0x33, 0x3b));
    painter.drawEllipse(QPointF(12, 9), 1.2, 1.2);
    Stroke(painter, QColor(0xc6, 0x28, 0x28), 2);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(7, 18.5), 3.5, 3.5);
    painter.drawEllipse(QPointF(17, 18.5), 3.5, 3.5);
}

void DrawCopy(QPainter& painter) {
    DrawPage(painter, 2.5, 1.5, 14.5, 16.5, 4);
    DrawTextLines(painter, 4.5, 10.5, 6.5, 3);
    DrawPage(painter, 9.5, 7.5, 21.5, 22.5, 4);
    DrawTextLines(painter, 11.5, 19.5, 12.5, 3);
}

void DrawPaste(QPainter& painter) {
    Stroke(painter, QColor(0x7a, 0x50, 0x20));
    painter.setBrush(Vertical(3, 22, QColor(0xd6, 0x9c, 0x55), QColor(0xb0, 0x74, 0x32)));
    painter.drawRoundedRect(QRectF(2.5, 3.5, 15, 18), 1.5, 1.5);
    Stroke(painter, kOutline);
    painter.setBrush(Vertical(1, 7, QColor(0xe4, 0xe9, 0xee), QColor(0x9a, 0xa5, 0xb1)));
    painter.drawRoundedRect(QRectF(6.5, 1.5, 7, 4), 1, 1);
    DrawPage(painter, 9.5, 9.5, 21.5, 22.5, 3);
    DrawTextLines(painter, 11.5, 19.5, 14.5, 3);
}

// The program icon on a 48-unit grid: a teal tile with two arrows, one to each
// side, for a value turned from one unit into another.
void DrawIcon(QPainter& painter, int size) {
    const double unit = size / 48.0;
    painter.scale(unit, unit);
    const double inset = size <= 16 ? 0.5 / unit : 1.0;
    const QRectF tile(inset, inset, 48 - 2 * inset, 48 - 2 * inset);
    painter.setPen(QPen(QColor(0x12, 0x4a, 0x56), 1.0 / unit));
    QLinearGradient fill(0, 0, 0, 48);
    fill.setColorAt(0, QColor(0x35, 0xb0, 0xa0));
    fill.setColorAt(1, QColor(0x1a, 0x62, 0x7a));
    painter.setBrush(fill);
    painter.drawRoundedRect(tile, 9, 9);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    const double shaft = size <= 16 ? 6 : 5;
    painter.drawRect(QRectF(9, 15 - shaft / 2, 24, shaft));
    painter.drawPolygon(QPolygonF{QPointF(29, 6), QPointF(41, 15), QPointF(29, 24)});
    painter.setBrush(QColor(0xff, 0xd8, 0x6b));
    painter.drawRect(QRectF(15, 33 - shaft / 2, 24, shaft));
    painter.drawPolygon(QPolygonF{QPointF(19, 24), QPointF(7, 33), QPointF(19, 42)});
}

// Writes `image` to `stem`.png and its pixels, read back from that file, to
// `stem`.rgba, so that the two hold the same picture to the bit.
bool Save(const QImage& image, const QString& stem) {
    const QString png = stem + ".png";
    if (!image.save(png, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(png));
        return false;
    }
    const QImage pixels = QImage(png, "PNG").convertToFormat(QImage::Format_RGBA8888);
    QFile raw(stem + ".rgba");
    if (pixels.isNull() || !raw.open(QIODevice::WriteOnly) ||
        raw.write(reinterpret_cast<const char*>(pixels.constBits()), pixels.sizeInBytes()) !=
            pixels.sizeInBytes() ||
        !raw.flush()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(raw.fileName()));
        return false;
    }
    return true;
}

QImage Canvas(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

bool DrawToolImage(const QString& folder, const char* name, void (*draw)(QPainter&)) {
    for (const int scale : {1, 2}) {
        QImage image = Canvas(24 * scale);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        draw(painter);
        painter.end();
        const QString suffix = scale == 1 ? QString() : QStringLiteral("@2x");
        if (!Save(image, QStringLiteral("%1/images/%2%3").arg(folder, name, suffix))) {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tallyvane_draw_images SRC_WINDOW_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder + "/images");
    QDir().mkpath(folder + "/icons");
    bool ok = DrawToolImage(folder, "new", DrawNew) && DrawToolImage(folder, "open", DrawOpen) &&
              DrawToolImage(folder, "save", DrawSave) && DrawToolImage(folder, "cut", DrawCut) &&
              DrawToolImage(folder, "copy", DrawCopy) && DrawToolImage(folder, "paste", DrawPaste);
    for (const int size : {16, 24, 32, 48}) {
        QImage image = Canvas(size);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        DrawIcon(painter, size);
        painter.end();
        ok = ok && Save(image, QStringLiteral("%1/icons/tallyvane-%2").arg(folder).arg(size));
    }
    return ok ? 0 : 1;
}
