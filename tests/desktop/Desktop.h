#pragma once
// The X server and its window manager as the user and a pager see them: which window has the
// keyboard, which are on screen or minimised, their stacking order, the window manager's close
// command, and real pointer clicks and key presses sent through the XTEST extension, so that
// they pass the window manager as a user's do. The group runs on a private X server with a
// window manager that scripts/desktop.sh starts; elsewhere its tests are skipped.

#include <xcb/xcb.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace calyx::test::desktop {

// Whether this run has to have the desktop (scripts/desktop.sh says so), and a sentence for
// when it cannot be had; empty when the desktop is there.
bool required();
std::string whyNoDesktop();

// Waits, handling the program's events, until done() holds or about ten seconds have passed;
// true when it holds. The time is only a guard against a hang.
bool waitFor(const std::function<bool()> &done);

// The X window of a top-level widget (made now if it is not yet).
xcb_window_t windowOf(QWidget *w);

// ICCCM's WM_STATE of a window, which the window manager keeps.
enum class WmState { None, Withdrawn, Normal, Iconic };

class Desktop {
public:
    Desktop();  // a connection of its own to $DISPLAY
    ~Desktop();
    Desktop(const Desktop &) = delete;
    Desktop &operator=(const Desktop &) = delete;

    bool connected() const { return c_ != nullptr; }
    // An EWMH window manager runs: the window the root names in _NET_SUPPORTING_WM_CHECK
    // names itself there too.
    bool windowManagerRunning();

    xcb_window_t activeWindow();                 // _NET_ACTIVE_WINDOW, 0 for none
    WmState wmState(xcb_window_t w);
    bool viewable(xcb_window_t w);               // mapped, with every ancestor mapped
    bool hidden(xcb_window_t w);                 // _NET_WM_STATE_HIDDEN
    xcb_window_t transientFor(xcb_window_t w);   // WM_TRANSIENT_FOR, 0 for none
    uint32_t processOf(xcb_window_t w);          // _NET_WM_PID, the client's process; 0 for none
    bool onScreen(xcb_window_t w) { return wmState(w) == WmState::Normal && viewable(w) && !hidden(w); }
    std::vector<xcb_window_t> stacking();        // the managed windows, bottom to top
    bool isAbove(xcb_window_t upper, xcb_window_t lower);
    // A widget's rectangle in screen coordinates, as the X server places it.
    QRect onScreenRect(QWidget *w);

    // The window manager's close command for a window, sent as a pager sends it
    // (_NET_CLOSE_WINDOW); the window manager then asks the window to close.
    void closeByWindowManager(xcb_window_t w);
    // A click of the left button at a point of the screen.
    void click(QPoint screen);
    // A click on the close button of a window's frame, at the right end of its title bar where
    // the window manager's own layout puts it (a square as high as the title bar), as a user
    // closes a window.
    void clickCloseBox(xcb_window_t w);
    // The pointer moved to a point of the screen.
    void moveTo(QPoint screen);
    // Key presses for lower-case letters and digits, to whichever window has the keyboard.
    void type(const std::string &text);
    // A key pressed and released (by its X keysym: 0xff09 Tab, 0x20 space), Shift held down
    // with it when asked, to whichever window has the keyboard.
    void press(uint32_t keysym, bool shift = false);

    // What the screen shows in a rectangle of it, as the X server has it; a null image where
    // the screen keeps its pixels otherwise than a 24-bit screen does (Xvfb's among them).
    QImage image(const QRect &screen);

    // The X server's atom of a name (the same for every client of the server).
    xcb_atom_t atom(const char *name);

private:
    std::vector<uint32_t> property(xcb_window_t w, xcb_atom_t name, xcb_atom_t type);
    xcb_keycode_t keycodeOf(xcb_keysym_t keysym);
    void sync();

    xcb_connection_t *c_ = nullptr;
    xcb_window_t root_ = 0;
};

}  // namespace calyx::test::desktop
