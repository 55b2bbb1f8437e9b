#include "windowkit/CloseAfterRun.h"

#include <QCloseEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace calyx {

void CloseAfterRun::putOff(QCloseEvent *event) {
    event->ignore();
    if (!pending()) window_->setProperty(kCloseAfterRun, true);
}

bool CloseAfterRun::pending() const { return closeIsPutOff(window_); }

void CloseAfterRun::runEnded() {
    if (!pending()) return;
    const QPointer<QWidget> window = window_;
    window->close();
    if (window) window->setProperty(kCloseAfterRun, false);
}

bool closeIsPutOff(const QWidget *window) { return window && window->property(kCloseAfterRun).toBool(); }

}  // namespace calyx
