#include "shell/Startup.h"

#include <QApplication>
#include <QMainWindow>

#include "core/Program.h"

namespace calyx {

int runCalyx(QApplication &app) {
    Program program;
    program.folder = QCoreApplication::applicationDirPath().toStdString();
    QMainWindow window;
    window.setObjectName("MainMenu");
    window.setWindowTitle("ACOUSTICAL DESIGN BY   Current File: NONE");
    window.showMaximized();
    return app.exec();
}

}  // namespace calyx
