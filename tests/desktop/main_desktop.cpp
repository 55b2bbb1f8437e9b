// The desktop group runs on X11 with a window manager, under the program's own application
// object; anywhere else it comes up offscreen and its tests are skipped (or fail, when the run
// must have the desktop).

#include <gtest/gtest.h>

#include "app/CalyxApplication.h"
#include "windowkit/WindowKit.h"

int main(int argc, char **argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // gtest discovery lists the tests at build time, where there may be no display at all.
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    if (qgetenv("QT_QPA_PLATFORM") != "xcb" || qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    calyx::CalyxApplication app(argc, argv);
    calyx::installWindowKit(app);  // as the program does at start-up
    return RUN_ALL_TESTS();
}
