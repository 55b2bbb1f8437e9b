#include "analyses/AnalysesWindows.h"

#include "analyses/Analysis.h"
#include "windowkit/WindowRegistry.h"

namespace calyx {

void registerAnalysesWindows(WindowRegistry &windows, Program &) {
    windows.add("Analysis", windowOf<Analysis>());
}

}  // namespace calyx
