/*
 * Passes the enabled state to the main window's port, if one exists.
 */
#include "windowkit/MainWindowPort.h"

#include "core/Program.h"

namespace calyx {

void setMainWindowEnabled(const Program &program, bool on) {
    if (MainWindowPort *main = program.services.mainWindow) main->enableMainWindow(on);
}

}  // namespace calyx
