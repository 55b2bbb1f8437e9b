#include "improvement/ImprovementWindows.h"

#include "improvement/Options.h"
#include "windowkit/WindowRegistry.h"

namespace calyx {

void registerImprovementWindows(WindowRegistry &windows, Program &) {
    windows.add("Options", windowOf<Options>());
}

}  // namespace calyx
