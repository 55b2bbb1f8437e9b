#pragma once
// The whole program's windows on the desktop: every window registered, the real main window
// shown as start-up shows it (maximized), scripted message boxes, and the X server read and
// driven from outside as a user and a pager would.

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "app/AppWindows.h"
#include "desktop/Desktop.h"
#include "platform/QtSerialPort.h"
#include "shell/MainMenu.h"
#include "support/qt_WindowFixture.h"

namespace calyx::test {

// Each test of the group: skipped where there is no desktop, failed where the run must have one.
class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string why = desktop::whyNoDesktop();
        if (why.empty()) return;
        if (desktop::required()) FAIL() << why;
        GTEST_SKIP() << why;
    }
};

// Real time, running ten times faster than the clock on the wall: a run that pauses between its
// steps (the slow attenuation run, paging) pauses as it does for the user, for a tenth as long.
class QuickClock : public Clock {
public:
    QuickClock() { started_.start(); }
    double secondsSinceMidnight() override { return 10.0 * static_cast<double>(started_.elapsed()) / 1000.0; }
    CalendarDate today() override { return CalendarDate{2026, 3, 4}; }
    void wait(double seconds) override {
        if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds / 10.0));
    }

private:
    QElapsedTimer started_;
};

struct ProgramOnDesktop : WindowFixture {
    QtSerialPorts ports{folder.path(), folder.path()};  // no device is there: nothing downloads
    std::unique_ptr<MainMenu> main;
    desktop::Desktop x;

    ProgramOnDesktop() {
        program.services.serial = &ports;
        registerAllWindows(windows, program);
        main = std::make_unique<MainMenu>(program, windows);
        if (QScreen *screen = QGuiApplication::primaryScreen()) main->setGeometry(screen->availableGeometry());
        main->showMaximized();
        const xcb_window_t id = desktop::windowOf(main.get());
        EXPECT_TRUE(desktop::waitFor([&] { return x.onScreen(id) && x.activeWindow() == id; }))
            << "the main window on screen, with the keyboard";
    }
    ~ProgramOnDesktop() override {
        deleteWindows(main.get());
        main.reset();
    }

    // Waits until w is on screen and has the keyboard, as the window manager and the program
    // both see it.
    bool waitUntilAtWork(QWidget *w) {
        const xcb_window_t id = desktop::windowOf(w);
        return desktop::waitFor(
            [&] { return x.onScreen(id) && x.activeWindow() == id && QApplication::activeWindow() == w->window(); });
    }

    // A click in the middle of a control, once its window is where the program put it (a
    // window that has just changed its size or place may not be there yet); false when it
    // does not get there.
    bool clickOn(QWidget *control) {
        QWidget *window = control->window();
        if (!desktop::waitFor([&] { return x.onScreenRect(window) == window->geometry(); })) return false;
        x.click(x.onScreenRect(window).topLeft() + control->mapTo(window, control->rect().center()));
        return true;
    }

    // A point of w that none of the other windows covers, near its lower left corner.
    QPoint uncoveredPointOf(QWidget *w, const std::vector<QWidget *> &others) {
        const QRect r = x.onScreenRect(w);
        const QPoint p(r.left() + 30, r.bottom() - 30);
        for (QWidget *o : others) EXPECT_FALSE(x.onScreenRect(o).adjusted(-10, -40, 10, 10).contains(p));
        return p;
    }

    std::vector<std::string> asked() const {
        std::vector<std::string> texts;
        for (const auto &box : ui.messages.shown) texts.push_back(box.text);
        return texts;
    }
};

}  // namespace calyx::test
