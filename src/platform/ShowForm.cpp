#include "platform/ShowForm.h"

#include <QApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include "platform/Twips.h"

namespace calyx {

namespace {
// Marks the window ShowFormAt is showing; a property of the window itself, so that nothing
// outlives it.
constexpr const char *kBeingShown = "calyxBeingShown";
}  // namespace

void keepInFrontOf(QWidget *window, QWidget *opener) {
    if (!window || !opener) return;
    window = window->window();
    opener = opener->window();
    if (window == opener) return;
    // X11 window managers keep a window above the one named in its WM_TRANSIENT_FOR, and Qt
    // names the transient parent there only for a window of the dialog type: a Calyx window
    // becomes one (still a top-level window with its own frame, not a QDialog). Its native
    // window is made now (it would be at the first show) so that the transient parent is
    // known before the window is mapped.
    if (window->windowType() == Qt::Window && !window->testAttribute(Qt::WA_WState_Created))
        window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    window->winId();
    opener->winId();
    QWindow *handle = window->windowHandle();
    QWindow *parent = opener->windowHandle();
    if (handle && parent && handle->transientParent() != parent) handle->setTransientParent(parent);
}

QWidget *windowBeingShown() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->property(kBeingShown).toBool()) return w;
    return nullptr;
}

void ShowFormAt(QWidget *window, int16_t width, int16_t height, QWidget *opener) {
    if (!window) return;
    if (!opener) opener = QApplication::activeWindow();
    keepInFrontOf(window, opener);
    window->resize(twipsToPixels(width), twipsToPixels(height));
    // Read back what the toolkit made of the size, then centre; a window larger than the
    // screen gets a negative corner and is shown all the same.
    const QSize size = window->size();
    QRect screen(0, 0, 1024, 768);
    if (auto *s = QGuiApplication::primaryScreen()) screen = s->geometry();
    window->move(screen.x() + (screen.width() - size.width()) / 2,
                 screen.y() + (screen.height() - size.height()) / 2);
    window->setProperty(kBeingShown, true);
    window->show();
    // The window may have closed itself while it was shown (deleted later, still here).
    window->setProperty(kBeingShown, QVariant());
    window->raise();
    window->activateWindow();
}

}  // namespace calyx
