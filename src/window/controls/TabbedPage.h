#pragma once
// The family tab control ConvFamilies: the multi-row tab bar on top of a framed
// page that holds the rest of the window's controls. The tabs do not own
// pages: choosing a tab changes what the page shows (the window refills it),
// not which page is shown.
//
// The page lies inside the frame below the tab rows; when the rows wrap, the
// page moves down. The hand pointer belongs to the tabs only.

#include <QStyleOptionTabWidgetFrame>
#include <QWidget>

namespace tv {

class TMultiRowTabBar;

class TTabbedPage : public QWidget {
    Q_OBJECT

public:
    explicit TTabbedPage(QWidget* parent = nullptr);

    TMultiRowTabBar* TabBar() const { return bar_; }
    // The page inside the frame; give it a layout and children.
    QWidget* Page() const { return page_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The user chose another tab (TMultiRowTabBar::Change).
    void Change();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int FrameTop() const;
    QStyleOptionTabWidgetFrame FrameOption() const;
    void MatchPageToFrame();
    void LayoutChildren();
    void StepTab(int direction);

    TMultiRowTabBar* bar_;
    QWidget* page_;
    // Whether the page's fill has been matched to the frame yet: the first
    // layout matches it, changeEvent again at a change of style, palette,
    // enabled or active state; a new size leaves the frame's inside as it is.
    bool pageMatched_ = false;
};

} // namespace tv
