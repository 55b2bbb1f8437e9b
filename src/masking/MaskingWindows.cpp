/*
 * Registers a maker for each masking window class under the name by which the registry finds it.
 */
#include "masking/MaskingWindows.h"

#include "masking/Tune.h"
#include "masking/TuneM.h"
#include "windowkit/WindowRegistry.h"

namespace calyx {

void registerMaskingWindows(WindowRegistry &windows, Program &) {
    windows.add("Tune", windowOf<masking::Tune>());
    windows.add("TuneM", windowOf<masking::TuneM>());
}

}  // namespace calyx
