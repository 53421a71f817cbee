#pragma once
// The row of family tabs: a tab bar that wraps its tabs onto further rows when
// they do not fit its width, which QTabBar cannot do. It behaves as a
// multi-line tab control:
//
//  - Rows fill from the left in tab order. When there is more than one row,
//    every row is stretched to the full width.
//  - The row holding the selected tab lies next to the page below; the other
//    rows keep their order above it, turned round so that the row after the
//    selected one is on top.
//  - The tab under the mouse is highlighted, and the pointer is a hand.
//  - A click, or with the focus the arrow keys, Home and End, choose a tab.
//    Only such a choice by the user emits Change(), and only when the chosen
//    tab differs from the selected one: AddTab, SetTabs, Clear and
//    SetTabIndex never emit it.
//  - Each tab carries a number (the family id) beside its caption.
//  - Screen readers see a page tab list with one page tab per tab.

#include <QWidget>
#include <utility>
#include <vector>

namespace tv {

class TMultiRowTabBar : public QWidget {
    Q_OBJECT

public:
    explicit TMultiRowTabBar(QWidget* parent = nullptr);

    // Appends a tab; returns its index. Nothing is selected by adding.
    int AddTab(const QString& text, int data);
    // Removes all tabs; nothing is selected afterwards.
    void Clear();
    // Replaces all tabs by `tabs` (caption and number each) and selects
    // `index`, laying the bar out once rather than once per tab.
    void SetTabs(const std::vector<std::pair<QString, int>>& tabs, int index);
    int Count() const { return static_cast<int>(tabs_.size()); }
    // The caption and the number of tab `index`; "" and 0 outside the tabs.
    QString TabText(int index) const;
    int TabData(int index) const;

    // The selected tab, -1 when none is.
    int TabIndex() const { return current_; }
    // Selects a tab by code (no Change()); an index outside the tabs selects none.
    void SetTabIndex(int index);
    // Selects a tab as the user does: Change() when the selection moves.
    void SelectByUser(int index);

    int HotIndex() const { return hot_; }
    // The number of rows, and the height they take, at the width given.
    int RowCount() const;
    // Not QWidget::heightForWidth: the bar's own measure, which the page's
    // layout asks for.
    int HeightForWidth(int width) const; // NOLINT(bugprone-virtual-near-miss)
    // Where tab `index` is drawn, in the bar's coordinates; empty outside.
    QRect TabRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void Change();
    // The tabs were laid out anew: their number, rows or selection changed.
    void LayoutChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct TTab {
        QString Text;
        int Data = 0;
        int Width = 0; // the caption's own width, kept until the font changes
    };
    struct TLayout {
        std::vector<QRect> Rects; // by tab index
        std::vector<int> Row;     // by tab index
        int RowCount = 0;
    };

    TLayout ComputeLayout(int width) const;
    std::vector<std::vector<int>> BreakIntoRows(int width) const;
    int NaturalWidth(int index) const;
    int MeasureTab(const QString& text) const;
    int RowHeight() const;
    int TabAt(const QPoint& point) const;
    void Relayout();
    void SetHot(int index);
    void NotifyAccessibility();

    std::vector<TTab> tabs_;
    int current_ = -1;
    int hot_ = -1;
    TLayout layout_;
};

} // namespace tv
