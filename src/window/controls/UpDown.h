#pragma once
// The up-down control: two small arrow buttons, one above the other, that step
// a whole number and write it into the text of a buddy combo box. Qt has no
// such control of its own.
//
// A step moves the position by one within the range set by SetRange() and
// never wraps around. It starts from the whole number in the buddy's text when the text
// holds one within the range (blanks around it allowed, no separators), and
// otherwise from the last position. The new position goes into the buddy as a
// plain whole number, "-120", never "1,000", so the buddy reports it through
// its own change signal exactly as if it had been typed; an unchanged text
// reports nothing.
//
//     position 1, buddy "1",     Step(+1)  ->  buddy "2"
//     position 2, buddy "abc",   Step(+1)  ->  buddy "3"
//     buddy "32000",             Step(+1)  ->  buddy "32000" (nothing reported)
//
// A button steps once when pressed and repeats while it is held down. With a
// buddy, the Up and Down keys in the buddy step too (instead of moving through
// its drop-down entries). The control takes no keyboard focus of its own.

#include <QBasicTimer>
#include <QWidget>

class QComboBox;

class QAccessibleInterface;

namespace tv {

class TUpDown : public QWidget {
    Q_OBJECT

public:
    explicit TUpDown(QWidget* parent = nullptr);

    void SetBuddy(QComboBox* buddy);
    // Sets the range and clamps the position into it.
    void SetRange(int min, int max);
    void SetPosition(int position);
    int Position() const { return position_; }
    // The range, as assistive technology reads it.
    int Min() const { return min_; }
    int Max() const { return max_; }

    // One step up (+1) or down (-1), as a click on an arrow does.
    void Step(int direction);
    // Where the next step starts: the buddy's whole number when it holds one
    // within the range, otherwise the position. Assistive technology reads
    // it as the control's value.
    int StartPosition() const;

    // The two arrow buttons, in the control's coordinates.
    QRect UpRect() const;
    QRect DownRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int ButtonAt(const QPoint& point) const;
    void DrawButton(QPainter& painter, const QRect& rect, int button) const;

    QComboBox* buddy_ = nullptr;
    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int pressed_ = 0; // +1 up, -1 down, 0 none
    int hot_ = 0;
    QBasicTimer repeat_;
};

// What assistive technology sees of `upDown`: a spin button whose value is
// the number a step starts from, within the range, with the actions
// "Increase" and "Decrease", one step each.
QAccessibleInterface* NewUpDownAccessible(TUpDown* upDown);

} // namespace tv
