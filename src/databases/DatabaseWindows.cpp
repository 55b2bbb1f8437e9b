#include "databases/DatabaseWindows.h"

#include "databases/DefaultData.h"
#include "windowkit/WindowRegistry.h"

namespace calyx {

void registerDatabaseWindows(WindowRegistry &windows, Program &) {
    windows.add("DefaultData", windowOf<DefaultData>());
}

}  // namespace calyx
