#pragma once
// The one Qt application of the benchmark program, offscreen unless the caller chose a
// platform. Every benchmark that needs Qt asks for it here, since a process holds only one.
#include <QApplication>

namespace calyx::bench {

inline void needApplication() {
    static int argc = 1;
    static char name[] = "calyx_bench";
    static char *argv[] = {name, nullptr};
    static QApplication *app = [] {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    (void)app;
}

}  // namespace calyx::bench
