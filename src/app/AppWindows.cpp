#include "app/AppWindows.h"

#include "analyses/AnalysesWindows.h"
#include "databases/DatabaseWindows.h"
#include "shell/ShellWindows.h"
#include "windowkit/WindowRegistry.h"

namespace calyx {

void registerAllWindows(WindowRegistry &windows, Program &program) {
    registerShellWindows(windows, program);
    registerAnalysesWindows(windows, program);
    registerDatabaseWindows(windows, program);
}

}  // namespace calyx
