#pragma once
// A list box as the window's lists behave: one selected line at most, which
// the user moves but never clears (a Ctrl+click on it, a click below the last
// line, or an assistive technology's "clear selection" keeps it); Ctrl+C
// copies nothing by itself (the window's commands decide what is copied);
// every line has the same fixed height.
//
// The selection counts however it is made: by mouse, by keyboard, through the
// accessibility interface (which clears and then selects) or by code. Every
// path goes through the list's selection model, which keeps the selection to
// one line, moves the current line along with it, and reports one change per
// move (itemSelectionChanged); SelectedRow() reads the selection itself.
//
// The right mouse button selects nothing unless SetRightClickSelects(true):
// then it selects the line under the pointer before the context menu opens.
// Reached by the keyboard (Tab, a label's shortcut: Qt::TabFocusReason,
// Qt::BacktabFocusReason, Qt::ShortcutFocusReason) with no
// line selected, the list selects its current line, so that the keys that
// act on the selected line have one. Enter and Escape are reported as
// EnterPressed and EscapePressed; Shift+F10 opens the context menu at the
// current line, as the context-menu key does.
//
// Lines carry their text and, where the window needs one, a number (a unit id)
// in Qt::UserRole.

#include <QListWidget>

namespace tv {

class TListBox : public QListWidget {
    Q_OBJECT

public:
    TListBox(int itemHeight, QWidget* parent = nullptr);

    // The row of the selected line, -1 when none is.
    int SelectedRow() const;

    // Puts `lines` in place of the list's lines, with nothing selected and
    // line `currentRow` (when it is one of them) as the current line, which
    // assistive technology reads as the list's active line; unless the list
    // has the focus, that neither scrolls the list nor claims the focus. The change is
    // announced to assistive technology by one event (an object-created event
    // for the current line), whatever the number of lines. When the number of
    // lines is unchanged, the texts are replaced in place, the list keeps its
    // scroll position and nothing else is reported; otherwise the list is
    // rebuilt (reported once more as a model reset) and shows its top.
    void ReplaceLines(const QStringList& lines, int currentRow);

    void SetRightClickSelects(bool selects) { rightClickSelects_ = selects; }

signals:
    // A double-click with the left button anywhere in the list, after the
    // click has selected what it selects.
    void DblClick();
    // Enter or Return, without Ctrl, Alt or Meta.
    void EnterPressed();
    void EscapePressed();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void SetCurrentQuietly(int row);
    void AnnounceLines();

    bool rightClickSelects_ = false;
};

} // namespace tv
