#pragma once
// A list box as the window's lists behave: one selected line at most, which
// the user moves but never clears (a Ctrl+click on it or a click below the
// last line keeps it); the right mouse button selects nothing, it only opens
// the context menu; Ctrl+C copies nothing by itself (the window's commands
// decide what is copied); every line has the same fixed height.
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

signals:
    // A double-click with the left button anywhere in the list, after the
    // click has selected what it selects.
    void DblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace tv
