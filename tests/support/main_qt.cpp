#include <gtest/gtest.h>

#include "windowkit/WindowKit.h"

int main(int argc, char **argv) {
    // Offscreen unless the caller chose a platform: gtest discovery runs this binary at
    // build time, where there is no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    calyx::WindowKitApplication app(argc, argv);
    calyx::installWindowKit(app);  // as the program does at start-up
    return RUN_ALL_TESTS();
}
