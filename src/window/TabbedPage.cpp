/*
 * Lays out a multi-row tab bar above a framed page and paints the tab-widget frame itself. The
 * bar's height comes from HeightForWidth at the current width, so on a resize or when the bar
 * reports a new layout, LayoutChildren puts the bar on top and the page inside the frame,
 * kPageMargin pixels in from its edges. The bar's Change signal is passed on, and two shortcuts
 * step through the tabs.
 */
#include "window/TabbedPage.h"

#include "window/MultiRowTabBar.h"

#include <QPainter>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace tv {

namespace {

constexpr int kPageMargin = 4; // between the frame's outer edge and the page

} // namespace

TTabbedPage::TTabbedPage(QWidget* parent)
    : QWidget(parent), bar_(new TMultiRowTabBar(this)), page_(new QWidget(this)) {
    page_->setObjectName("ConvFamiliesPage");
    connect(bar_, &TMultiRowTabBar::Change, this, &TTabbedPage::Change);
    connect(bar_, &TMultiRowTabBar::LayoutChanged, this, &TTabbedPage::LayoutChildren);
    // Ctrl+Tab and Ctrl+Shift+Tab move to the next and the previous tab from
    // anywhere inside the control, going round at the ends.
    auto* next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    // With Shift held, Tab arrives as Key_Backtab, so this sequence names Backtab.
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
        // Adding count before the modulo keeps the index non-negative: with 5 tabs, back from tab
        // 0 gives (0 - 1 + 5) % 5 = 4, and forward from tab 4 gives 0.
        bar_->SelectByUser((bar_->TabIndex() + direction + count) % count);
    }
}

int TTabbedPage::FrameTop() const {
    // The frame starts where the style lets the bar overlap it, so the tabs meet the frame's top
    // edge.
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
    // The bar's row count depends on width: its height is reckoned at the current width whenever
    // that is wider than the page's minimum.
    return {width,
            bar_->HeightForWidth(std::max(width, this->width())) + page.height() + 2 * kPageMargin};
}

void TTabbedPage::resizeEvent(QResizeEvent*) {
    LayoutChildren();
}

void TTabbedPage::LayoutChildren() {
    bar_->setGeometry(0, 0, width(), bar_->HeightForWidth(width()));
    const int top = FrameTop() + kPageMargin;
    // Clamped at zero, so a widget smaller than the margins gives the page an empty rectangle, not
    // a negative one.
    page_->setGeometry(kPageMargin, top, std::max(0, width() - 2 * kPageMargin),
                       std::max(0, height() - top - kPageMargin));
    // Repaints the frame, whose top moves with the bar's height.
    update();
}

void TTabbedPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = QRect(0, FrameTop(), width(), height() - FrameTop());
    frame.shape = QTabBar::RoundedNorth;
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    frame.tabBarSize = bar_->size();
    frame.tabBarRect = bar_->geometry();
    // The selected tab's rectangle lets the style draw the frame joined to that tab.
    frame.selectedTabRect = bar_->TabRect(bar_->TabIndex());
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}

} // namespace tv
