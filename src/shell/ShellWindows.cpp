/*
 * Fills the registry with the shell's windows and the handlers of its menu commands. The handlers
 * keep a pointer to the program and look up its main window each time they run, so registration
 * can come before a main window exists. The program must outlive the registry's handlers.
 */
#include "shell/ShellWindows.h"

#include "core/MainWindowPort.h"
#include "core/Program.h"
#include "shell/Client.h"
#include "shell/CopyFile.h"
#include "shell/CoverPages.h"
#include "shell/FileCommands.h"
#include "shell/GetFile.h"
#include "shell/MainMenu.h"
#include "shell/OwnerData.h"
#include "shell/Review.h"
#include "windowkit/WindowRegistry.h"

namespace calyx {

void registerShellWindows(WindowRegistry &windows, Program &program) {
    windows.add("Client", windowOf<Client>());
    windows.add("OwnerData", windowOf<OwnerData>());
    windows.add("CopyFile", windowOf<CopyFile>());
    windows.add("Review", windowOf<Review>());
    windows.add("GetFile", windowOf<GetFile>(), {5430, 4725});

    // The File menu's commands speak to the main window that runs them.
    Program *p = &program;
    // Turns a plain command function into a handler without arguments. With no main window at the
    // time of the call, the handler does nothing.
    auto withMain = [p](void (*command)(Program &, MainWindowPort &)) {
        return [p, command] {
            if (MainWindowPort *main = p->services.mainWindow) command(*p, *main);
        };
    };
    windows.addHandler("PickNew", withMain(PickNew));
    windows.addHandler("PickGetFile", withMain(PickGetFile));
    windows.addHandler("PickSaveFile", withMain(PickSaveFile));
    windows.addHandler("PickSaveAs", withMain(PickSaveAs));
    windows.addHandler("PickDelFile", withMain(PickDelFile));
    windows.addHandler("PickUserManual", [p] { PickUserManual(*p); });

    // The cover list belongs to the main window itself.
    auto coverList = [p](Integer mode) {
        return [p, mode] {
            // The service is held as a MainWindowPort, while showCoverList is called on a
            // MainMenu: the cast gives null for no window or another kind, and the command is then
            // skipped.
            if (auto *main = dynamic_cast<MainMenu *>(p->services.mainWindow)) main->showCoverList(mode);
        };
    };
    windows.addHandler("PickCover", coverList(0));
    windows.addHandler("PickCoverNew", coverList(-1));
    windows.addHandler("PickNewCover", [p] { PickNewCover(*p); });
}

}  // namespace calyx
