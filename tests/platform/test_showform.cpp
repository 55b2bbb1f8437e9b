#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include "platform/ShowForm.h"
#include "platform/Twips.h"

using namespace calyx;

TEST(ShowFormAt, SizesCentresAndShowsModeless) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    struct Case {
        const char *what;
        int16_t width, height;
        QSize minimum;  // what the window itself insists on
    } cases[] = {
        {"client window", 6400, 5900, QSize()},
        {"wider and taller than the screen", 30000, 20000, QSize()},
        {"the window keeps a larger minimum", 1000, 1000, QSize(300, 200)},
    };
    for (const auto &c : cases) {
        QWidget window;
        if (c.minimum.isValid()) window.setMinimumSize(c.minimum);
        ShowFormAt(&window, c.width, c.height);
        QSize size(twipsToPixels(c.width), twipsToPixels(c.height));
        if (c.minimum.isValid()) size = size.expandedTo(c.minimum);
        EXPECT_EQ(window.size(), size) << c.what;
        EXPECT_EQ(window.pos(), QPoint(screen.x() + (screen.width() - size.width()) / 2,
                                       screen.y() + (screen.height() - size.height()) / 2))
            << c.what;
        EXPECT_TRUE(window.isVisible()) << c.what;
        EXPECT_FALSE(window.isModal()) << c.what;
    }
}

// A window stays in front of the window that opened it: the opener is its transient parent,
// while it stays a top-level window of its own (not a child that a disabled main window
// would disable, nor one deleted with its opener).
TEST(ShowFormAt, KeepsTheWindowInFrontOfItsOpener) {
    QWidget main;
    ShowFormAt(&main, 9480, 6510);
    (void)QTest::qWaitForWindowActive(&main);
    ASSERT_EQ(QApplication::activeWindow(), &main);

    struct Case {
        const char *what;
        bool explicitOpener;
    } cases[] = {{"opener given", true}, {"the active window opens it", false}};
    for (const auto &c : cases) {
        QWidget opener;
        QWidget window(nullptr, Qt::Window);
        if (c.explicitOpener) {
            ShowFormAt(&opener, 3000, 3000);
            ShowFormAt(&window, 6000, 5000, &opener);
        } else {
            main.activateWindow();
            (void)QTest::qWaitForWindowActive(&main);
            ShowFormAt(&window, 6000, 5000);
        }
        QWidget *want = c.explicitOpener ? &opener : &main;
        ASSERT_NE(window.windowHandle(), nullptr) << c.what;
        EXPECT_EQ(window.windowHandle()->transientParent(), want->windowHandle()) << c.what;
        EXPECT_EQ(window.parentWidget(), nullptr) << c.what;
        EXPECT_TRUE(window.isWindow()) << c.what;
        EXPECT_EQ(window.windowType(), Qt::Dialog) << c.what << ": the type X11 names a transient parent for";
    }

    // The opener disabled, as a design window disables the main window: the window it opened
    // stays usable.
    QWidget window(nullptr, Qt::Window);
    ShowFormAt(&window, 6000, 5000, &main);
    main.setEnabled(false);
    EXPECT_TRUE(window.isEnabled());
    main.setEnabled(true);

    // The opener closes and is deleted first: the window it opened lives on, shown.
    auto *opener = new QWidget;
    ShowFormAt(opener, 3000, 3000);
    QPointer<QWidget> opened = new QWidget(nullptr, Qt::Window);
    ShowFormAt(opened, 6000, 5000, opener);
    ASSERT_EQ(opened->windowHandle()->transientParent(), opener->windowHandle());
    opener->close();
    delete opener;
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    ASSERT_FALSE(opened.isNull()) << "deleted with its opener";
    EXPECT_TRUE(opened->isVisible());
    EXPECT_EQ(opened->windowHandle()->transientParent(), nullptr);
    delete opened;
}

TEST(ShowFormAt, NamesTheWindowBeingShownOnlyWhileItsFirstStepsRun) {
    struct ShowWatch : QWidget {
        QWidget *seen = nullptr;
        void showEvent(QShowEvent *) override { seen = windowBeingShown(); }
    } window;
    EXPECT_EQ(windowBeingShown(), nullptr);
    ShowFormAt(&window, 3000, 3000);
    EXPECT_EQ(window.seen, &window);
    EXPECT_EQ(windowBeingShown(), nullptr);
}
