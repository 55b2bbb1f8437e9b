#include "app/AppWindows.h"

#include "masking/MaskingWindows.h"
#include "analyses/AnalysesWindows.h"
#include "shell/ShellWindows.h"
#include "windowkit/WindowRegistry.h"

namespace calyx {

void registerAllWindows(WindowRegistry &windows, Program &program) {
    registerShellWindows(windows, program);
    registerMaskingWindows(windows, program);
    registerAnalysesWindows(windows, program);
}

}  // namespace calyx
