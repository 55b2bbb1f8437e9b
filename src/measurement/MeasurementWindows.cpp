#include "measurement/MeasurementWindows.h"

#include "measurement/Equalize.h"
#include "measurement/TuneAvg.h"
#include "windowkit/WindowRegistry.h"

namespace calyx {

void registerMeasurementWindows(WindowRegistry &windows, Program &) {
    windows.add("TuneAvg", windowOf<TuneAvg>());
    windows.add("Equalize", windowOf<Equalize>());
}

}  // namespace calyx
