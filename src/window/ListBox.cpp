/*
 * Builds TListBox's behaviour on top of QListWidget: a delegate fixes every row's height,
 * selectionCommand drops any command that would clear or toggle the selection, and the mouse and
 * key handlers hold back the right button and Copy. SelectedRow reads the current item only when
 * it is also selected.
 */
#include "window/ListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace tv {

namespace {

// Keeps the style's width for each row but replaces its height, so every row has the same height
// whatever its text.
class TFixedHeightDelegate : public QStyledItemDelegate {
public:
    TFixedHeightDelegate(int height, QObject* parent)
        : QStyledItemDelegate(parent), height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

} // namespace

TListBox::TListBox(int itemHeight, QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    // Lines too long for the list end in an ellipsis; there is no sideways scrolling.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new TFixedHeightDelegate(itemHeight, this));
}

int TListBox::SelectedRow() const {
    const QListWidgetItem* item = currentItem();
    // A current item that is not selected still gives -1.
    return item && item->isSelected() ? row(item) : -1;
}

QItemSelectionModel::SelectionFlags TListBox::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const {
    const auto command = QListWidget::selectionCommand(index, event);
    const bool clears =
        command.testAnyFlags(QItemSelectionModel::Deselect | QItemSelectionModel::Toggle);
    // A click below the last line has an invalid index; it and a Ctrl+click, which asks to
    // deselect or toggle, leave the selection as it was.
    return !index.isValid() || clears ? QItemSelectionModel::NoUpdate : command;
}

void TListBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QListWidget::mousePressEvent(event);
}

void TListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base runs first, so the click's selection is made before DblClick is raised.
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        emit DblClick();
    }
}

void TListBox::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        // Ignored rather than passed to the base, so QListWidget's own copy never runs and the
        // event goes up to the parent.
        event->ignore();
        return;
    }
    QListWidget::keyPressEvent(event);
}

} // namespace tv
