#pragma once
// How the window's lists draw their lines: every line is the same fixed number
// of pixels high, and looks exactly as the application's style draws a line of
// text in an item view.
//
// The Fusion style lays out a line's text three times to draw it: to size the
// text, to decide whether it must end in an ellipsis, and to draw it. On the
// program's lists that is most of the cost of painting them, at start and on
// every keystroke (15 result lines). Under Fusion the delegate therefore draws
// a plain line of text that fits (no check box, no icon, one line, not being
// edited) itself, in the same steps and with the same rectangles as the style,
// laying the text out once. Every other line, and every line under another
// style, is drawn by the style: an elided line, for example, or every line
// under the Windows styles.
//
// The application's style may be a proxy of Fusion, as long as the proxy
// leaves item views to Fusion.

#include <QStyledItemDelegate>

namespace tv {

class TLineDelegate : public QStyledItemDelegate {
public:
    TLineDelegate(int lineHeight, QObject* parent);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // Whether paint() draws the line `option` describes (as initStyleOption
    // fills it) by itself rather than through the style.
    static bool DrawsItself(const QStyleOptionViewItem& option);

private:
    int lineHeight_;
};

} // namespace tv
