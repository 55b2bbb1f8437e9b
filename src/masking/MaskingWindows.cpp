#include "masking/MaskingWindows.h"

#include "masking/Tune.h"
#include "windowkit/WindowRegistry.h"

namespace calyx {

void registerMaskingWindows(WindowRegistry &windows, Program &) {
    windows.add("Tune", windowOf<masking::Tune>());
}

}  // namespace calyx
