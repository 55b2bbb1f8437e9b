/*
 * Keeps a window's waiting close request and its count of running handlers as properties on the
 * window itself, so that other code can ask about them knowing only the widget.
 */
#include "windowkit/CloseAfterRun.h"

#include <QCloseEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace calyx {

void CloseAfterRun::putOff(QCloseEvent *event) {
    event->ignore();
    if (!pending()) window_->setProperty(kCloseAfterRun, true);
}

bool CloseAfterRun::pending() const { return closeIsPutOff(window_); }

void CloseAfterRun::runEnded() {
    if (!pending()) return;
    // Closing may delete the window; the QPointer then turns null and the mark is left alone.
    const QPointer<QWidget> window = window_;
    window->close();
    if (window) window->setProperty(kCloseAfterRun, false);
}

bool closeIsPutOff(const QWidget *window) { return window && window->property(kCloseAfterRun).toBool(); }

RunUnderway::RunUnderway(QWidget *window) : window_(window) {
    // Nested runs count 1, 2, then back to 1 and 0.
    if (window_) window_->setProperty(kRunUnderway, window_->property(kRunUnderway).toInt() + 1);
}

RunUnderway::~RunUnderway() {
    if (window_) window_->setProperty(kRunUnderway, std::max(0, window_->property(kRunUnderway).toInt() - 1));
}

bool runUnderway(const QWidget *window) { return window && window->property(kRunUnderway).toInt() > 0; }

}  // namespace calyx
