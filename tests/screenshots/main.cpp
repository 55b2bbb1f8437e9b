// The screenshot program: calyx_screenshots OUT_DIR [GoogleTest options]. Each shot opens a
// window on a prepared program folder, drives it to a state worth a look and saves pictures
// of it into OUT_DIR. It is run by hand (scripts/screenshots.sh), not by ctest: its shots
// check only that their pictures were made.

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <gtest/gtest.h>

#include "Shots.h"
#include "windowkit/WindowKit.h"

int main(int argc, char **argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR [GoogleTest options]\n", argv[0]);
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make the folder %s\n", argv[1]);
        return 2;
    }
    calyx::shots::setFolder(folder);
    calyx::WindowKitApplication app(argc, argv);
    calyx::installWindowKit(app);  // as the program does at start-up
    return RUN_ALL_TESTS();
}
