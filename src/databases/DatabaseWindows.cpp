#include "databases/DatabaseWindows.h"

#include "databases/DefaultData.h"
#include "databases/DefaultSpectra.h"
#include "databases/ImportFile.h"
#include "databases/MatData.h"
#include "databases/MaskDB.h"
#include "windowkit/WindowRegistry.h"

namespace calyx {

void registerDatabaseWindows(WindowRegistry &windows, Program &) {
    windows.add("DefaultData", windowOf<DefaultData>());
    windows.add("MaskDB", windowOf<MaskDB>());
    windows.add("DefaultSpectra", windowOf<DefaultSpectra>());
    // No menu command opens these two; they open at their own size.
    windows.add("MatData", windowOf<MatData>(), TwipsSize{8400, 6300});
    windows.add("ImportFile", windowOf<ImportFile>(), TwipsSize{8385, 4800});
}

}  // namespace calyx
