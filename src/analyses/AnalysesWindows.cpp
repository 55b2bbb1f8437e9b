/*
 * Registers the windows of the analyses in the registry, pairing a text name with the window class
 * it stands for.
 */
#include "analyses/AnalysesWindows.h"

#include "analyses/Analysis.h"
#include "analyses/Cost.h"
#include "analyses/RadiusD.h"
#include "windowkit/WindowRegistry.h"

namespace calyx {

void registerAnalysesWindows(WindowRegistry &windows, Program &) {
    windows.add("Analysis", windowOf<Analysis>());
    windows.add("Cost", windowOf<Cost>());
    windows.add("RadiusD", windowOf<RadiusD>());
}

}  // namespace calyx
