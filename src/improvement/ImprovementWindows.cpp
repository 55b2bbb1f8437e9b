#include "improvement/ImprovementWindows.h"

#include "improvement/Options.h"
#include "improvement/ReDesign.h"
#include "windowkit/WindowRegistry.h"

namespace calyx {

void registerImprovementWindows(WindowRegistry &windows, Program &) {
    windows.add("Options", windowOf<Options>());
    windows.add("ReDesign", windowOf<ReDesign>());
}

}  // namespace calyx
