#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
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
