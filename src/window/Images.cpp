/*
 * Hands out the program's icons as QIcons built on a lazy engine: each engine keeps a list of
 * resource paths with sizes and fills a real QIcon from them on the first call that needs pixels
 * or sizes. ImageList3 maps a few numbered slots to single images and gives a null icon for any
 * other number; ProgramIcon gathers one file for each of four sizes, 16 to 48 pixels.
 */
#include "window/Images.h"

#include <QIconEngine>
#include <QPainter>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace tv {

namespace {

// An icon that reads its files when it is first drawn or asked for a size,
// not when it is made: images of menus nobody opens are never decoded, and
// the program starts sooner.
class TLazyIconEngine final : public QIconEngine {
public:
    explicit TLazyIconEngine(std::vector<std::pair<QString, QSize>> files)
        : files_(std::move(files)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Loaded().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // The scale is passed on to the loaded icon, which picks among its added files with it.
        return Loaded().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Loaded().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Loaded().availableSizes(mode, state);
    }
    // Judged from the file list alone, so asking never loads anything; an engine given no files is
    // null.
    bool isNull() override { return files_.empty(); }
    QString key() const override { return QStringLiteral("tv::TLazyIconEngine"); }
    // The copy gets the file list only and loads its own icon on its first use.
    QIconEngine* clone() const override { return new TLazyIconEngine(files_); }

private:
    const QIcon& Loaded() {
        // Filled once: this icon then serves every later call, for any mode and state.
        if (!icon_) {
            icon_.emplace();
            for (const auto& [path, size] : files_) {
                icon_->addFile(path, size);
            }
        }
        return *icon_;
    }

    std::vector<std::pair<QString, QSize>> files_;
    std::optional<QIcon> icon_;
};

} // namespace

// Index 15 sits beside 0 to 4; any index not in the table, such as 5, gives a null QIcon.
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
            // Without a size, the 48x48 name@2x.png is found and added too.
            return QIcon(new TLazyIconEngine({{QString::fromLatin1(path), QSize()}}));
        }
    }
    return {};
}

QIcon ProgramIcon() {
    std::vector<std::pair<QString, QSize>> files;
    for (const int size : {16, 24, 32, 48}) {
        files.emplace_back(QStringLiteral(":/icons/tallyvane-%1.png").arg(size), QSize(size, size));
    }
    return QIcon(new TLazyIconEngine(std::move(files)));
}

} // namespace tv
