/*
 * Installs one accessibility factory that picks an interface by the class name Qt passes for each
 * object: combo boxes named by their text, the up-down control, link labels, splitter handles and
 * tool bar separators as separators, size grips as grips, and splitters, status bars and tool bars
 * whose children are listed in screen order. Any other class, and any object that is not a widget,
 * gets nullptr, which leaves it to Qt's other factories and built-in interfaces.
 */
#include "window/glue/Accessibility.h"

#include "window/controls/LinkLabel.h"
#include "window/controls/UpDown.h"

#include <QAccessible>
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

    // The value is always the shown text; the name falls back to that text only when the base
    // class finds none.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return Box()->currentText();
        }
        const QString own = QAccessibleWidget::text(kind);
        // Without a name of its own or a label, the box is known by its text.
        return kind == QAccessible::Name && own.isEmpty() ? Box()->currentText() : own;
    }
    // A combo box always has a popup; editable follows whether the box accepts typing.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = Box()->isEditable();
        state.hasPopup = true;
        return state;
    }
    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << showMenuAction();
    }
    // showMenu opens the drop-down list; every other action goes to the base class.
    void doAction(const QString& action) override {
        if (action == showMenuAction()) {
            Box()->showPopup();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
};

// A bar's or a splitter's parts in the order they stand on the screen. Qt
// lists a widget's children in the order they are stacked, which for these
// is neither that of the screen nor the same after each insertion.
class TScreenOrderAccessible : public QAccessibleWidget {
public:
    TScreenOrderAccessible(QWidget* widget, QAccessible::Role role, Qt::Orientation orientation)
        : QAccessibleWidget(widget, role), orientation_(orientation) {}

    // Parts is rebuilt on every call, so child and indexOfChild agree with childCount only as long
    // as the children neither move nor change between the calls.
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
        // Matching is by object pointer; an interface for a widget that is not a part gives -1.
        const auto found = std::find(parts.begin(), parts.end(), child->object());
        return found == parts.end() ? -1 : static_cast<int>(found - parts.begin());
    }

private:
    std::vector<QWidget*> Parts() const {
        std::vector<QWidget*> parts;
        for (QObject* child : widget()->children()) {
            auto* part = qobject_cast<QWidget*>(child);
            // Top-level windows and menus among the children are left out, so only the widgets
            // that sit inside the bar count as its parts.
            if (part && !part->isWindow() && !qobject_cast<QMenu*>(part)) {
                parts.push_back(part);
            }
        }
        // Hidden parts have no place; they come last.
        const bool across = orientation_ == Qt::Horizontal;
        // Shown parts come before hidden ones, then by x across or y down; the sort is stable, so
        // equal positions keep the children's order. Parts at x 40 and x 0 plus a hidden one at x
        // 10 give 0, 40, hidden.
        std::stable_sort(parts.begin(), parts.end(), [across](const QWidget* a, const QWidget* b) {
            if (a->isHidden() != b->isHidden()) {
                return b->isHidden();
            }
            return across ? a->x() < b->x() : a->y() < b->y();
        });
        return parts;
    }

    Qt::Orientation orientation_;
};

QAccessibleInterface* Factory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) {
        return nullptr;
    }
    // The names are those Qt reports, so this code's own classes must be given with their
    // namespace; a subclass reports its own name and is not matched.
    if (className == QLatin1String("QComboBox")) {
        return new TNamedComboAccessible(static_cast<QComboBox*>(object));
    } else if (className == QLatin1String("tv::TUpDown")) {
        return NewUpDownAccessible(static_cast<TUpDown*>(object));
    } else if (className == QLatin1String("tv::TLinkLabel")) {
        return NewLinkAccessible(static_cast<TLinkLabel*>(object));
    } else if (className == QLatin1String("QSplitterHandle") ||
               className == QLatin1String("QToolBarSeparator")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Separator);
    } else if (className == QLatin1String("QSizeGrip")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grip);
    } else if (className == QLatin1String("QSplitter")) {
        auto* splitter = static_cast<QSplitter*>(object);
        return new TScreenOrderAccessible(splitter, QAccessible::Splitter, splitter->orientation());
    } else if (className == QLatin1String("QStatusBar")) {
        return new TScreenOrderAccessible(static_cast<QWidget*>(object), QAccessible::StatusBar,
                                          Qt::Horizontal);
    } else if (className == QLatin1String("QToolBar")) {
        return new TScreenOrderAccessible(static_cast<QWidget*>(object), QAccessible::ToolBar,
                                          Qt::Horizontal);
    }
    return nullptr;
}

} // namespace

// The function-local static runs the installation once, however often this is called and from
// whatever thread.
void InstallAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

} // namespace tv
