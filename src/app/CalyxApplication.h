#pragma once
// The program's application object. An exception that escapes a window's handler would end
// the program and lose the open design; it stops here instead: the handler is cut short, the
// failure is shown as a "Program Error" with its description, and the program goes on. A
// close whose handler failed is refused, so the window stays open. Without the messages seam
// (before start-up sets it) the failure is written to standard error.
// Qt's event delivery, which the exception crosses on its way here, is built without exception
// support: what it made on the way (the copies of a mouse event, about 1 KB) is never freed.
// Only a handler that fails costs that; catching nearer would take a catch around each handler
// of every window.
// A close request that reaches a window while its own close is being handled (its question up
// in front of it) is refused there. Qt would take it for done: the window's native window goes
// from the screen while its close handler still runs, whatever its question's answer, and with
// the main window the program's last window has gone, so Qt quits, closing every window on its
// own terms. The window's close, still under way, decides alone.

#include <QPointer>
#include <exception>
#include <string>
#include <vector>

#include "windowkit/WindowKit.h"

namespace calyx {

class Messages;

// The description shown for an exception that escaped a handler: a fault's own, "Out of
// memory" for memory that ran out, else the exception's text.
std::string escapedDescription(const std::exception_ptr &e);

class CalyxApplication : public WindowKitApplication {
public:
    CalyxApplication(int &argc, char **argv);

    // The seam the message goes through; standard error while there is none.
    void setMessages(Messages *messages) { messages_ = messages; }

    bool notify(QObject *receiver, QEvent *event) override;

private:
    bool deliver(QObject *receiver, QEvent *event);

    Messages *messages_ = nullptr;
    // The windows whose close request is being handled, the latest last.
    std::vector<QPointer<QObject>> closing_;
};

}  // namespace calyx
