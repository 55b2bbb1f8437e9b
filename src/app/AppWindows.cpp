#include "app/AppWindows.h"

#include "reports/ReportWindows.h"
#include "shell/ShellWindows.h"
#include "windowkit/WindowRegistry.h"

namespace calyx {

void registerAllWindows(WindowRegistry &windows, Program &program) {
    registerShellWindows(windows, program);
    registerReportWindows(windows, program);
}

}  // namespace calyx
