#include "window/FindUnitBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QStringListModel>

namespace tv {

TFindUnitBox::TFindUnitBox(const TConvRegistry& registry, QWidget* parent)
    : QLineEdit(parent), index_(registry), model_(new QStringListModel(this)),
      completer_(new QCompleter(model_, this)) {
    setObjectName("FindUnitBox");
    setPlaceholderText("Find unit (Ctrl+F)");
    setClearButtonEnabled(true);
    setAccessibleName("Find unit");
    setAccessibleDescription("Type part of a unit's name or a symbol such as km or \xC2\xB0"
                             "F; Enter chooses the first match");
    // The list shows what the search found, unfiltered and unsorted by Qt.
    completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer_->setMaxVisibleItems(12);
    completer_->setWrapAround(false);
    completer_->popup()->setObjectName("FindUnitList");
    completer_->popup()->setAccessibleName("Matching units");
    setCompleter(completer_);
    connect(this, &QLineEdit::textEdited, this, &TFindUnitBox::Refresh);
    // Connected after the field's own connection, which writes the row's text
    // into the field: Choose then empties it again. The receiver is the model,
    // since a QLineEdit cuts every connection from its completer to itself
    // whenever it loses the focus.
    connect(completer_, qOverload<const QString&>(&QCompleter::activated), model_,
            [this](const QString& text) {
                Choose(static_cast<int>(model_->stringList().indexOf(text)));
            });
    connect(this, &QLineEdit::returnPressed, this, [this] {
        // A highlighted row is the completer's to take, right after this.
        const QModelIndex highlighted = completer_->popup()->currentIndex();
        if (!completer_->popup()->isVisible() || !highlighted.isValid()) {
            Choose(0);
        }
    });
    // Where the focus came from, for Escape.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (now == this && old && old != this && old->window() == window()) {
            previous_ = old;
        }
    });
}

QWidget* TFindUnitBox::Popup() const {
    return completer_->popup();
}

void TFindUnitBox::Refresh(const QString& text) {
    matches_ = index_.Search(text.toStdString());
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(matches_.size()));
    for (const TUnitMatch& match : matches_) {
        rows.append(QString::fromStdString(MatchText(match)));
    }
    model_->setStringList(rows);
    if (rows.isEmpty()) {
        completer_->popup()->hide();
    } else {
        completer_->complete();
    }
}

void TFindUnitBox::Choose(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= matches_.size()) {
        return;
    }
    const ConvTypeId unit = matches_[static_cast<std::size_t>(row)].TypeId;
    completer_->popup()->hide();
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
    completer_->popup()->hide();
    if (previous_ && previous_ != this && previous_->isVisible()) {
        previous_->setFocus(Qt::OtherFocusReason);
    } else {
        focusNextChild();
    }
}

void TFindUnitBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        Leave();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace tv
