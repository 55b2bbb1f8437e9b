#include "databases/DatabaseWindows.h"

#include "databases/DefaultData.h"
#include "databases/DefaultSpectra.h"
#include "databases/MaskDB.h"
#include "windowkit/WindowRegistry.h"

namespace calyx {

void registerDatabaseWindows(WindowRegistry &windows, Program &) {
    windows.add("DefaultData", windowOf<DefaultData>());
    windows.add("MaskDB", windowOf<MaskDB>());
    windows.add("DefaultSpectra", windowOf<DefaultSpectra>());
}

}  // namespace calyx
