/*
 * Adds the shell's windows to the registry and gives the main window its File and manual commands.
 * Here the handlers are bound to the main window passed in, not to one looked up when they run.
 */
#include "shell/ShellWiring.h"

#include "core/Program.h"
#include "shell/Client.h"
#include "shell/CopyFile.h"
#include "shell/FileCommands.h"
#include "shell/MainMenu.h"
#include "shell/OwnerData.h"
#include "shell/Review.h"
#include "shell/WindowCommands.h"

namespace calyx {

void wireShell(MainMenu &main, WindowRegistry &windows, Program &program) {
    windows.add("Client", windowOf<Client>());
    windows.add("OwnerData", windowOf<OwnerData>());
    windows.add("CopyFile", windowOf<CopyFile>());
    registerReviewWindow(windows);

    // The handlers outlast this call, so they copy these pointers; the program must live as long
    // as the main window can run them.
    MainMenu *m = &main;
    Program *p = &program;
    main.setHandler("PickNew", [p, m] { PickNew(*p, *m); });
    main.setHandler("PickGetFile", [p, m] { PickGetFile(*p, *m); });
    main.setHandler("PickSaveFile", [p, m] { PickSaveFile(*p, *m); });
    main.setHandler("PickSaveAs", [p, m] { PickSaveAs(*p, *m); });
    main.setHandler("PickDelFile", [p, m] { PickDelFile(*p, *m); });
    main.setHandler("PickUserManual", [p] { PickUserManual(*p); });
}

}  // namespace calyx
