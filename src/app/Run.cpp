#include "app/Run.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <iostream>

#include "app/AppWindows.h"
#include "app/CalyxApplication.h"
#include "app/CommandLine.h"
#include "core/Program.h"
#include "platform/Twips.h"
#include "shell/Copyright.h"
#include "shell/MainMenu.h"
#include "shell/Startup.h"
#include "shell/StartupLoaders.h"
#include "windowkit/WindowKit.h"
#include "windowkit/WindowRegistry.h"

namespace calyx {

int runCalyx(CalyxApplication &app) {
    installWindowKit(app);
    Program program;
    program.folder = QCoreApplication::applicationDirPath().toStdString();
    PlatformServices platform(program);

    WindowRegistry windows;
    registerAllWindows(windows, program);

    StartupSteps steps = realStartupSteps();
    steps.showAgreement = [](Program &) {
        Copyright agreement;  // sizes itself
        if (auto *screen = QGuiApplication::primaryScreen()) {
            const QRect s = screen->geometry();
            agreement.move((s.width() - agreement.width()) / 2,
                           (s.height() - agreement.height()) / 2 - twipsToPixels(1000));
        }
        agreement.exec();
        return !agreement.exitChosen();
    };
    steps.showMainWindow = [&](Program &p) {
        auto *mainMenu = new MainMenu(p, windows);  // the windows' port to the main window from now on
        mainMenu->setAttribute(Qt::WA_DeleteOnClose);
        // Without a window manager a maximize request does nothing: fill the screen first.
        if (auto *screen = QGuiApplication::primaryScreen()) mainMenu->setGeometry(screen->availableGeometry());
        mainMenu->showMaximized();
    };
    // From here on an exception that escapes a handler is shown, and the program goes on.
    app.setMessages(program.services.messages);
    struct Unguard {
        CalyxApplication &app;
        ~Unguard() { app.setMessages(nullptr); }
    } unguard{app};
    if (const auto status = startFromCommandLine(app.arguments(), program, *program.services.messages, steps,
                                                 std::cout, std::cerr))
        return *status;
    return app.exec();
}

}  // namespace calyx
