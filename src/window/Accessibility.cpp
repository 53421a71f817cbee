/*
 * Gives Qt's accessibility layer fuller descriptions of some widgets: combo boxes known by their
 * text, the up-down control as a spin box with a value, the link label as a link that can be
 * pressed, separators and size grips with fitting roles, and splitters, status bars and tool bars
 * whose parts are listed in screen order. Factory picks the interface by class name, and
 * InstallAccessibleInterfaces registers Factory with QAccessible once. The interfaces read their
 * widget anew on each call; only the screen-order one keeps a value of its own, its orientation.
 */
#include "window/Accessibility.h"

#include "window/LinkLabel.h"
#include "window/UpDown.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSizeGrip>
#include <QSplitter>
#include <algorithm>

namespace tv {

namespace {

class TNamedComboAccessible : public QAccessibleWidget {
public:
    explicit TNamedComboAccessible(QComboBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox) {}

    // The value is the shown text; an empty name from the base falls back to that same text.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return Box()->currentText();
        }
        const QString own = QAccessibleWidget::text(kind);
        // Without a name of its own or a label, the box is known by its text.
        return kind == QAccessible::Name && own.isEmpty() ? Box()->currentText() : own;
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = Box()->isEditable();
        // Every combo box opens a list, so hasPopup is set whatever the box holds.
        state.hasPopup = true;
        return state;
    }
    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << showMenuAction();
    }
    // Only the added show-menu action is handled here; every other action name goes to the base,
    // which knows its own actions.
    void doAction(const QString& action) override {
        if (action == showMenuAction()) {
            Box()->showPopup();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    // Factory creates this interface only for QComboBox objects, which the static cast relies on.
    QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
};

class TUpDownAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit TUpDownAccessible(TUpDown* upDown) : QAccessibleWidget(upDown, QAccessible::SpinBox) {}

    // Assistive tools reach currentValue and the limits only through this cast; other interface
    // types go to the base.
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
    // One, as doAction moves the control only by Step(1) or Step(-1).
    QVariant minimumStepSize() const override { return 1; }

    // Only increase and decrease are offered; the base widget's actions are left out, unlike in
    // the combo box and link interfaces.
    QStringList actionNames() const override { return {increaseAction(), decreaseAction()}; }
    void doAction(const QString& action) override {
        if (action == increaseAction()) {
            UpDown()->Step(1);
        } else if (action == decreaseAction()) {
            UpDown()->Step(-1);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    TUpDown* UpDown() const { return static_cast<TUpDown*>(widget()); }
};

class TLinkAccessible : public QAccessibleWidget {
public:
    explicit TLinkAccessible(TLinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}

    // The name falls back to the label's text when the base finds none; the value is always that
    // text.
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

// A bar's or a splitter's parts in the order they stand on the screen. Qt
// lists a widget's children in the order they are stacked, which for these
// is neither that of the screen nor the same after each insertion.
class TScreenOrderAccessible : public QAccessibleWidget {
public:
    TScreenOrderAccessible(QWidget* widget, QAccessible::Role role, Qt::Orientation orientation)
        : QAccessibleWidget(widget, role), orientation_(orientation) {}

    // Each call rebuilds the list, so counts and indexes follow parts that were added, moved,
    // shown or hidden since the last call.
    int childCount() const override { return static_cast<int>(Parts().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QWidget*> parts = Parts();
        if (index < 0 || index >= static_cast<int>(parts.size())) {
            return nullptr;
        }
        return QAccessible::queryAccessibleInterface(parts[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) {
            return -1;
        }
        const std::vector<QWidget*> parts = Parts();
        // Matches by the child's widget, so an interface for anything outside the parts, such as a
        // menu, gives -1.
        const auto found = std::find(parts.begin(), parts.end(), child->object());
        return found == parts.end() ? -1 : static_cast<int>(found - parts.begin());
    }

private:
    std::vector<QWidget*> Parts() const {
        std::vector<QWidget*> parts;
        for (QObject* child : widget()->children()) {
            auto* part = qobject_cast<QWidget*>(child);
            // Windows and menus among the children take no place in the bar, so they are left out.
            if (part && !part->isWindow() && !qobject_cast<QMenu*>(part)) {
                parts.push_back(part);
            }
        }
        // Hidden parts have no place; they come last.
        const bool across = orientation_ == Qt::Horizontal;
        // Stable, so parts at the same position keep Qt's order; on a horizontal bar, A at x=120,
        // hidden B and C at x=10 sort as C, A, B.
        std::stable_sort(parts.begin(), parts.end(), [across](const QWidget* a, const QWidget* b) {
            if (a->isHidden() != b->isHidden()) {
                return b->isHidden();
            }
            return across ? a->x() < b->x() : a->y() < b->y();
        });
        return parts;
    }

    // Read once when the interface is made; a splitter turned afterwards keeps the ordering it
    // had.
    Qt::Orientation orientation_;
};

// Qt calls factories with the object's class name and then with each base class name, so
// subclasses of these classes get the same interfaces; null leaves the object to other factories
// or Qt's default.
QAccessibleInterface* Factory(const QString& className, QObject* object) {
    // Every interface here wraps a QWidget, so other objects are declined.
    if (!object || !object->isWidgetType()) {
        return nullptr;
    }
    if (className == QLatin1String("QComboBox")) {
        return new TNamedComboAccessible(static_cast<QComboBox*>(object));
    } else if (className == QLatin1String("tv::TUpDown")) {
        return new TUpDownAccessible(static_cast<TUpDown*>(object));
    } else if (className == QLatin1String("tv::TLinkLabel")) {
        return new TLinkAccessible(static_cast<TLinkLabel*>(object));
    } else if (className == QLatin1String("QSplitterHandle") ||
               className == QLatin1String("QToolBarSeparator")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Separator);
    } else if (className == QLatin1String("QSizeGrip")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grip);
    } else if (className == QLatin1String("QSplitter")) {
        auto* splitter = static_cast<QSplitter*>(object);
        return new TScreenOrderAccessible(splitter, QAccessible::Splitter, splitter->orientation());
    } else if (className == QLatin1String("QStatusBar")) {
        // Status bars and tool bars are always ordered left to right, whatever their orientation.
        return new TScreenOrderAccessible(static_cast<QWidget*>(object), QAccessible::StatusBar,
                                          Qt::Horizontal);
    } else if (className == QLatin1String("QToolBar")) {
        return new TScreenOrderAccessible(static_cast<QWidget*>(object), QAccessible::ToolBar,
                                          Qt::Horizontal);
    }
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces() {
    // A function-local static is initialised once, even with calls from several threads, so the
    // factory is installed only once.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

} // namespace tv
