#include "window/controls/ListBox.h"

#include "window/controls/LineDelegate.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace tv {

namespace {

// The selection model of a list box: whoever asks, at most one row is
// selected, a request to select makes it the only selected row and the
// current one, and a request that would only clear or deselect is refused.
// Emptying the list (clear, reset) still clears, and so does ClearByCode.
class TOneLineSelection : public QItemSelectionModel {
public:
    using QItemSelectionModel::QItemSelectionModel;
    using QItemSelectionModel::select;

    void select(const QItemSelection& selection, SelectionFlags command) override {
        if (byCode_) {
            QItemSelectionModel::select(selection, command);
            return;
        }
        const QModelIndex index =
            selection.isEmpty() ? QModelIndex() : QModelIndex(selection.first().topLeft());
        if (!command.testAnyFlags(Select | Toggle) || !index.isValid()) {
            return;
        }
        QItemSelectionModel::select(QItemSelection(index, index), ClearAndSelect | Rows);
        if (currentIndex() != index) {
            setCurrentIndex(index, NoUpdate);
        }
    }

    void clear() override {
        const TByCode byCode(*this);
        QItemSelectionModel::clear();
    }

    void ClearByCode() {
        const TByCode byCode(*this);
        clearSelection();
    }

private:
    class TByCode {
    public:
        explicit TByCode(TOneLineSelection& model) : model_(model), was_(model.byCode_) {
            model_.byCode_ = true;
        }
        ~TByCode() { model_.byCode_ = was_; }
        TByCode(const TByCode&) = delete;
        TByCode& operator=(const TByCode&) = delete;

    private:
        TOneLineSelection& model_;
        bool was_;
    };

    bool byCode_ = false;
};

bool IsKeyboardReason(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

} // namespace

TListBox::TListBox(int itemHeight, QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    // Lines too long for the list end in an ellipsis; there is no sideways scrolling.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new TLineDelegate(itemHeight, this));
    QItemSelectionModel* standard = selectionModel();
    setSelectionModel(new TOneLineSelection(model(), this));
    delete standard;
}

int TListBox::SelectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void TListBox::ReplaceLines(const QStringList& lines, int currentRow) {
    static_cast<TOneLineSelection*>(selectionModel())->ClearByCode();
    if (lines.size() == count()) {
        {
            // No report per line: the same rows get new texts and one
            // repaint; the change is announced once, below.
            const QSignalBlocker quiet(model());
            for (int row = 0; row < count(); ++row) {
                item(row)->setText(lines[row]);
            }
        }
        viewport()->update();
    } else {
        {
            const QSignalBlocker quiet(model());
            clear();
            addItems(lines);
        }
        reset(); // what the model would have reported, once
        scrollToTop();
    }
    SetCurrentQuietly(currentRow);
    AnnounceLines();
}

void TListBox::AnnounceLines() {
    if (!QAccessible::isActive() || count() == 0) {
        return;
    }
    // One event for the whole change, naming the current line: assistive
    // technology hears that the list's lines were made anew and where to
    // read (AT-SPI: children-changed on the list, with that line).
    QAccessibleEvent made(this, QAccessible::ObjectCreated);
    made.setChild(currentIndex().isValid() ? currentIndex().row() : 0);
    QAccessible::updateAccessibility(&made);
}

void TListBox::SetCurrentQuietly(int row) {
    if (row < 0 || row >= count()) {
        return;
    }
    // Unless the list has the focus, the view hears nothing of it: it would
    // scroll to the line (the user may be reading another part of the list)
    // and tell assistive technology that the line has the focus.
    const QSignalBlocker quiet(hasFocus() ? nullptr : selectionModel());
    selectionModel()->setCurrentIndex(model()->index(row, 0), QItemSelectionModel::NoUpdate);
}

QItemSelectionModel::SelectionFlags TListBox::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const {
    const auto command = QListWidget::selectionCommand(index, event);
    const bool clears =
        command.testAnyFlags(QItemSelectionModel::Deselect | QItemSelectionModel::Toggle);
    return !index.isValid() || clears ? QItemSelectionModel::NoUpdate : command;
}

void TListBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (rightClickSelects_ && index.isValid()) {
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        }
        event->accept();
        return;
    }
    QListWidget::mousePressEvent(event);
}

void TListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        emit DblClick();
    }
}

void TListBox::keyPressEvent(QKeyEvent* event) {
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->matches(QKeySequence::Copy)) {
        event->ignore();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (modifiers & ~Qt::ShiftModifier) == Qt::NoModifier) {
        emit EnterPressed();
        return;
    }
    if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        emit EscapePressed();
        return;
    }
    if (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier) {
        const QRect line = visualRect(currentIndex());
        const QPoint place = line.isValid() ? line.center() : viewport()->rect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, place, viewport()->mapToGlobal(place));
        QCoreApplication::sendEvent(viewport(), &menu);
        return;
    }
    QListWidget::keyPressEvent(event);
}

void TListBox::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
    if (IsKeyboardReason(event->reason()) && SelectedRow() < 0 && count() > 0) {
        const QModelIndex current =
            currentIndex().isValid() ? currentIndex() : model()->index(0, 0);
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
        scrollTo(current);
    }
}

} // namespace tv
