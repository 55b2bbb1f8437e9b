// Real clicks on the screen, through the window manager: a click on the grey main window hands
// the keyboard back to the window at work, and a click on a window that opened another leaves
// the other one in front of it.

#include <QApplication>
#include <QLineEdit>
#include <QWindow>
#include <gtest/gtest.h>

#include "desktop/DesktopRig.h"
#include "platform/ShowForm.h"

namespace calyx::test {
namespace {

using desktop::waitFor;
using desktop::windowOf;

TEST_F(DesktopTest, AClickOnTheGreyMainWindowHandsTheKeyboardBackToTheWindowAtWork) {
    ProgramOnDesktop f;
    f.main->trigger("PickClient");
    QWidget *client = openWindow("Client");
    ASSERT_NE(client, nullptr);
    ASSERT_TRUE(f.waitUntilAtWork(client));
    ASSERT_FALSE(f.main->isEnabled()) << "the client window disables the main window";
    auto *field = client->findChild<QLineEdit *>("DatClient2");
    ASSERT_NE(field, nullptr);
    // The user clicks into a field and types there.
    ASSERT_TRUE(f.clickOn(field));
    ASSERT_TRUE(waitFor([&] { return field->hasFocus(); }));
    f.x.type("ab");
    ASSERT_TRUE(waitFor([&] { return field->text().endsWith("ab"); }));

    bool mainHadTheKeyboard = false;
    const auto watch = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [&](QWindow *w) {
        if (w == f.main->windowHandle()) mainHadTheKeyboard = true;
    });
    f.x.click(f.uncoveredPointOf(f.main.get(), {client}));
    EXPECT_TRUE(waitFor([&] { return mainHadTheKeyboard; })) << "the click reached the main window";
    QObject::disconnect(watch);
    EXPECT_TRUE(f.waitUntilAtWork(client)) << "the keyboard back in the client window";
    EXPECT_TRUE(f.x.isAbove(windowOf(client), windowOf(f.main.get()))) << "still in front of the main window";
    EXPECT_TRUE(field->hasFocus()) << "in the field the user was in";
    const QString typed = field->text();  // in capitals now that the field was left for a moment
    f.x.type("cd");
    EXPECT_TRUE(waitFor([&] { return field->text() == typed + "cd"; })) << field->text().toStdString();
}

// The window manager keeps a window above the one it stays in front of, whichever way it was
// told; a window that stands on its own goes under its opener when the opener is clicked.
TEST_F(DesktopTest, AClickOnTheOpenerLeavesTheWindowInFrontOfItAbove) {
    enum class How { ShownInFront, ToldOnceShown, StandingAlone, InFrontAgain };
    struct Case {
        const char *what;
        How how;
        bool above;
    } cases[] = {
        {"shown in front of its opener", How::ShownInFront, true},
        {"told to stay in front once shown", How::ToldOnceShown, true},
        {"standing on its own", How::StandingAlone, false},
        {"in front again after standing on its own", How::InFrontAgain, true},
    };
    for (const Case &c : cases) {
        ProgramOnDesktop f;
        QWidget opener(nullptr, Qt::Window);
        ShowFormAt(&opener, 9000, 7000, f.main.get());
        ASSERT_TRUE(f.waitUntilAtWork(&opener)) << c.what;
        QWidget window(nullptr, Qt::Window);
        if (c.how == How::ToldOnceShown) {
            window.resize(200, 150);
            window.show();
            ASSERT_TRUE(f.waitUntilAtWork(&window)) << c.what;
            keepInFrontOf(&window, &opener);
        } else {
            ShowFormAt(&window, 3000, 2000, &opener);
            ASSERT_TRUE(f.waitUntilAtWork(&window)) << c.what;
            if (c.how != How::ShownInFront) standAlone(&window);
            if (c.how == How::InFrontAgain) keepInFrontOf(&window, &opener);
        }
        const xcb_window_t openerId = windowOf(&opener), windowId = windowOf(&window);
        // The program tells the X server on a connection of its own: the click must not overtake it.
        ASSERT_TRUE(waitFor([&] { return (f.x.transientFor(windowId) == openerId) == c.above; })) << c.what;
        ASSERT_TRUE(f.x.isAbove(windowId, openerId)) << c.what;
        // A window of no one's, on top of both, away from the click: the opener goes above it
        // once the window manager has raised it, and with it whatever it raises along.
        QWidget witness(nullptr, Qt::Window);
        witness.setGeometry(20, 20, 160, 100);
        witness.show();
        const xcb_window_t witnessId = windowOf(&witness);
        ASSERT_TRUE(waitFor([&] { return f.x.onScreen(witnessId) && f.x.isAbove(witnessId, openerId); })) << c.what;

        f.x.click(f.uncoveredPointOf(&opener, {&window, &witness}));
        ASSERT_TRUE(waitFor([&] { return f.x.activeWindow() == openerId; })) << c.what << ": the opener clicked";
        ASSERT_TRUE(waitFor([&] { return f.x.isAbove(openerId, witnessId); })) << c.what << ": the opener raised";
        EXPECT_TRUE(waitFor([&] { return f.x.isAbove(windowId, openerId) == c.above; }))
            << c.what << (c.above ? ": not left above its opener" : ": not put under its opener");
        EXPECT_TRUE(f.x.onScreen(windowId)) << c.what;
    }
}

}  // namespace
}  // namespace calyx::test
