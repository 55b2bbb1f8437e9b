#include "windowkit/ActivationWatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace calyx {

namespace {
// A Calyx window: a top-level window of its own, not a dialog (message boxes, input boxes and
// file dialogs are dialogs), a popup or a tool tip.
bool isCalyxWindow(const QObject *object) {
    const auto *w = qobject_cast<const QWidget *>(object);
    return w && w->isWindow() && w->windowType() == Qt::Window;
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
    } else if (event->type() == QEvent::WindowActivate && isCalyxWindow(watched) && window_->isVisible()) {
        otherWindowWasActive_ = true;
    }
    return false;
}

}  // namespace calyx
