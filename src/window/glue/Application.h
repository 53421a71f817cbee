#pragma once
// The application object of the window program.
//
// It makes the program's resources, fonts and icon available, and it is the
// last edge for errors: an exception that leaves an event delivered by Qt is
// caught in notify() and shown in the default error box (HandlerGuard.h), and
// the event loop goes on. The window's own handlers catch at their own edge
// with RunHandler, so that an error ends exactly the handler that raised it.

#include <QApplication>

namespace tv {

class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace tv
