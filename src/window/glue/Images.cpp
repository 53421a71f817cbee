#include "window/glue/Images.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <array>
#include <functional>
#include <optional>
#include <utility>

namespace tv {

namespace {

// The PNG picture at `path`, read as PNG: a reader left to find the format
// itself asks every image format plugin installed whether it reads "png"
// before it takes Qt's own reader, and so loads them all (JPEG, GIF, ICO ...).
QPixmap ReadPng(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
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
        {0, ":/images/new.png"},
        {1, ":/images/save.png"},
        {2, ":/images/cut.png"},
        {3, ":/images/copy.png"},
        {4, ":/images/paste.png"},
        {15, ":/images/open.png"},
    }};
    for (const auto& [imageIndex, path] : kImages) {
        if (imageIndex == index) {
            return QIcon(new TLazyIconEngine([file = QString::fromLatin1(path)] {
                QIcon icon;
                icon.addPixmap(ReadPng(file));
                // name@2x.png, 48x48, only where a screen has twice the density.
                if (qApp->devicePixelRatio() > 1) {
                    QString highDensity = file;
                    icon.addPixmap(ReadPng(highDensity.insert(file.size() - 4, "@2x")));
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
            icon.addPixmap(ReadPng(QStringLiteral(":/icons/tallyvane-%1.png").arg(size)));
        }
        return icon;
    }));
}

QStyle* StyleWithLazyIcons(const QString& baseStyle) {
    return new TStyle(baseStyle);
}

} // namespace tv
