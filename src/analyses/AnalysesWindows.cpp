#include "analyses/AnalysesWindows.h"

#include "analyses/Cost.h"
#include "analyses/RadiusD.h"
#include "windowkit/WindowRegistry.h"

namespace calyx {

void registerAnalysesWindows(WindowRegistry &windows, Program &) {
    windows.add("Cost", windowOf<Cost>());
    windows.add("RadiusD", windowOf<RadiusD>());
}

}  // namespace calyx
