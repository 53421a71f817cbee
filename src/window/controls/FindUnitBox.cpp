#include "window/controls/FindUnitBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QStringListModel>
#include <algorithm>

namespace tv {

TFindUnitBox::TFindUnitBox(const TConvRegistry& registry, QWidget* parent)
    : QLineEdit(parent), registry_(registry) {
    setObjectName("FindUnitBox");
    setPlaceholderText("Find unit (Ctrl+F)");
    setClearButtonEnabled(true);
    setAccessibleName("Find unit");
    setAccessibleDescription(description_);
    connect(this, &QLineEdit::textEdited, this, &TFindUnitBox::Refresh);
    // Where the focus came from, for Escape.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (now == this && old && old != this && old->window() == window()) {
            previous_ = old;
        }
    });
}

QCompleter* TFindUnitBox::Completer() {
    if (completer_) {
        return completer_;
    }
    model_ = new QStringListModel(this);
    completer_ = new QCompleter(model_, this);
    // The list shows what the search found, unfiltered and unsorted by Qt.
    completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer_->setMaxVisibleItems(12);
    completer_->setWrapAround(false);
    QAbstractItemView* popup = completer_->popup();
    popup->setObjectName("FindUnitList");
    popup->setAccessibleName("Matching units");
    popup->setFont(font()); // a window of its own: it inherits nothing
    // Rows of one height: a keystroke lays out no more than the rows shown.
    if (auto* list = qobject_cast<QListView*>(popup)) {
        list->setUniformItemSizes(true);
    }
    // Bound to the field without QLineEdit::setCompleter: the field then
    // neither runs a completion of its own on each key nor writes a chosen
    // row into itself; the list is refreshed once per change, here.
    completer_->setWidget(this);
    connect(completer_, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            [this](const QModelIndex& index) { Choose(index.row()); });
    return completer_;
}

QWidget* TFindUnitBox::Popup() {
    return Completer()->popup();
}

void TFindUnitBox::HidePopup() {
    if (completer_) {
        completer_->popup()->hide();
    }
}

void TFindUnitBox::ShowNoMatch(bool show) {
    if (!show) {
        if (noMatch_ && noMatch_->isVisible()) {
            noMatch_->hide();
            setTextMargins(0, 0, 0, 0);
            setAccessibleDescription(description_);
        }
        return;
    }
    if (!noMatch_) {
        noMatch_ = new QLabel("No unit matches", this);
        noMatch_->setObjectName("FindUnitNoMatch");
        QPalette palette = noMatch_->palette();
        palette.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x20));
        noMatch_->setPalette(palette);
        noMatch_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    const int width = noMatch_->sizeHint().width() + 6;
    // Left of the clear button, which stands at the right end.
    const int right = width + height();
    setTextMargins(0, 0, right, 0);
    noMatch_->setGeometry(this->width() - right, 0, width, height());
    noMatch_->show();
    setAccessibleDescription("No unit matches the text");
    selectAll();
}

void TFindUnitBox::Refresh(const QString& text) {
    ShowNoMatch(false);
    if (!index_) {
        if (prepare_) {
            prepare_();
        }
        index_.emplace(registry_);
    }
    matches_ = index_->Search(text.toStdString());
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(matches_.size()));
    for (const TUnitMatch& match : matches_) {
        rows.append(QString::fromStdString(MatchText(match)));
    }
    // The drop-down is placed and sized again only when the number of rows it
    // shows changes: the rest of a keystroke is painting it.
    QCompleter* completer = Completer();
    const qsizetype shownBefore =
        std::min<qsizetype>(model_->rowCount(), completer->maxVisibleItems());
    model_->setStringList(rows);
    QAbstractItemView* popup = completer->popup();
    if (rows.isEmpty()) {
        popup->hide();
    } else {
        const qsizetype shown = std::min<qsizetype>(rows.size(), completer->maxVisibleItems());
        if (!popup->isVisible() || shownBefore != shown) {
            completer->complete();
            // Qt adds a few pixels to the rows it shows, which bare half of
            // the next row: the list is made exactly as tall as its rows.
            const auto height =
                static_cast<int>(shown) * popup->sizeHintForRow(0) + 2 * popup->frameWidth();
            // A list opened above the field (no room below) keeps touching it.
            const bool above = popup->geometry().bottom() < mapToGlobal(QPoint(0, 0)).y();
            const int lower = above ? popup->height() - height : 0;
            popup->setGeometry(popup->x(), popup->y() + lower, popup->width(), height);
        }
        // The row that Enter takes is the highlighted one, the best at first.
        popup->setCurrentIndex(completer->completionModel()->index(0, 0));
    }
}

void TFindUnitBox::Choose(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= matches_.size()) {
        return;
    }
    const ConvTypeId unit = matches_[static_cast<std::size_t>(row)].TypeId;
    HidePopup();
    clear();
    Refresh({});
    emit UnitChosen(unit);
}

void TFindUnitBox::Enter() {
    if (!hasFocus()) {
        setFocus(Qt::ShortcutFocusReason);
    }
    selectAll();
}

void TFindUnitBox::Leave() {
    HidePopup();
    if (previous_ && previous_ != this && previous_->isVisible()) {
        previous_->setFocus(Qt::OtherFocusReason);
    } else {
        focusNextChild();
    }
}

void TFindUnitBox::keyPressEvent(QKeyEvent* event) {
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        event->accept();
        Leave();
        return;
    }
    // The pop-up hands its keys to the field first: a key accepted here is
    // done with.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        modifiers == Qt::NoModifier) {
        event->accept();
        const QAbstractItemView* popup = completer_ ? completer_->popup() : nullptr;
        const bool shown = popup && popup->isVisible() && popup->currentIndex().isValid();
        if (matches_.empty() && !text().trimmed().isEmpty()) {
            ShowNoMatch(true);
        } else {
            Choose(shown ? popup->currentIndex().row() : 0);
        }
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace tv
