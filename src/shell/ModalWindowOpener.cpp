/*
 * Shows a registered window as an application-modal window and holds the caller in a local event
 * loop until that window is hidden or destroyed. showModal makes the window, places it from twips,
 * and returns true once the wait is over, or false when the registry makes no window.
 */
#include "shell/ModalWindowOpener.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include "core/Program.h"
#include "platform/ShowForm.h"
#include "platform/Twips.h"
#include "windowkit/WindowRegistry.h"

namespace calyx {

namespace {

// Ends the wait once the window is hidden or gone.
class EndOnHide : public QObject {
public:
    explicit EndOnHide(QEventLoop &loop) : loop_(loop) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Hide) loop_.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop &loop_;
};

}  // namespace

bool ModalWindowOpener::showModal(const std::string &name, const TwipsPlace &place) {
    QWidget *window = windows_.make(name, program_);
    if (!window) return false;
    QPointer<QWidget> alive(window);
    window->setWindowModality(Qt::ApplicationModal);
    keepInFrontOf(window, QApplication::activeWindow());  // the window that asked for it
    window->setGeometry(twipsToPixels(place.left), twipsToPixels(place.top), twipsToPixels(place.width),
                        twipsToPixels(place.height));
    QEventLoop loop;
    EndOnHide ender(loop);
    window->installEventFilter(&ender);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->show();
    window->raise();
    window->activateWindow();
    // Handlers run while the window was being shown may already have hidden or deleted it; a wait
    // started then would have nothing left to end it.
    if (alive && alive->isVisible()) loop.exec();
    if (alive) alive->removeEventFilter(&ender);
    return true;
}

}  // namespace calyx
