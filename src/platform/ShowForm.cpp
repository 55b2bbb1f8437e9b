#include "platform/ShowForm.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

#include "platform/Twips.h"

namespace calyx {

namespace {
// Marks the window ShowFormAt is showing; a property of the window itself, so that nothing
// outlives it.
constexpr const char *kBeingShown = "calyxBeingShown";

// The program's leader window named in a window's WM_CLIENT_LEADER (0 when there is none).
xcb_window_t x11ClientLeader(xcb_connection_t *connection, xcb_window_t window) {
    static const char name[] = "WM_CLIENT_LEADER";
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr);
    if (!atom) return 0;
    const xcb_atom_t leaderAtom = atom->atom;
    free(atom);
    if (leaderAtom == XCB_ATOM_NONE) return 0;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, leaderAtom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t leader = 0;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == sizeof leader)
        std::memcpy(&leader, xcb_get_property_value(reply), sizeof leader);
    free(reply);
    return leader;
}

// Qt tells the X11 window manager which window a window stays in front of (WM_TRANSIENT_FOR)
// only when it shows the window. For a window already shown, this tells it now, as Qt would:
// the transient parent, or for a window of the dialog type without one the program's leader
// window, else nothing. Away from X11, or before the window is shown, there is nothing to do.
void tellWindowManagerWhatItStaysInFrontOf(QWidget *window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window->isVisible() || !window->windowHandle())
        return;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection) return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_window_t inFrontOf = 0;
    if (QWindow *parent = window->windowHandle()->transientParent())
        inFrontOf = static_cast<xcb_window_t>(parent->winId());
    else if (window->windowType() == Qt::Dialog)
        inFrontOf = x11ClientLeader(connection, id);
    if (inFrontOf)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                            &inFrontOf);
    else
        xcb_delete_property(connection, id, XCB_ATOM_WM_TRANSIENT_FOR);
    xcb_flush(connection);
}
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
    if (handle && parent && handle->transientParent() != parent) {
        handle->setTransientParent(parent);
        tellWindowManagerWhatItStaysInFrontOf(window);
    }
}

std::vector<QWidget *> windowsInFrontOf(QWidget *opener) {
    std::vector<QWidget *> found;
    if (!opener || !opener->window()->windowHandle()) return found;
    const QWindow *parent = opener->window()->windowHandle();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowHandle() && w->windowHandle()->transientParent() == parent) found.push_back(w);
    return found;
}

void standAlone(QWidget *window) {
    if (!window) return;
    window = window->window();
    QWindow *handle = window->windowHandle();
    if (!handle || !handle->transientParent()) return;
    handle->setTransientParent(nullptr);
    tellWindowManagerWhatItStaysInFrontOf(window);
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
