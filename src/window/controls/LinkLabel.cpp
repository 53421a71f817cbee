/*
 * Shows a web address as a focusable label and opens it in three cases: a left-button release
 * inside the label, Enter, Return or Space, or an accessibility press action. Setting the text and
 * polishing both run with the focus policy briefly set to NoFocus and then restored. While the
 * label has the focus, a focus frame is painted over the label's own drawing. The accessible
 * interface reports a link whose value is the address and whose name falls back to it.
 */
#include "window/controls/LinkLabel.h"

#include "platform/Dialogs.h"
#include "window/glue/Accessibility.h"
#include "window/glue/HandlerGuard.h"

#include <QAccessibleWidget>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QUrl>

namespace tv {

TLinkLabel::TLinkLabel(QWidget* parent) : QLabel(parent) {
    InstallAccessibleInterfaces();
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

// Whatever focus policy the caller had set is put back afterwards, so only the setText call itself
// sees NoFocus.
void TLinkLabel::SetAddress(const QString& address) {
    const Qt::FocusPolicy policy = focusPolicy();
    setFocusPolicy(Qt::NoFocus);
    setText(address);
    setFocusPolicy(policy);
}

bool TLinkLabel::event(QEvent* event) {
    if (event->type() != QEvent::Polish) {
        return QLabel::event(event);
    }
    const Qt::FocusPolicy policy = focusPolicy();
    setFocusPolicy(Qt::NoFocus);
    const bool handled = QLabel::event(event);
    setFocusPolicy(policy);
    return handled;
}

void TLinkLabel::Open() {
    // The label's text is taken as the address itself. When openUrl reports failure, the box
    // repeats that text so the user still sees where the page is.
    if (!QDesktopServices::openUrl(QUrl(text()))) {
        platform::InformationBox("No web browser could be started. The web page is at " +
                                 text().toStdString());
    }
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // Only a release inside the label opens it, so a press dragged off the label opens nothing.
    // The base class still sees every release.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        RunHandler([this] { Open(); });
    }
    QLabel::mouseReleaseEvent(event);
}

void TLinkLabel::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is masked out so the keypad's Enter counts as plain. With Shift, Ctrl or Alt
    // held, the key goes on to QLabel.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                  event->key() == Qt::Key_Space)) {
        RunHandler([this] { Open(); });
        return;
    }
    QLabel::keyPressEvent(event);
}

void TLinkLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        QStyleOptionFocusRect focus;
        // initFrom gives the option the label's whole rectangle, so the frame surrounds the entire
        // label.
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

namespace {

class TLinkAccessible : public QAccessibleWidget {
public:
    explicit TLinkAccessible(TLinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}

    QString text(QAccessible::Text kind) const override {
        QString own = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && own.isEmpty()) {
            return Link()->text();
        }
        if (kind == QAccessible::Value) {
            return Link()->text();
        }
        return own;
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = true;
        return state;
    }
    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << pressAction();
    }
    // The press action opens the address directly; any other action name is left to
    // QAccessibleWidget.
    void doAction(const QString& action) override {
        if (action == pressAction()) {
            Link()->Open();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    TLinkLabel* Link() const { return static_cast<TLinkLabel*>(widget()); }
};

} // namespace

QAccessibleInterface* NewLinkAccessible(TLinkLabel* link) {
    return new TLinkAccessible(link);
}

} // namespace tv
