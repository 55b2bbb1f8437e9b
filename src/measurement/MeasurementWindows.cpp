/*
 * Adds the TuneAvg window to the registry under its name; the program argument goes unused.
 */
#include "measurement/MeasurementWindows.h"

#include "measurement/TuneAvg.h"
#include "windowkit/WindowRegistry.h"

namespace calyx {

void registerMeasurementWindows(WindowRegistry &windows, Program &) {
    windows.add("TuneAvg", windowOf<TuneAvg>());
}

}  // namespace calyx
