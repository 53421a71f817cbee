#pragma once
// A web address drawn as a link: blue, underlined, a hand pointer. A click,
// or Enter or Space while it has the focus, opens the address in the user's
// browser. It takes the focus by Tab and by click, and assistive technology
// sees a link with one action, "Press", that opens it. When no browser can
// be started, an information box says so and shows the address.

#include <QLabel>

class QAccessibleInterface;

namespace tv {

class TLinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit TLinkLabel(QWidget* parent = nullptr);

    // Shows `address` as the link's text. Use this rather than setText: Qt
    // gives a label that takes the focus a whole text document of its own
    // when its text is set, which a one-line link never needs and which
    // costs as much as building the rest of the about box.
    void SetAddress(const QString& address);

    // Opens the address; tells the user when no browser could be started.
    void Open();

protected:
    // The label is polished (by the main window's first showing, before the
    // box is ever shown) without the focus for the same reason.
    bool event(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// What assistive technology sees of `link`: a link, named by its text when
// it has no name of its own, with the action "Press", which opens it.
QAccessibleInterface* NewLinkAccessible(TLinkLabel* link);

} // namespace tv
