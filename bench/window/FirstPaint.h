#pragma once
// Ends the program right after `window` has been painted for the first time:
// the quit is queued behind the paint, so the whole window is drawn and
// flushed before the event loop ends.

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>

class TQuitAfterFirstPaint : public QObject {
public:
    explicit TQuitAfterFirstPaint(QObject* window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        }
        return false;
    }
};
