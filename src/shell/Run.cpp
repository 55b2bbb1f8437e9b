/*
 * Puts the program state, its platform services and the window registry on the stack, then runs
 * start-up with two steps filled in here: the agreement dialog and the main window. These locals
 * last until the event loop returns. A start-up that ends early returns 0 without entering the
 * loop.
 */
#include <QApplication>
#include <QDir>

#include "core/Program.h"
#include "platform/Printer.h"
#include "platform/Twips.h"
#include "shell/Copyright.h"
#include "shell/MainMenu.h"
#include "shell/ShellWiring.h"
#include "shell/Startup.h"
#include "shell/StartupLoaders.h"
#include <QGuiApplication>
#include <QScreen>

namespace calyx {

int runCalyx(QApplication &app) {
    Program program;
    // Set before PlatformServices is built, whose constructor makes the printout path from the
    // folder.
    program.folder = QCoreApplication::applicationDirPath().toStdString();
    PlatformServices platform(program);

    WindowRegistry windows;
    MainMenu *mainMenu = nullptr;

    StartupSteps steps = realStartupSteps();
    steps.showAgreement = [](Program &) {
        Copyright agreement;
        agreement.resize(twipsToPixels(11000), twipsToPixels(3885));
        if (auto *screen = QGuiApplication::primaryScreen()) {
            const QRect s = screen->geometry();
            // Centred across the screen, and 1000 twips higher than the centre.
            agreement.move((s.width() - agreement.width()) / 2,
                           (s.height() - agreement.height()) / 2 - twipsToPixels(1000));
        }
        agreement.exec();
        return !agreement.exitChosen();
    };
    steps.showMainWindow = [&](Program &p) {
        mainMenu = new MainMenu(p, windows);
        wireShell(*mainMenu, windows, p);
        mainMenu->setAttribute(Qt::WA_DeleteOnClose);
        platform.attachMainMenu(mainMenu);
        // Without a window manager a maximize request does nothing: fill the screen first.
        if (auto *screen = QGuiApplication::primaryScreen()) mainMenu->setGeometry(screen->availableGeometry());
        mainMenu->showMaximized();
    };
    // The messages service is already in place: the PlatformServices constructor sets it.
    if (!Main(program, *program.services.messages, steps)) return 0;
    return app.exec();
}

}  // namespace calyx
