// Every window the main window opens stays in front of it: the main window is its transient
// parent, so clicking the grey (disabled) main window cannot bury the window at work.

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <string>

#include "app/AppWindows.h"
#include "shell/MainMenu.h"
#include "shell/WindowCommands.h"
#include "support/qt_WindowFixture.h"

using namespace calyx;

namespace {

struct MainAndWindows : test::WindowFixture {
    MainAndWindows() { registerAllWindows(windows, program); }
};

}  // namespace

TEST(WindowStacking, TheOfficeWindowStaysInFrontOfTheMainWindow) {
    MainAndWindows f;
    MainMenu main(f.program, f.windows);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(calyx::test::waitUntilActive(&main));
    main.trigger("PickOffice");
    QWidget *office = test::openWindow("Office");
    ASSERT_NE(office, nullptr);
    ASSERT_NE(office->windowHandle(), nullptr);
    EXPECT_EQ(office->windowHandle()->transientParent(), main.windowHandle());
    EXPECT_TRUE(office->isWindow());
    EXPECT_EQ(office->parentWidget(), nullptr) << "a child would be disabled with the main window";
    EXPECT_FALSE(main.isEnabled()) << "the office window disables the main window while it is open";
    EXPECT_TRUE(office->isEnabled());

    // A click on the main window activates it for a moment; the office window is still the
    // one in front of it, and still usable.
    main.activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(office->windowHandle()->transientParent(), main.windowHandle());
    EXPECT_TRUE(office->isVisible());
    EXPECT_TRUE(office->isEnabled());
    test::WindowFixture::deleteWindows(&main);
}

TEST(WindowStacking, EveryWindowAMenuCommandOpensStaysInFrontOfTheMainWindow) {
    MainAndWindows f;
    MainMenu main(f.program, f.windows);
    main.show();
    for (int i = 0; i < kWindowCommandCount; ++i) {
        const WindowCommand &c = kWindowCommands[i];
        if (!f.windows.has(c.window)) continue;
        main.setEnabled(true);
        main.activateWindow();
        ASSERT_TRUE(calyx::test::waitUntilActive(&main)) << c.item;
        main.trigger(c.item);
        QWidget *opened = test::openWindow(c.window);
        ASSERT_NE(opened, nullptr) << c.item;
        ASSERT_NE(opened->windowHandle(), nullptr) << c.item;
        EXPECT_EQ(opened->windowHandle()->transientParent(), main.windowHandle()) << c.item;
        EXPECT_EQ(opened->parentWidget(), nullptr) << c.item;
        test::WindowFixture::deleteWindows(&main);
    }
}
