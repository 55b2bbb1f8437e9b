/*
 * Fills one WindowRegistry by handing it, with the Program, to the registration function of each
 * window folder in turn. runCalyx does this before start-up creates the main window, which is
 * given the same registry.
 */
#include "app/AppWindows.h"

#include "analyses/AnalysesWindows.h"
#include "office/OfficeWindows.h"
#include "masking/MaskingWindows.h"
#include "measurement/MeasurementWindows.h"
#include "improvement/ImprovementWindows.h"
#include "databases/DatabaseWindows.h"
#include "office/OfficeWindows.h"
#include "reports/ReportWindows.h"
#include "shell/ShellWindows.h"
#include "windowkit/WindowRegistry.h"

namespace calyx {

// Both references are passed on unchanged, and nothing is caught here, so an exception from one
// folder's call would skip those after it.
void registerAllWindows(WindowRegistry &windows, Program &program) {
    registerShellWindows(windows, program);
    registerAnalysesWindows(windows, program);
    registerOfficeWindows(windows, program);
    registerMaskingWindows(windows, program);
    registerMeasurementWindows(windows, program);
    registerImprovementWindows(windows, program);
    registerDatabaseWindows(windows, program);
    registerReportWindows(windows, program);
}

}  // namespace calyx
