/*
 * Watches and operates the program's windows from outside Qt, through a separate XCB connection to
 * the same X server. The queries read window properties and geometry as the server and window
 * manager report them, while the input functions inject pointer and key events through XTEST. All
 * of them use the connection and root window set up by the constructor, so a test has to pass
 * whyNoDesktop first. Input functions end with sync, which covers the server alone; effects in the
 * program or window manager arrive later and are awaited with waitFor.
 */
#include "desktop/Desktop.h"

#include <xcb/xtest.h>

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace calyx::test::desktop {

namespace {
constexpr int kPatienceMs = 10000;  // a guard against a hang, not a measure of speed
}

// Tests for presence alone, so even an empty value or "0" turns the group on.
bool required() { return qEnvironmentVariableIsSet("CALYX_DESKTOP_TESTS"); }

// Returns an empty string when the tests can run, otherwise the reason they cannot. The order
// matters: the connection must be known to work before the window manager is looked for through
// it.
std::string whyNoDesktop() {
    if (!required())
        return "the desktop group runs on its own X server with a window manager: scripts/desktop.sh ctest -L desktop";
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return "the desktop group needs QT_QPA_PLATFORM=xcb and a DISPLAY";
    Desktop d;
    if (!d.connected()) return "cannot connect to the X server of DISPLAY=" + qEnvironmentVariable("DISPLAY").toStdString();
    // The window manager may still be starting, so it is polled for instead of being checked once.
    if (!waitFor([&] { return d.windowManagerRunning(); }))
        return "no window manager took the display " + qEnvironmentVariable("DISPLAY").toStdString();
    return {};
}

// qWaitFor keeps processing Qt events between checks, so widgets in this process can still react
// while a test waits. It returns false when the time runs out.
bool waitFor(const std::function<bool()> &done) { return QTest::qWaitFor(done, kPatienceMs); }

// Goes to the top-level widget first, since that is the window the window manager knows. Calling
// winId creates the native window if there is none yet.
xcb_window_t windowOf(QWidget *w) { return static_cast<xcb_window_t>(w->window()->winId()); }

Desktop::Desktop() {
    int screen = 0;
    c_ = xcb_connect(nullptr, &screen);
    // xcb_connect returns an object even on failure, and that object must still be disconnected.
    // The null pointer left afterwards keeps the destructor from doing it twice.
    if (xcb_connection_has_error(c_)) {
        xcb_disconnect(c_);
        c_ = nullptr;
        return;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
    // Walks to the screen named by DISPLAY; its root is the origin for coordinates and the holder
    // of the window manager's properties.
    for (int i = 0; i < screen && it.rem; ++i) xcb_screen_next(&it);
    root_ = it.data->root;
}

Desktop::~Desktop() {
    if (c_) xcb_disconnect(c_);
}

xcb_atom_t Desktop::atom(const char *name) {
    // The 0 asks the server to create the atom if it is unknown, so NONE comes back only when the
    // request fails. XCB replies are allocated with malloc and are released with free here and
    // below.
    xcb_intern_atom_reply_t *r =
        xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(r);
    return a;
}

// An unset property, a different type, a format other than 32 bits and a failed request all give
// an empty list, which callers read as "not set". At most 4096 values are fetched.
std::vector<uint32_t> Desktop::property(xcb_window_t w, xcb_atom_t name, xcb_atom_t type) {
    std::vector<uint32_t> values;
    xcb_get_property_reply_t *r =
        xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, name, type, 0, 4096), nullptr);
    if (r && r->format == 32) {
        const auto *v = static_cast<const uint32_t *>(xcb_get_property_value(r));
        // The length is in bytes, hence the division by 4.
        values.assign(v, v + xcb_get_property_value_length(r) / 4);
    }
    free(r);
    return values;
}

bool Desktop::windowManagerRunning() {
    const xcb_atom_t check = atom("_NET_SUPPORTING_WM_CHECK");
    const std::vector<uint32_t> fromRoot = property(root_, check, XCB_ATOM_WINDOW);
    if (fromRoot.size() != 1) return false;
    // The window named by the root must name itself too. A property left on the root by a window
    // manager that has ended would fail this second step.
    const std::vector<uint32_t> fromItself = property(fromRoot[0], check, XCB_ATOM_WINDOW);
    return fromItself.size() == 1 && fromItself[0] == fromRoot[0];
}

xcb_window_t Desktop::activeWindow() {
    const std::vector<uint32_t> v = property(root_, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    return v.empty() ? 0 : v[0];
}

WmState Desktop::wmState(xcb_window_t w) {
    const xcb_atom_t wmStateAtom = atom("WM_STATE");
    // WM_STATE serves as both the name and the type of this property.
    const std::vector<uint32_t> v = property(w, wmStateAtom, wmStateAtom);
    if (v.empty()) return WmState::None;
    switch (v[0]) {
    case 0: return WmState::Withdrawn;
    case 1: return WmState::Normal;
    case 3: return WmState::Iconic;
    default: return WmState::None;
    }
}

bool Desktop::viewable(xcb_window_t w) {
    xcb_get_window_attributes_reply_t *r =
        xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr);
    // Viewable means that the window and all its ancestors are mapped, so a window inside an
    // unmapped frame does not count.
    const bool on = r && r->map_state == XCB_MAP_STATE_VIEWABLE;
    free(r);
    return on;
}

bool Desktop::hidden(xcb_window_t w) {
    const std::vector<uint32_t> states = property(w, atom("_NET_WM_STATE"), XCB_ATOM_ATOM);
    return std::find(states.begin(), states.end(), atom("_NET_WM_STATE_HIDDEN")) != states.end();
}

xcb_window_t Desktop::transientFor(xcb_window_t w) {
    const std::vector<uint32_t> v = property(w, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW);
    return v.empty() ? 0 : v[0];
}

uint32_t Desktop::processOf(xcb_window_t w) {
    const std::vector<uint32_t> v = property(w, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL);
    return v.empty() ? 0 : v[0];
}

std::vector<xcb_window_t> Desktop::stacking() {
    const std::vector<uint32_t> v = property(root_, atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW);
    return {v.begin(), v.end()};
}

// The stacking list runs from bottom to top, so a later position is higher. A window missing from
// the list makes the answer false, whichever of the two it is.
bool Desktop::isAbove(xcb_window_t upper, xcb_window_t lower) {
    const std::vector<xcb_window_t> order = stacking();
    const auto u = std::find(order.begin(), order.end(), upper);
    const auto l = std::find(order.begin(), order.end(), lower);
    return u != order.end() && l != order.end() && u > l;
}

// A managed window's own position is relative to its frame, so its corner is translated to the
// root. The result leaves out the frame, and is a null rectangle if either request fails.
QRect Desktop::onScreenRect(QWidget *w) {
    const xcb_window_t id = windowOf(w);
    xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, id), nullptr);
    xcb_translate_coordinates_reply_t *t =
        xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, id, root_, 0, 0), nullptr);
    QRect r;
    if (g && t) r = QRect(t->dst_x, t->dst_y, g->width, g->height);
    free(g);
    free(t);
    return r;
}

void Desktop::closeByWindowManager(xcb_window_t w) {
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = w;
    e.type = atom("_NET_CLOSE_WINDOW");
    e.data.data32[0] = XCB_CURRENT_TIME;
    e.data.data32[1] = 2;  // the request comes from a pager, on the user's behalf
    // The message goes to the root with the substructure masks, which is how it reaches the window
    // manager. That then closes the window in its usual way, so the program gets a normal close
    // request.
    xcb_send_event(c_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&e));
    sync();
}

void Desktop::moveTo(QPoint screen) {
    xcb_test_fake_input(c_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, static_cast<int16_t>(screen.x()),
                        static_cast<int16_t>(screen.y()), 0);
    sync();
}

void Desktop::click(QPoint screen) {
    // The pointer has to arrive first, because button events happen wherever the pointer is.
    xcb_test_fake_input(c_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, static_cast<int16_t>(screen.x()),
                        static_cast<int16_t>(screen.y()), 0);
    xcb_test_fake_input(c_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(c_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    sync();
}

void Desktop::clickCloseBox(xcb_window_t w) {
    // _NET_FRAME_EXTENTS: left, right, top and bottom of the frame around the window.
    const std::vector<uint32_t> frame = property(w, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr);
    xcb_translate_coordinates_reply_t *t =
        xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, w, root_, 0, 0), nullptr);
    // Without a frame or a geometry reply there is no click at all, so the caller sees a window
    // that stays open.
    if (frame.size() == 4 && g && t) {
        const int titleBar = static_cast<int>(frame[2]);
        const int frameRight = t->dst_x + g->width + static_cast<int>(frame[1]);
        // Takes the close box as a square at the right end of the title bar. For a window at 100,
        // 50, 300 wide, with a right border of 4 and a top of 24, the frame ends at 404 and the
        // click lands at 391, 38.
        click(QPoint(frameRight - titleBar / 2 - 1, t->dst_y - titleBar / 2));
    }
    free(g);
    free(t);
}

// Looks only at the first symbol of each key, the one it gives without Shift. Returns 0 if no key
// has it, which cannot be mistaken for a key since X keycodes start at 8.
xcb_keycode_t Desktop::keycodeOf(xcb_keysym_t keysym) {
    const xcb_setup_t *setup = xcb_get_setup(c_);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t *r = xcb_get_keyboard_mapping_reply(
        c_, xcb_get_keyboard_mapping(c_, setup->min_keycode, static_cast<uint8_t>(count)), nullptr);
    xcb_keycode_t found = 0;
    if (r) {
        const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(r);
        for (int k = 0; k < count && !found; ++k)
            if (syms[k * r->keysyms_per_keycode] == keysym) found = static_cast<xcb_keycode_t>(setup->min_keycode + k);
    }
    free(r);
    return found;
}

void Desktop::type(const std::string &text) {
    for (char ch : text) {
        // Latin-1 keysyms are the letters and digits themselves.
        const xcb_keycode_t key = keycodeOf(static_cast<xcb_keysym_t>(static_cast<unsigned char>(ch)));
        // Each character is pressed and released before the next, so repeated letters count as
        // separate strokes.
        xcb_test_fake_input(c_, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(c_, XCB_KEY_RELEASE, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }
    sync();
}

void Desktop::press(uint32_t keysym, bool shift) {
    constexpr xcb_keysym_t kShiftL = 0xffe1;
    const xcb_keycode_t key = keycodeOf(keysym);
    const xcb_keycode_t shiftKey = shift ? keycodeOf(kShiftL) : 0;
    // Shift goes down before the key and up after it, so the key is read as shifted and no
    // modifier stays held for later input.
    if (shiftKey) xcb_test_fake_input(c_, XCB_KEY_PRESS, shiftKey, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(c_, XCB_KEY_PRESS, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(c_, XCB_KEY_RELEASE, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    if (shiftKey) xcb_test_fake_input(c_, XCB_KEY_RELEASE, shiftKey, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    sync();
}

// Reads from the root, so the picture holds what is on the screen there, including frames and
// overlapping windows. A failed request or another pixel layout gives a null image.
QImage Desktop::image(const QRect &screen) {
    QImage picture;
    xcb_get_image_reply_t *r = xcb_get_image_reply(
        c_,
        xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<int16_t>(screen.x()),
                      static_cast<int16_t>(screen.y()), static_cast<uint16_t>(screen.width()),
                      static_cast<uint16_t>(screen.height()), ~0u),
        nullptr);
    if (!r) return picture;
    // Pixels of 32 bits, blue first, as a 24-bit screen keeps them (Xvfb's among them).
    const bool blueFirst = xcb_get_setup(c_)->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    // The exact length rules out padded rows or other pixel sizes, for which the row offsets below
    // would be wrong.
    if (blueFirst && r->depth == 24 && xcb_get_image_data_length(r) == screen.width() * screen.height() * 4) {
        picture = QImage(screen.size(), QImage::Format_RGB32);
        const uint8_t *data = xcb_get_image_data(r);
        for (int y = 0; y < screen.height(); ++y)
            std::memcpy(picture.scanLine(y), data + static_cast<std::size_t>(y) * screen.width() * 4,
                        static_cast<std::size_t>(screen.width()) * 4);
    }
    free(r);
    return picture;
}

// The server handles a connection's requests in order, so this reply proves that all earlier ones
// were processed. Waiting for it also flushes whatever was still in the output buffer.
void Desktop::sync() { free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

}  // namespace calyx::test::desktop
