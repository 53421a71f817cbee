#include "window/controls/TabbedPage.h"

#include "window/controls/MultiRowTabBar.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <optional>

namespace tv {

namespace {

constexpr int kPageMargin = 4; // between the frame's outer edge and the page

} // namespace

// The page inside the frame. A child's repaint (a keystroke in the value box)
// reaches the first opaque widget behind it; without this the tabbed page
// would draw its whole frame each time. When the frame's inside is one
// colour, the page fills its own rectangle with it and is opaque; otherwise
// it is transparent and the frame shows through as before.
class TFramePage : public QWidget {
public:
    explicit TFramePage(QWidget* parent) : QWidget(parent) {}

    void SetFill(std::optional<QColor> fill) {
        fill_ = fill;
        setAttribute(Qt::WA_OpaquePaintEvent, fill_.has_value());
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        if (fill_) {
            QPainter(this).fillRect(event->rect(), *fill_);
        }
    }

private:
    std::optional<QColor> fill_;
};

TTabbedPage::TTabbedPage(QWidget* parent)
    : QWidget(parent), bar_(new TMultiRowTabBar(this)), page_(new TFramePage(this)) {
    page_->setObjectName("ConvFamiliesPage");
    connect(bar_, &TMultiRowTabBar::Change, this, &TTabbedPage::Change);
    connect(bar_, &TMultiRowTabBar::LayoutChanged, this, &TTabbedPage::LayoutChildren);
    // Ctrl+Tab and Ctrl+Shift+Tab move to the next and the previous tab from
    // anywhere inside the control, going round at the ends.
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    auto* previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), this);
    for (QShortcut* shortcut : {next, previous}) {
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    }
    connect(next, &QShortcut::activated, this, [this] { StepTab(1); });
    connect(previous, &QShortcut::activated, this, [this] { StepTab(-1); });
}

void TTabbedPage::StepTab(int direction) {
    const int count = bar_->Count();
    if (count > 0) {
        bar_->SelectByUser((bar_->TabIndex() + direction + count) % count);
    }
}

int TTabbedPage::FrameTop() const {
    return bar_->height() - style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
}

QSize TTabbedPage::sizeHint() const {
    const QSize page = page_->sizeHint();
    return {std::max(page.width(), bar_->sizeHint().width()) + 2 * kPageMargin,
            bar_->sizeHint().height() + page.height() + 2 * kPageMargin};
}

QSize TTabbedPage::minimumSizeHint() const {
    const QSize page = page_->minimumSizeHint();
    const int width = page.width() + 2 * kPageMargin;
    return {width,
            bar_->HeightForWidth(std::max(width, this->width())) + page.height() + 2 * kPageMargin};
}

void TTabbedPage::resizeEvent(QResizeEvent*) {
    LayoutChildren();
}

void TTabbedPage::LayoutChildren() {
    bar_->setGeometry(0, 0, width(), bar_->HeightForWidth(width()));
    const int top = FrameTop() + kPageMargin;
    page_->setGeometry(kPageMargin, top, std::max(0, width() - 2 * kPageMargin),
                       std::max(0, height() - top - kPageMargin));
    if (!pageMatched_) {
        MatchPageToFrame();
    }
    update();
}

QStyleOptionTabWidgetFrame TTabbedPage::FrameOption() const {
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = QRect(0, FrameTop(), width(), height() - FrameTop());
    frame.shape = QTabBar::RoundedNorth;
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    frame.tabBarSize = bar_->size();
    frame.tabBarRect = bar_->geometry();
    frame.selectedTabRect = bar_->TabRect(bar_->TabIndex());
    return frame;
}

void TTabbedPage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QStyleOptionTabWidgetFrame frame = FrameOption();
    // The part to paint is the ring round the opaque page, several rectangles.
    // The frame is drawn into each in turn: lines clipped to a rectangle are
    // cut to it at once, where a clip of several rectangles tests them pixel
    // by pixel.
    for (const QRect& part : event->region()) {
        painter.setClipRect(part);
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
    }
}

void TTabbedPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::EnabledChange || event->type() == QEvent::ActivationChange) {
        MatchPageToFrame();
    }
}

// Draws the frame as paintEvent does into a small image and looks at the
// inside, where the page lies: one opaque colour everywhere lets the page
// paint it itself.
void TTabbedPage::MatchPageToFrame() {
    constexpr int kSide = 3 * kPageMargin + 16;
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        QStyleOptionTabWidgetFrame frame = FrameOption();
        frame.rect = image.rect();
        frame.tabBarRect = QRect();
        frame.selectedTabRect = QRect();
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
    }
    const QRgb inside = image.pixel(kPageMargin, kPageMargin);
    bool uniform = qAlpha(inside) == 255;
    for (int y = kPageMargin; uniform && y < kSide - kPageMargin; ++y) {
        for (int x = kPageMargin; uniform && x < kSide - kPageMargin; ++x) {
            uniform = image.pixel(x, y) == inside;
        }
    }
    static_cast<TFramePage*>(page_)->SetFill(uniform ? std::optional<QColor>(QColor(inside))
                                                     : std::nullopt);
    pageMatched_ = true;
}

} // namespace tv
