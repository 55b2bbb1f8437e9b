#include "windowkit/ActivationWatch.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QWidget>

namespace calyx {

namespace {
// A Calyx window the user could work in: a top-level window of its own, shown and enabled. Not
// a QDialog (message boxes, input boxes and file dialogs are), a popup or a tool tip,
// nor the main window while a design window keeps it disabled: the window manager activates
// that for a moment when a message box closes.
bool isWorkableCalyxWindow(const QObject *object) {
    const auto *w = qobject_cast<const QWidget *>(object);
    if (!w || !w->isWindow() || qobject_cast<const QDialog *>(w)) return false;
    // A window shown in front of its opener has the dialog type (see platform/ShowForm.h).
    const Qt::WindowType type = w->windowType();
    return (type == Qt::Window || type == Qt::Dialog) && w->isVisible() && w->isEnabled();
}
}  // namespace

ActivationWatch::ActivationWatch(QWidget *window, std::function<void()> activate)
    : QObject(window), window_(window), activate_(std::move(activate)) {
    // The application's filter sees every window become active, not only this one.
    QCoreApplication::instance()->installEventFilter(this);
}

bool ActivationWatch::eventFilter(QObject *watched, QEvent *event) {
    if (watched == window_) {
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            otherWindowWasActive_ = false;
            activate_();
        } else if (event->type() == QEvent::WindowActivate && otherWindowWasActive_) {
            otherWindowWasActive_ = false;
            activate_();
        }
    } else if (event->type() == QEvent::WindowActivate && isWorkableCalyxWindow(watched) && window_->isVisible()) {
        otherWindowWasActive_ = true;
    }
    return false;
}

}  // namespace calyx
