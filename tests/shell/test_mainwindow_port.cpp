// The shell's windows speak to the main window through its port only, and the main window
// opens registered windows by name for any window that asks.

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "platform/ShowForm.h"
#include "platform/Twips.h"
#include "shell/Client.h"
#include "shell/CopyFile.h"
#include "shell/GetFile.h"
#include "shell/OwnerData.h"
#include "shell/Review.h"
#include "windowkit/ActivationWatch.h"

using namespace calyx;

TEST(MainWindowPortUse, DesignWindowsDisableTheMainWindowWhileOpenAndEnableItOnClosing) {
    struct Case {
        const char *window;
        std::function<QWidget *(test::WindowFixture &)> open;
    } cases[] = {
        {"Client", [](test::WindowFixture &f) { return f.showWindow<Client>(6400, 5900); }},
        {"OwnerData", [](test::WindowFixture &f) { return f.showWindow<OwnerData>(6000, 3600); }},
        {"CopyFile", [](test::WindowFixture &f) { return f.showWindow<CopyFile>(6200, 5300); }},
        {"Review", [](test::WindowFixture &f) { return f.showWindow<Review>(7380, 7265); }},
    };
    for (const auto &c : cases) {
        test::WindowFixture f;  // a recording port and no main window to find by name
        QWidget *w = c.open(f);
        EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false})) << c.window;
        EXPECT_TRUE(w->close()) << c.window;
        EXPECT_EQ(f.ui.mainWindow.enabledCalls, (std::vector<bool>{false, true})) << c.window;
    }
}

TEST(MainWindowPortUse, TheFileChooserRefreshesTheMainWindowThroughThePort) {
    test::WindowFixture f(test::WindowFixture::Data::DefaultsOnly);
    test::writeDesign(f.folder.file("ALPHA.DSG"), test::clientDesign("ALPHA CORP", "FIRST FLOOR"));
    f.program.design.GetFileMode = 0;
    f.program.design.GetFileForDesign = -1;
    auto *w = f.showWindow<GetFile>(5430, 4725);
    w->FileBoxOffice_Click("ALPHA.DSG");
    w->CmdDone_Click();
    EXPECT_EQ(f.program.design.ClientInfo(1), "ALPHA CORP");
    const std::vector<std::pair<std::string, bool>> saveItems{{"PickSaveFile", true}, {"PickSaveAs", true}};
    EXPECT_EQ(f.ui.mainWindow.menuItems, saveItems);
    EXPECT_EQ(f.ui.mainWindow.captionUpdates, 1);
    EXPECT_EQ(f.ui.mainWindow.gotFocus, 1);
}

TEST(MainMenuPort, OpensARegisteredWindowByNameAsItsCommandDoes) {
    struct Case {
        const char *window;
        bool opens;
        int width, height;       // twips, when it opens
        const char *message;     // when it does not
        int nicMode, testSourceMode;
    } cases[] = {
        {"Review", true, 7380, 7265, "", 9, 9},
        {"GetFile", true, 5430, 4725, "", 9, 9},  // no command opens it: its registered size
        {"TuneAvg", false, 0, 0, "The Office Test Source window is not available yet in this version of Calyx.", 0, -1},
        {"Nowhere", false, 0, 0, "The Nowhere window is not available yet in this version of Calyx.", 9, 9},
    };
    for (const auto &c : cases) {
        test::ShellFixture f;
        f.program.design.NICMode = f.program.design.TestSourceMode = 9;
        f.ui.messages.shown.clear();
        MainWindowPort *port = f.program.services.mainWindow;
        ASSERT_EQ(port, f.main.get()) << "the main window is the port while it exists";
        EXPECT_EQ(port->openWindow(c.window), c.opens) << c.window;
        EXPECT_EQ(f.program.design.NICMode, c.nicMode) << c.window;
        EXPECT_EQ(f.program.design.TestSourceMode, c.testSourceMode) << c.window;
        QWidget *w = test::openWindow(c.window);
        if (c.opens) {
            ASSERT_NE(w, nullptr) << c.window;
            EXPECT_EQ(w->size(), QSize(twipsToPixels(c.width), twipsToPixels(c.height))) << c.window;
            EXPECT_TRUE(f.ui.messages.shown.empty()) << c.window;
        } else {
            EXPECT_EQ(w, nullptr) << c.window;
            ASSERT_EQ(f.ui.messages.shown.size(), 1u) << c.window;
            EXPECT_EQ(f.ui.messages.shown[0].text, c.message);
        }
    }
}

TEST(MainMenuPort, LeavesThePortWhenItGoes) {
    test::WindowFixture f(test::WindowFixture::Data::DefaultsOnly);
    {
        MainMenu main(f.program, f.windows);
        EXPECT_EQ(f.program.services.mainWindow, &main);
    }
    EXPECT_EQ(f.program.services.mainWindow, nullptr);
}

TEST(MainMenuPort, ShowsARegisteredWindowModallyAtItsPlaceUntilItCloses) {
    test::ShellFixture f;
    std::ofstream(f.folder.file("ROOM1.EQ")) << "x";
    ModalWindows *modal = f.program.services.windows;
    ASSERT_NE(modal, nullptr) << "the main window provides the service while it exists";
    f.program.design.GetFileForDesign = 0;
    bool wasModal = false;
    QRect place;
    // The user clicks the file and leaves by "Done" while the caller waits.
    QTimer::singleShot(0, [&] {
        auto *w = test::openWindow<GetFile>("GetFile");
        ASSERT_NE(w, nullptr);
        wasModal = w->isModal();
        place = w->geometry();
        w->FileBoxOffice_Click("ROOM1.EQ");
        QTest::mouseClick(w->findChild<QPushButton *>("CmdCancel"), Qt::LeftButton);
    });
    EXPECT_TRUE(modal->showModal("GetFile", {1000, 900, 5430, 4125}));
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(place, QRect(twipsToPixels(1000), twipsToPixels(900), twipsToPixels(5430), twipsToPixels(4125)));
    EXPECT_EQ(f.program.design.EQFileName, f.folder.file("ROOM1.EQ"));
    EXPECT_EQ(test::openWindow("GetFile"), nullptr);
    EXPECT_FALSE(modal->showModal("Nowhere", {0, 0, 100, 100}));
}

// The equalization window's narrow column stays on screen beside the unit while the main
// window is minimised: a window manager minimises the windows that stay in front of a window
// with it, so the windows in front of the main window stand on their own until it comes back,
// by the port or by the window manager's own command.
TEST(MainMenuPort, MinimizesTheMainWindowLeavingTheWindowsInFrontOfItShown) {
    struct Case {
        const char *what;
        std::function<void(test::ShellFixture &)> restore;
        bool maximized;
    } cases[] = {
        {"restored by the port", [](test::ShellFixture &f) { f.program.services.mainWindow->maximizeMainWindow(); },
         true},
        {"restored by the window manager", [](test::ShellFixture &f) { f.main->showNormal(); }, false},
    };
    for (const Case &c : cases) {
        test::ShellFixture f;
        f.main->setEnabled(false);  // a design window keeps it disabled
        QWidget column(nullptr, Qt::Window);
        ShowFormAt(&column, 2750, 7600, f.main.get());
        ASSERT_TRUE(calyx::test::waitUntilActive(&column)) << c.what;
        QWidget hidden(nullptr, Qt::Window);  // in front of it, but not on screen
        keepInFrontOf(&hidden, f.main.get());
        // In front of the column, not of the main window; the user works in the column. (The
        // keyboard goes back to the column before the other window is put in front of it: a
        // window that stays in front of the column counts as part of it, and on X11 Qt then
        // hands the keyboard over past the window manager, which does not always take.)
        QWidget other(nullptr, Qt::Window);
        other.show();
        ASSERT_TRUE(calyx::test::waitUntilActive(&other)) << c.what;
        column.activateWindow();
        ASSERT_TRUE(calyx::test::waitUntilActive(&column)) << c.what;
        keepInFrontOf(&other, &column);
        QWindow *mainHandle = f.main->windowHandle();

        f.program.services.mainWindow->minimizeMainWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.main->isMinimized(); }, 5000)) << c.what;
        EXPECT_FALSE(f.main->isEnabled()) << c.what << ": it stays disabled";
        EXPECT_TRUE(column.isVisible()) << c.what;
        EXPECT_FALSE(column.isMinimized()) << c.what;
        EXPECT_EQ(column.windowHandle()->transientParent(), nullptr) << c.what << ": minimised with the main window";
        EXPECT_TRUE(calyx::test::waitUntilActive(&column)) << c.what << ": the column keeps the keyboard";
        EXPECT_EQ(hidden.windowHandle()->transientParent(), mainHandle) << c.what;
        EXPECT_EQ(other.windowHandle()->transientParent(), column.windowHandle()) << c.what;

        c.restore(f);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f.main->isMinimized() && f.main->isMaximized() == c.maximized; },
                                    5000))
            << c.what;
        EXPECT_FALSE(f.main->isMinimized()) << c.what;
        EXPECT_EQ(f.main->isMaximized(), c.maximized) << c.what;
        EXPECT_EQ(column.windowHandle()->transientParent(), mainHandle) << c.what << ": in front of it again";
        EXPECT_EQ(other.windowHandle()->transientParent(), column.windowHandle()) << c.what;

        // Minimised once more (the column is still there): it is left shown again.
        f.program.services.mainWindow->minimizeMainWindow();
        EXPECT_EQ(column.windowHandle()->transientParent(), nullptr) << c.what;
        f.program.services.mainWindow->maximizeMainWindow();
        EXPECT_EQ(column.windowHandle()->transientParent(), mainHandle) << c.what;
    }
}

// A click on the grey main window, which a design window keeps disabled, activates it for a
// moment; the activation goes on to the window the user was working in, else to the newest
// shown window, so that typing goes on there, and no window's Activate steps run for it. An
// enabled main window keeps the activation.
TEST(MainMenuActivation, TheDisabledMainWindowHandsTheKeyboardOn) {
    enum class Then { WorkInFirst, WorkInABoxThatCloses, EnableTheMainWindow };
    struct Case {
        const char *what;
        Then then;
        const char *wantActive;  // "first", "second" or "main"
    } cases[] = {
        {"back to the window at work", Then::WorkInFirst, "first"},
        {"the newest window when the one at work is gone", Then::WorkInABoxThatCloses, "second"},
        {"an enabled main window keeps it", Then::EnableTheMainWindow, "main"},
    };
    for (const Case &c : cases) {
        test::ShellFixture f;
        f.main->setEnabled(false);
        // The first window opened from the menus, the second opened by the first, each with a
        // field and a count of its Activate steps.
        struct Window {
            QWidget widget{nullptr, Qt::Window};
            QLineEdit *field = new QLineEdit(&widget);
            int activations = 0;
        } first, second;
        new ActivationWatch(&first.widget, [&] { ++first.activations; });
        new ActivationWatch(&second.widget, [&] { ++second.activations; });
        ShowFormAt(&first.widget, 4000, 3000, f.main.get());
        ASSERT_TRUE(calyx::test::waitUntilActive(&first.widget)) << c.what;  // at work as it opens the second
        ShowFormAt(&second.widget, 3000, 2000, &first.widget);
        ASSERT_TRUE(calyx::test::waitUntilActive(&second.widget)) << c.what;
        QDialog box(&second.widget);  // a message box of the second window
        if (c.then == Then::WorkInFirst) {
            calyx::test::activateAsAClickDoes(&first.widget);
            ASSERT_TRUE(calyx::test::waitUntilActive(&first.widget)) << c.what;
        } else if (c.then == Then::WorkInABoxThatCloses) {
            box.show();
            box.activateWindow();
            ASSERT_TRUE(calyx::test::waitUntilActive(&box)) << c.what;
            box.hide();
        } else {
            f.main->setEnabled(true);
        }
        const int firstBefore = first.activations, secondBefore = second.activations;

        bool mainWasActive = false;
        const auto watch = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [&](QWindow *w) {
            if (w == f.main->windowHandle()) mainWasActive = true;
        });
        calyx::test::activateAsAClickDoes(f.main.get());  // a click on it
        ASSERT_TRUE(QTest::qWaitFor([&] { return mainWasActive; }, 5000)) << c.what;
        QObject::disconnect(watch);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        QWidget *want = std::string(c.wantActive) == "first"    ? &first.widget
                        : std::string(c.wantActive) == "second" ? &second.widget
                                                                : static_cast<QWidget *>(f.main.get());
        ASSERT_TRUE(calyx::test::waitUntilActive(want)) << c.what;
        EXPECT_EQ(QApplication::activeWindow(), want) << c.what;
        if (want != f.main.get()) {
            // Typing goes on in the window that has the activation.
            want->findChild<QLineEdit *>()->setFocus();
            QTest::keyClicks(QApplication::focusWidget(), "abc");
            EXPECT_EQ(want->findChild<QLineEdit *>()->text(), "abc") << c.what;
        }
        EXPECT_EQ(first.activations, firstBefore) << c.what << ": the first window's Activate steps ran";
        EXPECT_EQ(second.activations, secondBefore) << c.what << ": the second window's Activate steps ran";
    }
}


// A message box that closes hands its activation back through the grey main window (the window
// manager gives the keyboard to the window the box stood over). The keyboard then goes back to
// the window the user was working in before the box, whichever of the open windows that was,
// and not to another window that happens to be open beside or in front of it.
TEST(MainMenuActivation, AfterAMessageBoxTheKeyboardGoesBackToTheWindowAtWork) {
    enum class Second { BesideTheFirst, InFrontOfTheFirst };
    struct Case {
        const char *what;
        Second second;
        bool workInSecond;  // else the user works in the first (older) window
    } cases[] = {
        {"the newer of two windows side by side", Second::BesideTheFirst, true},
        {"the older of two windows side by side", Second::BesideTheFirst, false},
        {"the older window, with the newer one in front of it", Second::InFrontOfTheFirst, false},
        {"the newer window in front of the older one", Second::InFrontOfTheFirst, true},
    };
    for (const Case &c : cases) {
        test::ShellFixture f;
        f.main->setEnabled(false);
        QWidget first(nullptr, Qt::Window);
        QWidget second(nullptr, Qt::Window);
        auto *firstField = new QLineEdit(&first);
        auto *secondField = new QLineEdit(&second);
        ShowFormAt(&first, 4000, 3000, f.main.get());
        ASSERT_TRUE(calyx::test::waitUntilActive(&first)) << c.what;  // at work as the second opens
        ShowFormAt(&second, 3000, 2000, c.second == Second::BesideTheFirst ? f.main.get() : &first);
        ASSERT_TRUE(calyx::test::waitUntilActive(&second)) << c.what;
        QWidget *atWork = c.workInSecond ? &second : &first;
        QLineEdit *field = c.workInSecond ? secondField : firstField;
        calyx::test::activateAsAClickDoes(atWork);
        ASSERT_TRUE(calyx::test::waitUntilActive(atWork)) << c.what;
        field->setFocus();

        // A question of the exit, shown over the main window, answered and gone.
        {
            QDialog box(f.main.get());
            box.show();
            box.activateWindow();
            ASSERT_TRUE(calyx::test::waitUntilActive(&box)) << c.what;
        }
        bool mainWasActive = false;
        const auto watch = QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [&](QWindow *w) {
            if (w == f.main->windowHandle()) mainWasActive = true;
        });
        calyx::test::activateAsAClickDoes(f.main.get());  // what the window manager does as the box goes
        ASSERT_TRUE(QTest::qWaitFor([&] { return mainWasActive; }, 5000)) << c.what;
        QObject::disconnect(watch);
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        ASSERT_TRUE(calyx::test::waitUntilActive(atWork)) << c.what;
        EXPECT_EQ(QApplication::activeWindow(), atWork) << c.what;
        QTest::keyClicks(QApplication::focusWidget(), "abc");
        EXPECT_EQ(field->text(), "abc") << c.what << ": the typing went elsewhere";
    }
}
