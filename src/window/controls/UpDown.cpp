/*
 * Mouse presses, the repeat timer and Up or Down keys caught in the buddy all end in Step, which
 * starts from StartPosition, moves one within the range, writes the result into the buddy's edit
 * text and announces the new value to assistive technology. The mouse handlers, the timer and
 * painting share pressed_ and hot_: a button is drawn sunken, and the timer steps, only while both
 * name the same button. The accessible interface made by NewUpDownAccessible reads its value from
 * StartPosition and steps through Step, so it sees what a click would start from.
 */
#include "window/controls/UpDown.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace tv {

// With no focus of its own the keyboard stays in the buddy; mouse tracking delivers moves with no
// button held so hot_ follows the pointer, and WA_Hover repaints on enter and leave.
TUpDown::TUpDown(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
}

// The filter moves with the buddy, so a former buddy's Up and Down keys stop stepping this
// control; a null buddy only detaches.
void TUpDown::SetBuddy(QComboBox* buddy) {
    if (buddy_) {
        buddy_->removeEventFilter(this);
    }
    buddy_ = buddy;
    if (buddy_) {
        buddy_->installEventFilter(this);
    }
}

// Reversed bounds are swapped: SetRange(10, 1) gives 1..10, and a position of 20 becomes 10.
void TUpDown::SetRange(int min, int max) {
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    position_ = std::clamp(position_, min_, max_);
}

void TUpDown::SetPosition(int position) {
    position_ = std::clamp(position, min_, max_);
}

int TUpDown::StartPosition() const {
    if (!buddy_) {
        return position_;
    }
    bool whole = false;
    // Base 10 with the ok flag rejects "1,000", "abc" and "" alike; with range 0..100, " 42 "
    // gives 42 while "200" falls back to position_.
    const int shown = buddy_->currentText().trimmed().toInt(&whole, 10);
    return whole && shown >= min_ && shown <= max_ ? shown : position_;
}

void TUpDown::Step(int direction) {
    const int start = StartPosition();
    // Both operands lie within int's range and so does their sum: the range
    // is clamped to int and the step is one.
    const long long next = static_cast<long long>(start) + (direction > 0 ? 1 : -1);
    // Any direction that is not positive, zero included, steps down; with range 0..100 and buddy
    // "100", +1 gives 101, clamped back to 100.
    position_ = static_cast<int>(std::clamp<long long>(next, min_, max_));
    if (buddy_) {
        buddy_->setEditText(QString::number(position_));
    }
    // The value event is only built when an assistive client is listening.
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent change(this, position_);
        QAccessible::updateAccessibility(&change);
    }
}

// The up half gets the lower half of an odd height: at height 25 it covers rows 0 to 11 and
// DownRect rows 12 to 24.
QRect TUpDown::UpRect() const {
    return {0, 0, width(), height() / 2};
}

QRect TUpDown::DownRect() const {
    const int top = height() / 2;
    return {0, top, width(), height() - top};
}

QSize TUpDown::sizeHint() const {
    return {15, 26};
}

// Uses the same +1, -1, 0 code as pressed_ and hot_, so the result can go straight to Step; a
// point outside both halves gives 0.
int TUpDown::ButtonAt(const QPoint& point) const {
    if (UpRect().contains(point)) {
        return 1;
    }
    return DownRect().contains(point) ? -1 : 0;
}

// Focus and hover states from initFrom are cleared so that only hot_ lights a button, and a
// pressed button rises again when the pointer is dragged off it. The arrow is a square centred in
// the button: at the 15 by 26 hint each half is 15 by 13, so its side is 9.
void TUpDown::DrawButton(QPainter& painter, const QRect& rect, int button) const {
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = rect;
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
    if (pressed_ == button && hot_ == button) {
        option.state |= QStyle::State_Sunken;
    } else {
        option.state |= QStyle::State_Raised;
    }
    if (hot_ == button) {
        option.state |= QStyle::State_MouseOver;
    }
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
    QStyleOption arrow = option;
    const int side = std::min(rect.width(), rect.height()) - 4;
    arrow.rect = QRect(0, 0, side, side);
    arrow.rect.moveCenter(rect.center());
    style()->drawPrimitive(button > 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
                           &arrow, &painter, this);
}

void TUpDown::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawButton(painter, UpRect(), 1);
    DrawButton(painter, DownRect(), -1);
}

// The first step happens at once; the timer first waits the style's auto-repeat threshold, and
// timerEvent then switches it to the repeat rate.
void TUpDown::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return QWidget::mousePressEvent(event);
    }
    pressed_ = ButtonAt(event->position().toPoint());
    hot_ = pressed_;
    update();
    if (pressed_ != 0) {
        Step(pressed_);
        repeat_.start(style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatThreshold), this);
    }
}

// A release anywhere ends the press; hot_ is left to the next move or leave.
void TUpDown::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = 0;
        repeat_.stop();
        update();
    }
}

void TUpDown::mouseMoveEvent(QMouseEvent* event) {
    const int hot = ButtonAt(event->position().toPoint());
    if (hot != hot_) {
        hot_ = hot;
        update();
    }
}

void TUpDown::leaveEvent(QEvent*) {
    hot_ = 0;
    update();
}

// Restarting the timer with the rate keeps it running while the pointer is off the button, so
// stepping resumes when the pointer comes back while the button is still held.
void TUpDown::timerEvent(QTimerEvent* event) {
    if (event->timerId() != repeat_.timerId()) {
        return QWidget::timerEvent(event);
    }
    // Repeats only while the mouse stays on the pressed button.
    repeat_.start(style()->styleHint(QStyle::SH_SpinBox_ClickAutoRepeatRate), this);
    if (pressed_ != 0 && hot_ == pressed_) {
        Step(pressed_);
    }
}

// The keypad flag is ignored so the keypad arrows count too; any other modifier lets the key
// through to the combo box, and a consumed key never reaches it, so its current entry does not
// change.
bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == buddy_ && event->type() == QEvent::KeyPress && isEnabled()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (modifiers == Qt::NoModifier &&
            (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            Step(key->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

namespace {

// Presents the control as a spin box with a value interface; every query goes to the live widget,
// so nothing is cached.
class TUpDownAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TUpDownAccessible(TUpDown* upDown) : QAccessibleWidget(upDown, QAccessible::SpinBox) {}

    // Only the value interface is answered here; every other kind goes to the widget base.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return QString::number(UpDown()->StartPosition());
        }
        return QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return UpDown()->StartPosition(); }
    // The value changes by steps only, as the control's buttons make them.
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return UpDown()->Max(); }
    QVariant minimumValue() const override { return UpDown()->Min(); }
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override { return {increaseAction(), decreaseAction()}; }
    // Action names other than the two returned by actionNames are ignored.
    void doAction(const QString& action) override {
        if (action == increaseAction()) {
            UpDown()->Step(1);
        } else if (action == decreaseAction()) {
            UpDown()->Step(-1);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // The cast holds because Factory only builds this interface for objects whose class name is
    // tv::TUpDown.
    TUpDown* UpDown() const { return static_cast<TUpDown*>(widget()); }
};

} // namespace

QAccessibleInterface* NewUpDownAccessible(TUpDown* upDown) {
    return new TUpDownAccessible(upDown);
}

} // namespace tv
