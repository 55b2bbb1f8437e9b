#pragma once
// One program for driving windows offscreen: a temporary program folder, a Program over it
// with scripted messages and file choices, a fake clock, a recording printer and a recording
// main-window port, and an empty registry for the folder under test to fill. When the test
// ends, every window still open is deleted before the program goes.
//
//     struct OfficeFixture : test::WindowFixture { ... };
//     TEST(OfficeWindow, ...) {
//         test::WindowFixture f;
//         auto *w = f.showWindow<Office>(11700, 8000);
//         ...
//         EXPECT_FALSE(f.ui.mainWindow.enabled);
//     }

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>

#include "core/Program.h"
#include "platform/ShowForm.h"
#include "support/FakeUi.h"
#include "support/TempFolder.h"
#include "support/qt_RecordingPrinter.h"
#include "windowkit/WindowRegistry.h"

namespace calyx::test {

// The visible top-level window of a name, or null.
template <typename T = QWidget>
T *openWindow(const char *name) {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible()) return qobject_cast<T *>(w);
    return nullptr;
}

// Waits (up to five seconds) until w is the application's active window. QTest's own wait
// counts a window as active as soon as the window it stays in front of (its transient parent)
// is, before it has been activated itself.
inline bool waitUntilActive(QWidget *w) {
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w->window(); }, 5000);
}

// Activates w's window as the window manager does when the user clicks it, or as a window in
// front of it goes. Offscreen there is no window manager, and the program's own request stands
// in for it. On X11 the request goes through the window manager, which handles it after what it
// still has to do (a window just shown takes the keyboard, one just gone hands it on): Qt's own
// request hands the keyboard straight to a window that the one with the keyboard stays in front
// of, stamped with the time of the last event the program saw, and the X server ignores it once
// the window manager has moved the keyboard since.
void activateAsAClickDoes(QWidget *w);

// With CALYX_SHOT_DIR set (a run on a real screen under a window manager), saves the whole
// screen there under a name made from `where`, for a look by eye; otherwise does nothing.
void saveScreenForALook(const std::string &where);

struct WindowFixture {
    // What the program folder holds: the shipped data set, loaded as start-up loads it (the
    // default), or only default factors written from their initial values (no tables,
    // spectra or owner file).
    enum class Data { Shipped, DefaultsOnly };

    explicit WindowFixture(Data data = Data::Shipped);
    virtual ~WindowFixture();
    WindowFixture(const WindowFixture &) = delete;
    WindowFixture &operator=(const WindowFixture &) = delete;

    // A window of a class made as the registry makes it (deletes itself on close), shown at
    // a size in twips like a menu command shows it, and exposed.
    template <typename W>
    W *showWindow(int widthTwips, int heightTwips) {
        auto *w = new W(program);
        w->setAttribute(Qt::WA_DeleteOnClose);
        ShowFormAt(w, static_cast<int16_t>(widthTwips), static_cast<int16_t>(heightTwips));
        (void)QTest::qWaitForWindowExposed(w);
        return w;
    }

    // The window the registry makes by name (register the folder's windows first), shown at a
    // size in twips like a menu command shows it, and exposed. Null, and a failed expectation,
    // when the registry has no window of that name.
    template <typename W = QWidget>
    W *openRegistered(const char *name, int widthTwips, int heightTwips) {
        QWidget *w = windows.make(name, program);
        EXPECT_NE(w, nullptr) << name;
        if (!w) return nullptr;
        ShowFormAt(w, static_cast<int16_t>(widthTwips), static_cast<int16_t>(heightTwips));
        (void)QTest::qWaitForWindowExposed(w);
        return qobject_cast<W *>(w);
    }

    // A control of a window by its objectName; null, and a failed expectation, when there is none.
    template <typename T = QWidget>
    static T *child(QWidget *w, const QString &name) {
        T *c = w->findChild<T *>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }

    // Deletes every top-level window without a parent except keep (a real main window a test
    // holds), whether it is visible or not.
    static void deleteWindows(const QWidget *keep = nullptr);

    TempFolder folder;
    Program program;
    TestServices ui;  // ui.messages, ui.files, ui.clock, ui.mainWindow, ui.documents
    RecordingPrinter printer;
    WindowRegistry windows;
};

}  // namespace calyx::test
