/*
 * Lays out tabs in a row that wraps into several rows when the widget is too narrow, and paints
 * each tab through the style's tab drawing. The user picks a tab by click, arrow keys, Home, End
 * or an accessibility press action. Tab texts are measured into cached widths, which are
 * remeasured on font or style changes. Relayout turns those widths and the widget's width into
 * per-tab rectangles and row numbers in layout_, which painting and hit-testing read. Only
 * SelectByUser emits Change and accessibility events; SetTabIndex and SetTabs change the selection
 * quietly. Screen readers get one child interface per tab, created on demand and cached by index.
 */
#include "window/controls/MultiRowTabBar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionTab>
#include <QTabBar>
#include <algorithm>

namespace tv {

namespace {

// One tab as a screen reader sees it: a page tab with a name, a selected state
// and a press action that selects it as a click does.
class TTabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // Holds the bar through a QPointer plus only an index, so it reports itself invalid once the
    // bar is destroyed or the tab count drops to index_ or below.
    TTabAccessible(TMultiRowTabBar* bar, int index) : bar_(bar), index_(index) {}

    bool isValid() const override { return bar_ && index_ < bar_->Count(); }
    // No QObject stands for a single tab; everything is answered through the bar and the index.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(bar_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Name && isValid() ? bar_->TabText(index_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect tab = bar_->TabRect(index_);
        // TabRect is in the bar's coordinates, while accessibility expects screen coordinates, so
        // only the top-left corner is mapped and the size is kept.
        return {bar_->mapToGlobal(tab.topLeft()), tab.size()};
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.selectable = true;
        state.focusable = true;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.selected = bar_->TabIndex() == index_;
        // A tab is focused only when it is the selected one and the bar has the focus, matching
        // the focus state that paintEvent draws on the selected tab.
        state.focused = state.selected && bar_->hasFocus();
        state.invisible = !bar_->isVisible();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction() && isValid()) {
            // Goes through SelectByUser, so Change and the accessibility events follow as for a
            // click; pressing the already selected tab does nothing.
            bar_->SelectByUser(index_);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<TMultiRowTabBar> bar_;
    int index_;
};

class TTabBarAccessible : public QAccessibleWidget {
public:
    explicit TTabBarAccessible(QWidget* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    // Each tab interface was registered with QAccessible, which keeps it until it is deleted by
    // its id; the bar's interface deletes every one it created.
    ~TTabBarAccessible() override {
        for (const QAccessible::Id id : std::as_const(children_)) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override { return Bar()->Count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= Bar()->Count()) {
            return nullptr;
        }
        // A child is created the first time its index is asked for and reused afterwards, so each
        // index keeps one id for the lifetime of this interface.
        if (!children_.contains(index)) {
            children_.insert(
                index, QAccessible::registerAccessibleInterface(new TTabAccessible(Bar(), index)));
        }
        return QAccessible::accessibleInterface(children_.value(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (auto it = children_.cbegin(); it != children_.cend(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) == child) {
                return it.key();
            }
        }
        return -1;
    }

private:
    TMultiRowTabBar* Bar() const { return static_cast<TMultiRowTabBar*>(widget()); }

    // Mutable because child() is const yet fills this cache.
    mutable QHash<int, QAccessible::Id> children_;
};

QAccessibleInterface* TabBarAccessibleFactory(const QString& className, QObject* object) {
    // Only objects whose class name is the bar's get the custom interface; returning nullptr
    // leaves every other object to other factories and Qt's own interfaces.
    if (object && object->isWidgetType() && className == QLatin1String("tv::TMultiRowTabBar")) {
        return new TTabBarAccessible(static_cast<QWidget*>(object));
    }
    return nullptr;
}

} // namespace

TMultiRowTabBar::TMultiRowTabBar(QWidget* parent) : QWidget(parent) {
    // A function-local static initialiser runs once per process, so the factory is installed once
    // however many bars are created.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(TabBarAccessibleFactory);
        return true;
    }();
    (void)factoryInstalled;
    // TabFocus: the bar takes the focus by Tab only; a click selects a tab without moving the
    // focus.
    setFocusPolicy(Qt::TabFocus);
    // Mouse tracking makes mouseMoveEvent arrive with no button held, which the hover highlight
    // depends on.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

int TMultiRowTabBar::AddTab(const QString& text, int data) {
    tabs_.push_back({text, data, MeasureTab(text)});
    Relayout();
    return Count() - 1;
}

void TMultiRowTabBar::Clear() {
    tabs_.clear();
    current_ = -1;
    hot_ = -1;
    Relayout();
}

// An out-of-range index leaves no tab selected, and no Change is emitted here.
void TMultiRowTabBar::SetTabs(const std::vector<std::pair<QString, int>>& tabs, int index) {
    tabs_.clear();
    for (const auto& [text, data] : tabs) {
        tabs_.push_back({text, data, MeasureTab(text)});
    }
    hot_ = -1;
    SetTabIndex(index);
}

QString TMultiRowTabBar::TabText(int index) const {
    return index >= 0 && index < Count() ? tabs_[static_cast<std::size_t>(index)].Text : QString();
}

int TMultiRowTabBar::TabData(int index) const {
    return index >= 0 && index < Count() ? tabs_[static_cast<std::size_t>(index)].Data : 0;
}

void TMultiRowTabBar::SetTabIndex(int index) {
    // -1 means no tab is selected. Relayout is needed because the selected tab decides which row
    // is placed at the bottom.
    current_ = index >= 0 && index < Count() ? index : -1;
    Relayout();
}

void TMultiRowTabBar::SelectByUser(int index) {
    // Out-of-range indexes are ignored, so Left on the first tab, Right on the last, and a click
    // on no tab (TabAt gives -1) all do nothing.
    if (index < 0 || index >= Count() || index == current_) {
        return;
    }
    SetTabIndex(index);
    NotifyAccessibility();
    emit Change();
}

int TMultiRowTabBar::RowCount() const {
    return layout_.RowCount;
}

int TMultiRowTabBar::RowHeight() const {
    return fontMetrics().height() + style()->pixelMetric(QStyle::PM_TabBarTabVSpace, nullptr, this);
}

// Computes the height needed at `width` without touching layout_. With no tabs it still reserves
// one row.
int TMultiRowTabBar::HeightForWidth(int width) const { // NOLINT(bugprone-virtual-near-miss)
    return std::max(1, static_cast<int>(BreakIntoRows(width).size())) * RowHeight();
}

QRect TMultiRowTabBar::TabRect(int index) const {
    return index >= 0 && index < Count() ? layout_.Rects[static_cast<std::size_t>(index)] : QRect();
}

QSize TMultiRowTabBar::sizeHint() const {
    int width = 0;
    for (int i = 0; i < Count(); ++i) {
        width += NaturalWidth(i);
    }
    return {width, RowHeight()};
}

// A width of 0 lets the bar be squeezed to any width; it then wraps instead of forcing its parent
// wider.
QSize TMultiRowTabBar::minimumSizeHint() const {
    return {0, RowHeight()};
}

int TMultiRowTabBar::MeasureTab(const QString& text) const {
    return fontMetrics().horizontalAdvance(text) +
           style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, this);
}

int TMultiRowTabBar::NaturalWidth(int index) const {
    return tabs_[static_cast<std::size_t>(index)].Width;
}

// Greedy: tabs fill a row in order until the next one would overflow `width`, which starts a new
// row, and a tab wider than `width` still gets a row to itself. For width 100 and tabs 60, 50 and
// 30 wide, the rows are {0} and then {1, 2}, since 50+30=80.
std::vector<std::vector<int>> TMultiRowTabBar::BreakIntoRows(int width) const {
    std::vector<std::vector<int>> rows;
    int used = 0;
    for (int i = 0; i < Count(); ++i) {
        const int tabWidth = NaturalWidth(i);
        if (rows.empty() || used + tabWidth > width) {
            rows.push_back({i});
            used = tabWidth;
        } else {
            rows.back().push_back(i);
            used += tabWidth;
        }
    }
    return rows;
}

TMultiRowTabBar::TLayout TMultiRowTabBar::ComputeLayout(int width) const {
    TLayout result;
    result.Rects.resize(tabs_.size());
    result.Row.resize(tabs_.size());
    const auto rows = BreakIntoRows(width);
    const int rowCount = static_cast<int>(rows.size());
    result.RowCount = rowCount;
    // With no tab selected, selectedRow stays 0, so the first row goes to the bottom.
    int selectedRow = 0;
    for (int r = 0; r < rowCount; ++r) {
        const auto& row = rows[static_cast<std::size_t>(r)];
        if (std::find(row.begin(), row.end(), current_) != row.end()) {
            selectedRow = r;
        }
    }
    const int rowHeight = RowHeight();
    for (int r = 0; r < rowCount; ++r) {
        const auto& row = rows[static_cast<std::size_t>(r)];
        // Rotates the rows so the selected row lies at the bottom and the row after it is at the
        // top, wrapping around. With 3 rows and the selected tab in row 1, row 1 gets place 2, row
        // 2 gets place 0 and row 0 gets place 1.
        const int place = (r - selectedRow - 1 + rowCount) % rowCount; // 0 is the top row
        int natural = 0;
        for (const int i : row) {
            natural += NaturalWidth(i);
        }
        // Rows are stretched to the full width only when the tabs wrap; a single row keeps its
        // natural widths.
        const int extra = rowCount > 1 ? std::max(0, width - natural) : 0;
        const int count = static_cast<int>(row.size());
        int x = 0;
        for (int k = 0; k < count; ++k) {
            const int i = row[static_cast<std::size_t>(k)];
            // Spreads `extra` with no rounding loss. For extra 10 over 3 tabs the shares are 3, 3
            // and 4, summing to exactly 10.
            const int share = extra * (k + 1) / count - extra * k / count;
            // Clamped to what is left of the row, so a tab wider than the bar is cut at the bar's
            // right edge and never gets a negative width.
            const int tabWidth = std::min(NaturalWidth(i) + share, std::max(width - x, 0));
            result.Rects[static_cast<std::size_t>(i)] =
                QRect(x, place * rowHeight, tabWidth, rowHeight);
            result.Row[static_cast<std::size_t>(i)] = r;
            x += tabWidth;
        }
    }
    return result;
}

void TMultiRowTabBar::Relayout() {
    layout_ = ComputeLayout(width());
    update();
    // Emitted on every relayout, including each resize, since the row count and so the needed
    // height may have changed.
    emit LayoutChanged();
}

int TMultiRowTabBar::TabAt(const QPoint& point) const {
    for (int i = 0; i < Count(); ++i) {
        if (TabRect(i).contains(point)) {
            return i;
        }
    }
    return -1;
}

void TMultiRowTabBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    auto drawTab = [&](int i) {
        const auto index = static_cast<std::size_t>(i);
        QStyleOptionTab option;
        option.initFrom(this);
        // initFrom copies the widget-wide focus and hover states onto every tab. They are cleared
        // so that only the selected tab shows focus and only the hot tab shows hover.
        option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
        option.rect = layout_.Rects[index];
        option.text = tabs_[index].Text;
        option.shape = QTabBar::RoundedNorth;
        option.features |= QStyleOptionTab::HasFrame;
        // Neighbours are judged by row, so the first and last tab of each wrapped row get the
        // Beginning and End shapes.
        const bool sameRowLeft = i > 0 && layout_.Row[index - 1] == layout_.Row[index];
        const bool sameRowRight = i + 1 < Count() && layout_.Row[index + 1] == layout_.Row[index];
        option.position = !sameRowLeft && !sameRowRight ? QStyleOptionTab::OnlyOneTab
                          : !sameRowLeft                ? QStyleOptionTab::Beginning
                          : !sameRowRight               ? QStyleOptionTab::End
                                                        : QStyleOptionTab::Middle;
        if (sameRowLeft && current_ == i - 1) {
            option.selectedPosition = QStyleOptionTab::PreviousIsSelected;
        } else if (sameRowRight && current_ == i + 1) {
            option.selectedPosition = QStyleOptionTab::NextIsSelected;
        }
        if (i == current_) {
            option.state |= QStyle::State_Selected;
            if (hasFocus()) {
                option.state |= QStyle::State_HasFocus;
            }
        }
        // The selected tab never gets the hover look, even under the pointer.
        const bool hot = i == hot_ && i != current_;
        if (hot) {
            // Not every style marks the tab under the mouse: its caption takes
            // the link colour and its face a tint of the selection colour.
            option.state |= QStyle::State_MouseOver;
            option.palette.setColor(QPalette::WindowText, option.palette.color(QPalette::Link));
        }
        style()->drawControl(QStyle::CE_TabBarTab, &option, &painter, this);
        if (hot) {
            QColor tint = option.palette.color(QPalette::Highlight);
            tint.setAlpha(28);
            // A low-alpha overlay drawn after the style has painted the tab, inset from the tab's
            // frame.
            painter.fillRect(option.rect.adjusted(2, 4, -2, -1), tint);
        }
    };
    for (int i = 0; i < Count(); ++i) {
        if (i != current_) {
            drawTab(i);
        }
    }
    if (current_ >= 0) {
        drawTab(current_); // last, so that it overlaps its neighbours
    }
}

void TMultiRowTabBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return QWidget::mousePressEvent(event);
    }
    SelectByUser(TabAt(event->position().toPoint()));
}

void TMultiRowTabBar::mouseMoveEvent(QMouseEvent* event) {
    // SetHot repaints only when the hovered tab changes, so movement within one tab causes no
    // repaint.
    SetHot(TabAt(event->position().toPoint()));
}

void TMultiRowTabBar::leaveEvent(QEvent*) {
    // Clears the hover highlight once the pointer leaves the bar.
    SetHot(-1);
}

void TMultiRowTabBar::SetHot(int index) {
    if (index != hot_) {
        hot_ = index;
        update();
    }
}

void TMultiRowTabBar::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        // With no tab selected (-1), Right selects the first tab and Left does nothing.
        SelectByUser(current_ - 1);
        break;
    case Qt::Key_Right:
        SelectByUser(current_ + 1);
        break;
    case Qt::Key_Home:
        SelectByUser(0);
        break;
    case Qt::Key_End:
        SelectByUser(Count() - 1);
        break;
    default:
        return QWidget::keyPressEvent(event);
    }
}

void TMultiRowTabBar::resizeEvent(QResizeEvent*) {
    Relayout();
}

void TMultiRowTabBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // Cached widths come from the font metrics plus the style's tab spacing, so a change to
        // either makes them stale.
        for (TTab& tab : tabs_) {
            tab.Width = MeasureTab(tab.Text);
        }
        Relayout();
    }
    QWidget::changeEvent(event);
}

void TMultiRowTabBar::NotifyAccessibility() {
    // Sends nothing unless an accessibility client is active. The events name the selected tab by
    // the same child index that TTabBarAccessible::child uses.
    if (!QAccessible::isActive() || current_ < 0) {
        return;
    }
    QAccessibleEvent selection(this, QAccessible::Selection);
    selection.setChild(current_);
    QAccessible::updateAccessibility(&selection);
    // Focus follows the selection only while the bar has the focus, in line with what
    // TTabAccessible::state reports.
    if (hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(current_);
        QAccessible::updateAccessibility(&focus);
    }
}

} // namespace tv
