#include "support/qt_WindowFixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QList>
#include <QPointer>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

#include "core/Constants.h"
#include "core/DataFile.h"
#include "core/Databases.h"
#include "core/DefaultData.h"
#include "core/SpectrumFiles.h"

namespace calyx::test {

namespace {

xcb_atom_t x11Atom(xcb_connection_t *c, const char *name) {
    xcb_intern_atom_reply_t *r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(r);
    return atom;
}

// The root window of the X screen, when a window manager runs there (it names its own window
// on the root in _NET_SUPPORTING_WM_CHECK); 0 when none does.
xcb_window_t rootWithWindowManager(xcb_connection_t *c, xcb_window_t window) {
    xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    const xcb_window_t root = g ? g->root : 0;
    free(g);
    if (!root) return 0;
    xcb_get_property_reply_t *p = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, x11Atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1), nullptr);
    const bool managed = p && p->format == 32 && xcb_get_property_value_length(p) == 4;
    free(p);
    return managed ? root : 0;
}

}  // namespace

void saveScreenForALook(const std::string &where) {
    const QString dir = QString::fromLocal8Bit(qgetenv("CALYX_SHOT_DIR"));
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    QTest::qWait(300);
    QString name = QString::fromStdString(where);
    name.replace(QRegularExpression("[^A-Za-z0-9]+"), "-");
    QGuiApplication::primaryScreen()->grabWindow(0).save(dir + "/" + name.left(80) + ".png");
}

void activateAsAClickDoes(QWidget *w) {
    QWidget *window = w->window();
    auto *x11 = QGuiApplication::platformName() == QLatin1String("xcb")
                    ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                    : nullptr;
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_window_t root = c ? rootWithWindowManager(c, id) : 0;
    if (!root) {
        window->activateWindow();
        return;
    }
    // Sent on the program's own connection, so that the window manager has the program's
    // earlier requests (to show a window, to activate one) before it.
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = id;
    e.type = x11Atom(c, "_NET_ACTIVE_WINDOW");
    e.data.data32[0] = 2;  // on the user's behalf
    e.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&e));
    xcb_flush(c);
}

WindowFixture::WindowFixture(Data data) {
    program.folder = folder.path();
    program.services = ui.services();
    program.services.printer = &printer;
    program.design.DefaultDataPath = folder.file("ZIDE95.DAT");
    if (data == Data::DefaultsOnly) {
        InitConstants(program.constants, program.defaults);
        folder.write("ZIDE95.DAT", formatDefaultData(program.defaults));
        return;
    }
    folder.copyShippedData();
    program.design.DefaultSpectraPath = folder.file("DEFSPEC.DAT");
    int16_t defaults = 1;
    LoadDefaultData(program, defaults);
    EXPECT_EQ(defaults, 0) << "default factors";
    InitConstants(program.constants, program.defaults);
    Integer status = 1;
    LoadOwnerData(program, program.folder, status);
    EXPECT_EQ(status, 0) << "owner file";
    status = 1;
    LoadMaskingSpectra(program, program.folder, status);
    EXPECT_EQ(status, 0) << "masking spectra";
    status = 1;
    LoadDatabases(program, program.folder, status);
    EXPECT_EQ(status, 0) << "material tables";
    status = 1;
    LoadDefaultSpectra(program, status);
    EXPECT_EQ(status, 0) << "default spectra";
}

WindowFixture::~WindowFixture() { deleteWindows(); }

void WindowFixture::deleteWindows(const QWidget *keep) {
    // Windows left open must not outlive the program they work on. They are picked first and
    // deleted after: deleting one also deletes its own top-level children (a calendar popup),
    // which the list of top-level widgets still names.
    QList<QPointer<QWidget>> open;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != keep && !w->parentWidget()) open.append(w);
    for (const QPointer<QWidget> &w : open)
        if (w) {
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            w->hide();
            delete w.data();
        }
}

}  // namespace calyx::test
