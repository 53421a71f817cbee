#include "window/glue/Images.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QResource>
#include <array>
#include <functional>
#include <optional>
#include <utility>

namespace tv {

namespace {

// The picture `side` pixels square stored at `path` as its bare pixels (see
// images/DrawImages.cpp), or a null pixmap when the stored size is not that.
// The pixels are taken as they lie in the program: no PNG reader, inflater or
// image format plugin is set up for the pictures drawn at start.
QPixmap ReadPixels(const QString& path, int side) {
    const QByteArray bytes = QResource(path).uncompressedData();
    const qsizetype rowBytes = qsizetype{side} * 4;
    if (side <= 0 || bytes.size() != rowBytes * side) {
        return {};
    }
    const QImage image(reinterpret_cast<const uchar*>(bytes.constData()), side, side, rowBytes,
                       QImage::Format_RGBA8888);
    return QPixmap::fromImage(image);
}

// An icon made by `load` when it is first drawn or asked for a size, not when
// it is made: images of menus nobody opens are never decoded, and the
// program starts sooner.
class TLazyIconEngine final : public QIconEngine {
public:
    explicit TLazyIconEngine(std::function<QIcon()> load) : load_(std::move(load)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Loaded().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return Loaded().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Loaded().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Loaded().availableSizes(mode, state);
    }
    bool isNull() override { return !load_; }
    QString key() const override { return QStringLiteral("tv::TLazyIconEngine"); }
    QIconEngine* clone() const override { return new TLazyIconEngine(load_); }

private:
    const QIcon& Loaded() {
        if (!icon_) {
            icon_ = load_ ? load_() : QIcon();
        }
        return *icon_;
    }

    std::function<QIcon()> load_;
    std::optional<QIcon> icon_;
};

// The application's style, with the pictures of the hidden buttons that
// widgets make at once given when they are first drawn: the extension button
// of every tool bar and menu bar, and the clear button of a search field. The
// style's own icons would read their pictures (and, as they leave the format
// to be found, every image format plugin installed) when the widgets are made.
class TStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which != SP_ToolBarHorizontalExtensionButton &&
            which != SP_ToolBarVerticalExtensionButton && which != SP_LineEditClearButton) {
            return QProxyStyle::standardIcon(which, option, widget);
        }
        const QPointer<QStyle> base = baseStyle();
        return QIcon(new TLazyIconEngine(
            [base, which] { return base ? base->standardIcon(which) : QIcon(); }));
    }
};

} // namespace

QIcon ImageList3(int index) {
    static constexpr std::array<std::pair<int, const char*>, 6> kImages{{
        {0, "new"},
        {1, "save"},
        {2, "cut"},
        {3, "copy"},
        {4, "paste"},
        {15, "open"},
    }};
    for (const auto& [imageIndex, name] : kImages) {
        if (imageIndex == index) {
            return QIcon(new TLazyIconEngine([stem = ":/images/" + QString::fromLatin1(name)] {
                QIcon icon;
                icon.addPixmap(ReadPixels(stem + ".rgba", 24));
                // name@2x, 48x48, only where a screen has twice the density.
                if (qApp->devicePixelRatio() > 1) {
                    icon.addPixmap(ReadPixels(stem + "@2x.rgba", 48));
                }
                return icon;
            }));
        }
    }
    return {};
}

QIcon ProgramIcon() {
    return QIcon(new TLazyIconEngine([] {
        QIcon icon;
        for (const int size : {16, 24, 32, 48}) {
            icon.addPixmap(ReadPixels(QStringLiteral(":/icons/tallyvane-%1.rgba").arg(size), size));
        }
        return icon;
    }));
}

QStyle* StyleWithLazyIcons(const QString& baseStyle) {
    return new TStyle(baseStyle);
}

} // namespace tv
